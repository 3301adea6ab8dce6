// What Ovalo tells a screen reader beyond what its controls show: which cars lead when a race is
// over, and every player's fortune after the payout and whenever a player asks with Alt+V.
#pragma once

#include <QKeySequence>
#include <QString>

namespace ovalo {

struct Rennbahn;

// The key that has the fortunes read out: V as in Vermögen.
inline const QKeySequence sayFortunesKey{Qt::ALT | Qt::Key_V};

// "Vorn: Auto 2 (grün)", or every car level at the front: "Vorn: Auto 1 (rot) und Auto 3 (blau)".
QString leadersText(const Rennbahn& f);
// "Spieler 1 (rot): 1300, Spieler 2 (grün): 900, ...", each fortune as its box shows it.
QString fortunesText(const Rennbahn& f);

void sayLeaders(Rennbahn& f);
void sayFortunes(Rennbahn& f);

} // namespace ovalo
