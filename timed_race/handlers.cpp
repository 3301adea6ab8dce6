#include "handlers.h"

#include "form1.h"
#include "program.h"

#include <algorithm>
#include <array>
#include <string>

namespace sprintaro {

namespace {

// How far the winner moves on at the ceremony, in twips.
constexpr float winnerHop = 50;

// The winners' names in car order, made before any race: the ceremony's tick asks for no memory.
const std::array<std::string, 4> winnerNames = {"Fahrzeug 1 (ROT)", "Fahrzeug 2 (GRÜN)",
                                                "Fahrzeug 3 (BLAU)", "Fahrzeug 4 (ORANGE)"};

// The cars in car order; every loop over them keeps that order, so the draws go to the same
// cars in every run.
std::array<form::Image*, 4> cars(Form1& f) {
    return {&f.Auto1, &f.Auto2, &f.Auto3, &f.Auto4};
}

// Whether the front of some car has passed a mark. The difference is taken in single precision,
// like the positions themselves, and a car exactly at the threshold has not passed.
bool someFrontPast(Form1& f, float mark) {
    const auto all = cars(f);
    return std::any_of(all.begin(), all.end(), [mark](const form::Image* car) {
        return car->Left() > static_cast<float>(mark - car->Width());
    });
}

} // namespace

void B_Start_Click(Form1& f) {
    const std::string caption = f.B_Start.Caption();
    if (caption == aufDiePlaetze) {
        f.B_Start.setCaption(fertig);
    } else if (caption == fertig) {
        f.B_Start.setCaption(los);
    } else if (caption == los) {
        f.Timer.setEnabled(true);
        f.B_Start.setEnabled(false);
    } else if (caption == zuruecksetzen) {
        f.Sieger.setCaption({});
        f.B_Start.setCaption(aufDiePlaetze);
        f.Zielflagge.setVisible(false);
        for (form::Image* car : cars(f))
            car->setLeft(startPosition);
    }
}

void Timer_Timer(Form1& f) {
    for (form::Image* car : cars(f)) {
        const float r = form::nextRandom();
        const double v = f.Speed.Value();
        // Product and sum stay in double precision; the store rounds once.
        car->setLeft(v * r + car->Left());
    }
    // The flag comes first, so a tick that also ends the race shows it.
    if (someFrontPast(f, f.Zielflagge.Left()))
        f.Zielflagge.setVisible(true);
    if (someFrontPast(f, f.Ziellinie.X1())) {
        f.Timer.setEnabled(false);
        f.Zieleinfahrt.setEnabled(true);
    }
}

void Zieleinfahrt_Timer(Form1& f) {
    for (form::Image* car : cars(f)) {
        const double v = f.Speed.Value();
        car->setLeft(v / 2.0 + car->Left());
    }
    const float line = f.Ziellinie.X1();
    const auto all = cars(f);
    if (std::all_of(all.begin(), all.end(),
                    [line](const form::Image* car) { return car->Left() > line; })) {
        f.Zieleinfahrt.setEnabled(false);
        f.Siegerehrung.setEnabled(true);
    }
}

void Siegerehrung_Timer(Form1& f) {
    const float l1 = f.Auto1.Left(), l2 = f.Auto2.Left(), l3 = f.Auto3.Left(), l4 = f.Auto4.Left();
    // Strict comparisons: among cars level at the front, the highest number wins.
    std::size_t winner = 3;
    if (l1 > l2 && l1 > l3 && l1 > l4)
        winner = 0;
    else if (l2 > l3 && l2 > l4)
        winner = 1;
    else if (l3 > l4)
        winner = 2;
    form::Image& car = *cars(f)[winner];
    car.setLeft(car.Left() + winnerHop);
    f.Sieger.setCaption(winnerNames[winner]);
    f.B_Start.setCaption(zuruecksetzen);
    f.B_Start.setEnabled(true);
    f.Siegerehrung.setEnabled(false);
}

} // namespace sprintaro
