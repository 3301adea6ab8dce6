// What Ovalo tells a screen reader beyond what its controls show: which cars lead when a race is
// over, and every player's fortune after the payout and whenever a player asks with Alt+V.
#pragma once

#include "form.h"

#include <string>

namespace ovalo {

struct Rennbahn;

// The key that has the fortunes read out: Alt+V, V as in Vermögen.
inline constexpr form::Shortcut sayFortunesKey{'V'};

// "Vorn: Auto 2 (grün)", or every car level at the front: "Vorn: Auto 1 (rot) und Auto 3 (blau)".
std::string leadersText(const Rennbahn& f);
// "Spieler 1 (rot): 1300, Spieler 2 (grün): 900, ...", each fortune as its box shows it.
std::string fortunesText(const Rennbahn& f);

void sayLeaders(Rennbahn& f);
void sayFortunes(Rennbahn& f);

} // namespace ovalo
