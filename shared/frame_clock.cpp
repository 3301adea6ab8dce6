/*
 * Calls the subscribed listeners once a frame, on a grid of frame starts counted from the moment
 * the clock was made. A single-shot timer is armed by the first subscriber and again after each
 * tick while listeners remain; waitForNextFrame instead runs a nested event loop up to the next
 * frame start.
 */
#include "frame_clock.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace form {

namespace {

double displayFramesPerSecond() {
    constexpr double fallback = 60.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen ? screen->refreshRate() : fallback;
    // Platforms without a display report nothing useful.
    return std::isfinite(rate) && rate >= 24.0 && rate <= 500.0 ? rate : fallback;
}

} // namespace

FrameClock::FrameClock() : m_framesPerSecond(displayFramesPerSecond()) {
    m_epoch.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

// Rounds up: 60 frames a second give 16.67, so 17.
int FrameClock::framePeriodMilliseconds() const {
    return static_cast<int>(std::ceil(1000.0 / m_framesPerSecond));
}

// Measures from the epoch, so a late tick does not delay later frames. At 60 frames a second and
// 20 ms elapsed, the next start is 33.33 ms, which gives 13. The minimum of 1 avoids a timer of
// zero.
int FrameClock::millisecondsToNextFrame() const {
    const double periodNs = 1e9 / m_framesPerSecond;
    const double now = static_cast<double>(m_epoch.nsecsElapsed());
    const double nextFrame = (std::floor(now / periodNs) + 1.0) * periodNs;
    return std::max(1, static_cast<int>(std::lround((nextFrame - now) / 1e6)));
}

void FrameClock::subscribe(FrameListener* listener) {
    if (std::ranges::find(m_listeners, listener) == m_listeners.end())
        m_listeners.push_back(listener);
    if (!m_timer.isActive())
        scheduleNextFrame();
}

void FrameClock::unsubscribe(FrameListener* listener) {
    std::erase(m_listeners, listener);
    if (m_listeners.empty())
        m_timer.stop();
}

void FrameClock::waitForNextFrame() {
    QEventLoop loop;
    QTimer::singleShot(millisecondsToNextFrame(), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void FrameClock::scheduleNextFrame() { m_timer.start(millisecondsToNextFrame()); }

void FrameClock::tick() {
    // A listener that joins during this frame is first called at the next one.
    m_due = m_listeners;
    for (FrameListener* listener : m_due) {
        // An earlier listener may have unsubscribed this one during the same frame.
        if (std::ranges::find(m_listeners, listener) != m_listeners.end())
            listener->onFrame();
    }
    if (!m_listeners.empty())
        scheduleNextFrame();
}

} // namespace form
