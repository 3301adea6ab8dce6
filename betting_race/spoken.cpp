/*
 * Puts the standing of the game into words, read afresh from the controls at each call, and has
 * the window say them. Nothing is kept between calls. The leaders have to be told before the
 * payout, which puts all four cars back level.
 */
#include "spoken.h"

#include "handlers.h"
#include "rennbahn.h"

#include <array>
#include <vector>

namespace ovalo {

namespace {

const std::array<std::string, 4> playerNames = {"Spieler 1 (rot)", "Spieler 2 (grün)",
                                                "Spieler 3 (blau)", "Spieler 4 (orange)"};

// "A", "A und B", "A, B und C".
std::string spokenList(const std::vector<std::string>& items) {
    std::string list;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // Of three items, the second follows a comma and the third "und"; a single item gets
        // neither.
        if (k > 0)
            list += k + 1 == items.size() ? " und " : ", ";
        list += items[k];
    }
    return list;
}

} // namespace

std::string leadersText(const Rennbahn& f) {
    const std::array cars = {&f.Car1, &f.Car2, &f.Car3, &f.Car4};
    const float lead = leadingPosition(f);
    std::vector<std::string> leaders;
    for (const form::Image* car : cars) {
        // Exact equality holds here because lead is one of these very values, so at least one car
        // is named.
        if (car->Left() == lead)
            leaders.push_back(car->accessibleName());
    }
    return "Vorn: " + spokenList(leaders);
}

std::string fortunesText(const Rennbahn& f) {
    // In the order of playerNames, which shares the index k.
    const std::array fortunes = {&f.Vermoegen1, &f.Vermoegen2, &f.Vermoegen3, &f.Vermoegen4};
    std::string spoken;
    for (std::size_t k = 0; k < fortunes.size(); ++k) {
        if (k > 0)
            spoken += ", ";
        spoken += playerNames[k] + ": " + fortunes[k]->Text();
    }
    return spoken;
}

void sayLeaders(Rennbahn& f) {
    f.window.say(leadersText(f));
}

void sayFortunes(Rennbahn& f) {
    f.window.say(fortunesText(f));
}

} // namespace ovalo
