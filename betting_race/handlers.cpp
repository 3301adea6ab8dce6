#include "handlers.h"

#include "numbers.h"
#include "program.h"
#include "rennbahn.h"
#include "rules.h"

#include <cmath>
#include <optional>
#include <string>

namespace ovalo {

namespace {

// The finish line is read once per car and every comparison is made, so that a line or a car
// moved between passes is always seen.
bool noCarHasArrived(const Rennbahn& f) {
    const float line1 = f.ZielLinie.X1();
    const float line2 = f.ZielLinie.X1();
    const float line3 = f.ZielLinie.X1();
    const float line4 = f.ZielLinie.X1();
    const float left1 = f.Car1.Left();
    const float left2 = f.Car2.Left();
    const float left3 = f.Car3.Left();
    const float left4 = f.Car4.Left();
    const bool short1 = left1 < line1;
    const bool short2 = left2 < line2;
    const bool short3 = left3 < line3;
    const bool short4 = left4 < line4;
    return short1 && short2 && short3 && short4;
}

void moveCar(form::Image& car) {
    const float r = form::nextRandom();
    const double step = form::integerPart(static_cast<double>(r) * stepFactor);
    car.setLeft(step + car.Left());
}

// A stake or fortune beyond the range of numbers (pasted digits, say), or a new fortune that would
// lie beyond it, is not settled: the player is told what is too large and keeps the fortune, so
// that no stake can end the game for everyone.
void settle(int player, const form::Image& car, const form::TextBox& stake, form::TextBox& fortune,
            float lead) {
    const std::optional<double> s = form::textToNumberInRange(stake.Text());
    const std::optional<double> f = form::textToNumberInRange(fortune.Text());
    const std::string who = " von Spieler " + std::to_string(player);
    std::string refusal;
    if (!s) {
        refusal = "Der Einsatz" + who + " ist zu groß. Sein Vermögen bleibt unverändert.";
    } else if (!f) {
        refusal = "Das Vermögen" + who + " ist zu groß. Es bleibt unverändert.";
    } else {
        const double settled = car.Left() == lead ? *f + *s * payoutFactor : *f - *s;
        if (std::isfinite(settled)) {
            fortune.setText(form::numberToText(settled));
            return;
        }
        refusal = "Das Vermögen" + who + " würde zu groß werden. Es bleibt unverändert.";
    }
    form::showMessage(refusal);
}

} // namespace

void Form_Load(Rennbahn&) {
    form::seedFromClock();
}

void Beenden_Click(Rennbahn&) {
    form::endProgram();
}

// The whole race runs inside the click. The pump lets the window repaint and "E N D E" work; it
// does not return once the program ends, so the loop needs no check of its own.
void StartRace_Click(Rennbahn& f) {
    f.StartRace.setEnabled(false);
    f.Einsatz1.setEnabled(false);
    f.Einsatz2.setEnabled(false);
    f.Einsatz3.setEnabled(false);
    f.Einsatz4.setEnabled(false);
    while (noCarHasArrived(f)) {
        moveCar(f.Car1);
        moveCar(f.Car2);
        moveCar(f.Car3);
        moveCar(f.Car4);
        form::pumpEvents();
    }
    f.Eintragen.setVisible(true);
}

float leadingPosition(const Rennbahn& f) {
    float lead = f.Car1.Left();
    if (f.Car2.Left() > lead)
        lead = f.Car2.Left();
    if (f.Car3.Left() > lead)
        lead = f.Car3.Left();
    if (f.Car4.Left() > lead)
        lead = f.Car4.Left();
    return lead;
}

void Eintragen_Click(Rennbahn& f) {
    const float lead = leadingPosition(f);

    settle(1, f.Car1, f.Einsatz1, f.Vermoegen1, lead);
    settle(2, f.Car2, f.Einsatz2, f.Vermoegen2, lead);
    settle(3, f.Car3, f.Einsatz3, f.Vermoegen3, lead);
    settle(4, f.Car4, f.Einsatz4, f.Vermoegen4, lead);

    f.Einsatz1.setText({});
    f.Einsatz2.setText({});
    f.Einsatz3.setText({});
    f.Einsatz4.setText({});
    f.StartRace.setEnabled(true);
    f.Eintragen.setVisible(false);
    f.Einsatz1.setEnabled(true);
    f.Einsatz2.setEnabled(true);
    f.Einsatz3.setEnabled(true);
    f.Einsatz4.setEnabled(true);
    f.Car1.setLeft(startPosition);
    f.Car2.setLeft(startPosition);
    f.Car3.setLeft(startPosition);
    f.Car4.setLeft(startPosition);
}

} // namespace ovalo
