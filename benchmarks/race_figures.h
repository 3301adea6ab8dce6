// What one race cost and what the window showed of it.
#pragma once

namespace bench {

struct RaceFigures {
    int moves = 0;             // passes of a race, or ticks of its timers, that move a car
    int newPositionPaints = 0; // paints that showed the cars at a new place
    int repeatedPaints = 0;    // paints over a car that showed nothing new
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

} // namespace bench
