// How many of a display's refreshes make one frame of the run time. Every face keeps this pace:
// it reports its display's refresh rate, and its frames follow from it.
#pragma once

namespace form {

// A frame is every n-th refresh, n the largest whole number that keeps about 60 frames a second
// or more (144 Hz gives 72, 240 Hz gives 60): a move takes as long on a fast display as on an
// ordinary one, and each move still has a refresh of its own.
struct FramePace {
    // A rate that no display has, as a platform without one reports, counts as the common 60 Hz.
    static FramePace ofRefreshRate(double refreshRate);

    double refreshRate;
    int refreshesPerFrame;

    double framesPerSecond() const { return refreshRate / refreshesPerFrame; }
};

} // namespace form
