// The frame clock of the browser face: the page's frames are every n-th refresh of the display,
// n as the run time's pace says for the refresh rate that the page measures.
#pragma once

#include "frame_clock.h"
#include "frame_pace.h"

namespace form::web {

class WebFrameClock final : public FrameClock {
public:
    double framesPerSecond() const override { return m_pace.framesPerSecond(); }
    // The page measures the display's refresh rate; its frames are every n-th refresh.
    int followRefreshRate(double refreshRate) {
        m_pace = FramePace::ofRefreshRate(refreshRate);
        return m_pace.refreshesPerFrame;
    }
    // The page's frames are the display's; unpaced would only starve the page.
    void setPaced(bool) override {}
    void waitForNextFrame() override;
    void stopWaiting() override { m_stopWaiting = true; }

    // A frame of the page's: the timers tick, if any run.
    void frame() {
        if (hasListeners())
            deliverFrame();
    }
    // Tells the page that a pass of a pumping handler or a frame's ticks are done.
    void passDone();

private:
    void startFrames() override;
    void stopFrames() override;

    FramePace m_pace = FramePace::ofRefreshRate(0.0); // until the page has measured its display
    bool m_stopWaiting = false;
};

} // namespace form::web
