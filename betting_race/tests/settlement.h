// The payout rule, written once for every test that checks a settlement: what the rules give after
// a race, and the messages that numbers too large bring.
#pragma once

#include "rules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

// What the game tells a player whose stake, fortune or new fortune lies beyond the range of
// numbers.
inline QString stakeTooLarge(int player) {
    return QStringLiteral(
               "Der Einsatz von Spieler %1 ist zu groß. Sein Vermögen bleibt unverändert.")
        .arg(player);
}
inline QString fortuneTooLarge(int player) {
    return QStringLiteral("Das Vermögen von Spieler %1 ist zu groß. Es bleibt unverändert.")
        .arg(player);
}
inline QString fortuneWouldBeTooLarge(int player) {
    return QStringLiteral(
               "Das Vermögen von Spieler %1 würde zu groß werden. Es bleibt unverändert.")
        .arg(player);
}

// What the rules give the players, 1 to 4: the leaders gain three times the stake, the others
// lose it. A stake or fortune beyond the range of numbers, held here as an infinity, or a new
// fortune that would not be finite, leaves the old fortune and tells the player.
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
        if (!std::isfinite(stakes[k]))
            after.messages.append(stakeTooLarge(k + 1));
        else if (!std::isfinite(before[k]))
            after.messages.append(fortuneTooLarge(k + 1));
        else if (!std::isfinite(settled))
            after.messages.append(fortuneWouldBeTooLarge(k + 1));
        else
            after.fortunes[k] = settled;
    }
    return after;
}
