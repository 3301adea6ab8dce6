// The display's frame clock: keeps the pace of the screen for timers and pumps.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace form {

class FrameListener {
public:
    virtual void onFrame() = 0;

protected:
    ~FrameListener() = default;
};

class FrameClock final {
public:
    FrameClock();
    Q_DISABLE_COPY_MOVE(FrameClock)

    // The display's refresh, about 60 frames a second on an ordinary screen.
    double framesPerSecond() const { return m_framesPerSecond; }
    int framePeriodMilliseconds() const;

    // Paced, a frame is one refresh of the display; unpaced, a frame comes as often as the event
    // loop turns.
    void setPaced(bool paced);

    // A listener is called once at every frame until it unsubscribes. The clock runs only while
    // it has listeners, so an idle program is never woken. A phase that hands over to the next
    // within a frame keeps the clock running: re-arming Qt's timer would allocate.
    void subscribe(FrameListener* listener);
    void unsubscribe(FrameListener* listener);

    // Lets the event loop run until the next frame begins, or until told to stop waiting.
    void waitForNextFrame();
    void stopWaiting();

private:
    std::int64_t currentFrame() const;
    int millisecondsToNextFrame() const;
    void scheduleNextFrame();
    void tick();

    double m_framesPerSecond;
    bool m_paced = true;
    bool m_ticking = false;
    QElapsedTimer m_epoch;
    QTimer m_timer;
    std::vector<FrameListener*> m_listeners;
    std::vector<FrameListener*> m_due; // kept between frames, so a frame allocates nothing
    std::int64_t m_lastTickedFrame = -1;
    QEventLoop* m_waiting = nullptr;
    bool m_stopWaiting = false;
};

} // namespace form
