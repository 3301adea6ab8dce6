#include "qt_frame_clock.h"

#include "frame_pace.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace form::qt {

namespace {

// No screen has no rate, which the pace reads as the common one.
double refreshRateOf(const QScreen* screen) {
    return screen ? screen->refreshRate() : 0.0;
}

double framesPerSecondAt(double refreshRate) {
    return FramePace::ofRefreshRate(refreshRate).framesPerSecond();
}

} // namespace

FrameClock::FrameClock()
    : m_framesPerSecond(framesPerSecondAt(refreshRateOf(QGuiApplication::primaryScreen()))) {
    m_epoch.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

void FrameClock::followScreenOf(QWindow& window) {
    QObject::disconnect(m_windowScreen);
    // With the timer as their context, the connections end with the clock.
    m_windowScreen = QObject::connect(&window, &QWindow::screenChanged, &m_timer,
                                      [this](const QScreen* screen) { followScreen(screen); });
    followScreen(window.screen());
}

void FrameClock::followScreen(const QScreen* screen) {
    QObject::disconnect(m_screenRefresh);
    if (screen) {
        m_screenRefresh = QObject::connect(screen, &QScreen::refreshRateChanged, &m_timer,
                                           [this](qreal rate) { setRefreshRate(rate); });
    }
    setRefreshRate(refreshRateOf(screen));
}

void FrameClock::setRefreshRate(double refreshRate) {
    const double framesPerSecond = framesPerSecondAt(refreshRate);
    if (framesPerSecond == m_framesPerSecond)
        return;
    // The frame under way keeps its length; the new pace starts where it ends.
    const std::int64_t nextFrame = currentFrame() + 1;
    m_baseNanoseconds = static_cast<qint64>(std::ceil(frameStartNanoseconds(nextFrame)));
    m_baseFrame = nextFrame;
    m_framesPerSecond = framesPerSecond;
    if (m_paced && m_timer.isActive())
        scheduleNextFrame();
}

std::int64_t FrameClock::currentFrame() const {
    const double sinceBase = static_cast<double>(m_epoch.nsecsElapsed() - m_baseNanoseconds);
    // The frame that was under way at a change of pace lasts until the base.
    const double framesSinceBase = std::max(-1.0, std::floor(sinceBase * m_framesPerSecond / 1e9));
    return m_baseFrame + static_cast<std::int64_t>(framesSinceBase);
}

double FrameClock::frameStartNanoseconds(std::int64_t frame) const {
    return static_cast<double>(m_baseNanoseconds) +
           static_cast<double>(frame - m_baseFrame) * 1e9 / m_framesPerSecond;
}

int FrameClock::millisecondsToNextFrame() const {
    const double waitNs =
        frameStartNanoseconds(currentFrame() + 1) - static_cast<double>(m_epoch.nsecsElapsed());
    return std::max(1, static_cast<int>(std::ceil(waitNs / 1e6)));
}

void FrameClock::setPaced(bool paced) {
    m_paced = paced;
    if (m_timer.isActive())
        scheduleNextFrame();
}

void FrameClock::startFrames() {
    if (!m_timer.isActive())
        scheduleNextFrame();
}

void FrameClock::stopFrames() {
    m_timer.stop();
}

void FrameClock::waitForNextFrame() {
    // A timer may wake a little early; the wait is over only once the next frame has begun.
    const std::int64_t nextFrame = currentFrame() + 1;
    QEventLoop loop;
    m_waiting = &loop;
    m_stopWaiting = false;
    while (!m_stopWaiting && currentFrame() < nextFrame) {
        QTimer::singleShot(millisecondsToNextFrame(), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    m_waiting = nullptr;
}

void FrameClock::stopWaiting() {
    m_stopWaiting = true;
    if (m_waiting)
        m_waiting->quit();
}

void FrameClock::scheduleNextFrame() {
    m_timer.setSingleShot(m_paced);
    m_timer.start(m_paced ? millisecondsToNextFrame() : 0);
}

void FrameClock::tick() {
    const std::int64_t frame = currentFrame();
    if (m_paced && frame == m_lastTickedFrame) { // woke early: this frame has had its tick
        scheduleNextFrame();
        return;
    }
    m_lastTickedFrame = frame;
    // Nested inside a listener that runs the event loop, the outer frame goes on.
    if (deliverFrame() && m_paced && hasListeners())
        scheduleNextFrame();
}

} // namespace form::qt
