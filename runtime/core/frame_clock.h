// The display's frame clock: keeps the pace of the screen for timers and pumps. The face says
// when frames come; the clock calls its listeners at each.
#pragma once

#include <cstdint>
#include <vector>

namespace form {

class FrameListener {
public:
    virtual void onFrame() = 0;

protected:
    ~FrameListener() = default;
};

class FrameClock {
public:
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    virtual double framesPerSecond() const = 0;
    int framePeriodMilliseconds() const;

    // Paced, frames come at the display's pace; unpaced, a frame comes as often as the event loop
    // turns.
    virtual void setPaced(bool paced) = 0;

    // A listener is called once at every frame until it unsubscribes. The clock runs only while
    // it has listeners, so an idle program is never woken.
    void subscribe(FrameListener* listener);
    void unsubscribe(FrameListener* listener);

    // Lets events run until the next frame begins, or until told to stop waiting.
    virtual void waitForNextFrame() = 0;
    virtual void stopWaiting() = 0;

protected:
    FrameClock();
    ~FrameClock() = default;

    bool hasListeners() const { return !m_listeners.empty(); }
    // The face starts its frames when the first listener subscribes and may stop them when the
    // last one leaves. A phase that hands over to the next within a frame keeps the clock running:
    // the clock asks for no stop while it calls its listeners.
    virtual void startFrames() = 0;
    virtual void stopFrames() = 0;
    // Called by the face at every frame; false when it ran inside a listener that runs events (a
    // report, a pump), where the outer frame goes on.
    bool deliverFrame();

private:
    std::vector<FrameListener*> m_listeners;
    std::vector<FrameListener*> m_due; // kept between frames, so a frame allocates nothing
    bool m_delivering = false;
};

} // namespace form
