// The display's frame clock: keeps the pace of the screen for timers and pumps.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <cstdint>
#include <vector>

QT_FORWARD_DECLARE_CLASS(QScreen)
QT_FORWARD_DECLARE_CLASS(QWindow)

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

    // A frame is every n-th refresh of the display, n the largest whole number that keeps about
    // 60 frames a second or more (144 Hz gives 72, 240 Hz gives 60): a move takes as long on a
    // fast display as on an ordinary one, and each move still has a refresh of its own.
    double framesPerSecond() const { return m_framesPerSecond; }
    int framePeriodMilliseconds() const;

    // Until a window is followed, the pace is the primary screen's. From then on it is the pace of
    // the screen the window is on, also after it moves to another one or its refresh changes.
    void followScreenOf(QWindow& window);

    // Paced, frames come at the display's pace; unpaced, a frame comes as often as the event loop
    // turns.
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
    void followScreen(const QScreen* screen);
    void setRefreshRate(double refreshRate);
    std::int64_t currentFrame() const;
    double frameStartNanoseconds(std::int64_t frame) const;
    int millisecondsToNextFrame() const;
    void scheduleNextFrame();
    void tick();

    double m_framesPerSecond;
    bool m_paced = true;
    bool m_ticking = false;
    QElapsedTimer m_epoch;
    // Frames are counted from here at the pace of the moment; a change of pace moves it on.
    qint64 m_baseNanoseconds = 0;
    std::int64_t m_baseFrame = 0;
    QMetaObject::Connection m_windowScreen;
    QMetaObject::Connection m_screenRefresh;
    QTimer m_timer;
    std::vector<FrameListener*> m_listeners;
    std::vector<FrameListener*> m_due; // kept between frames, so a frame allocates nothing
    std::int64_t m_lastTickedFrame = -1;
    QEventLoop* m_waiting = nullptr;
    bool m_stopWaiting = false;
};

} // namespace form
