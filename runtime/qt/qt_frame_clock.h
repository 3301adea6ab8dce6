// The frame clock of a Qt program: the pace of the screen that the window is on, kept by a timer.
#pragma once

#include "frame_clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <cstdint>

QT_FORWARD_DECLARE_CLASS(QScreen)
QT_FORWARD_DECLARE_CLASS(QWindow)

namespace form::qt {

class FrameClock final : public form::FrameClock {
public:
    FrameClock();

    // At the pace of the display's refresh rate (frame_pace.h).
    double framesPerSecond() const override { return m_framesPerSecond; }

    // Until a window is followed, the pace is the primary screen's. From then on it is the pace of
    // the screen the window is on, also after it moves to another one or its refresh changes.
    void followScreenOf(QWindow& window);

    void setPaced(bool paced) override;

    // Lets the event loop run until the next frame begins, or until told to stop waiting.
    void waitForNextFrame() override;
    void stopWaiting() override;

private:
    // Re-arming Qt's timer would allocate, so a phase that hands over to the next within a frame
    // finds it still running.
    void startFrames() override;
    void stopFrames() override;

    void followScreen(const QScreen* screen);
    void setRefreshRate(double refreshRate);
    std::int64_t currentFrame() const;
    double frameStartNanoseconds(std::int64_t frame) const;
    int millisecondsToNextFrame() const;
    void scheduleNextFrame();
    void tick();

    double m_framesPerSecond;
    bool m_paced = true;
    QElapsedTimer m_epoch;
    // Frames are counted from here at the pace of the moment; a change of pace moves it on.
    qint64 m_baseNanoseconds = 0;
    std::int64_t m_baseFrame = 0;
    QMetaObject::Connection m_windowScreen;
    QMetaObject::Connection m_screenRefresh;
    QTimer m_timer;
    std::int64_t m_lastTickedFrame = -1;
    QEventLoop* m_waiting = nullptr;
    bool m_stopWaiting = false;
};

} // namespace form::qt
