// The settlement that the rules give after a race, and the message that a stake too large brings.
#pragma once

#include "rules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

// What the game tells a player whose stake is too large for the settlement.
inline QString tooLarge(int player) {
    return QStringLiteral(
               "Der Einsatz von Spieler %1 ist zu groß. Sein Vermögen bleibt unverändert.")
        .arg(player);
}

// What the rules give the players, 1 to 4: the leaders gain three times the stake, the others
// lose it; a new fortune that would not be finite leaves the old one and tells the player.
struct Settlement {
    std::array<double, 4> fortunes;
    QStringList messages;
};

inline Settlement settle(const std::array<double, 4>& before, const std::array<double, 4>& stakes,
                         const QList<float>& positions) {
    const float lead = *std::ranges::max_element(positions);
    Settlement after{before, {}};
    for (int k = 0; k < 4; ++k) {
        const double settled = positions[k] == lead ? before[k] + stakes[k] * ovalo::payoutFactor
                                                    : before[k] - stakes[k];
        if (std::isfinite(settled))
            after.fortunes[k] = settled;
        else
            after.messages.append(tooLarge(k + 1));
    }
    return after;
}
