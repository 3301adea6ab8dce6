// The frame clock of a machine with no display: a frame begins as soon as the last one is done.
#pragma once

#include "frame_clock.h"

namespace form {

class HeadlessFace;

class HeadlessFrameClock final : public FrameClock {
public:
    explicit HeadlessFrameClock(HeadlessFace& face)
        : m_face(face) {}

    // The rate that timers count their frames by: the common rate of a display, so that a timer
    // ticks on the same frames as it would on one.
    static constexpr double nominalFramesPerSecond = 60.0;
    double framesPerSecond() const override { return nominalFramesPerSecond; }
    // With no display there is no pace to keep: paced or not, frames come back to back.
    void setPaced(bool paced) override { m_paced = paced; }
    bool isPaced() const { return m_paced; }

    bool isRunning() const { return m_running; }
    // Calls the listeners; false when it ran inside a listener, where the outer frame goes on.
    bool frame() { return deliverFrame(); }

    void waitForNextFrame() override;
    // A wait ends as soon as it begins: there is nothing to stop.
    void stopWaiting() override {}

private:
    void startFrames() override { m_running = true; }
    void stopFrames() override { m_running = false; }

    HeadlessFace& m_face;
    bool m_running = false;
    bool m_paced = true;
};

} // namespace form
