// The four handlers of Ovalo.
#pragma once

namespace ovalo {

struct Rennbahn;

void Form_Load(Rennbahn& f);
void Beenden_Click(Rennbahn& f);
void StartRace_Click(Rennbahn& f);
void Eintragen_Click(Rennbahn& f);

// The leading position after a race, as the payout finds it: every car standing there wins.
float leadingPosition(const Rennbahn& f);

} // namespace ovalo
