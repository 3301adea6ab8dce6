// The four handlers of Sprintaro: the start button, and the three timers that run a race.
#pragma once

namespace sprintaro {

struct Form1;

void B_Start_Click(Form1& f);
void Timer_Timer(Form1& f);
void Zieleinfahrt_Timer(Form1& f);
void Siegerehrung_Timer(Form1& f);

} // namespace sprintaro
