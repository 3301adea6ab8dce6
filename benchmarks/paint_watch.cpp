/*
 * Sits as an event filter on the form's widget and sorts each paint by comparing the cars' left
 * edges with those at the previous paint; the paint itself still goes on to the widget.
 */
#include "paint_watch.h"

#include "qt_access.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPaintEvent>

#include <algorithm>

namespace bench {

// m_cars has to be initialised before m_lastPainted, because positions() reads it.
PaintWatch::PaintWatch(form::Form& window, Cars cars)
    : m_cars(cars)
    , m_lastPainted(positions()) {
    form::qt::windowOf(window)->installEventFilter(this);
}

void PaintWatch::resetCounts() {
    m_paints = 0;
    m_newPositions = 0;
    m_repeats = 0;
}

bool PaintWatch::waitForFirstPaint() {
    constexpr int timeoutMilliseconds = 10000;
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (m_paints == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return m_paints > 0;
}

std::array<float, 4> PaintWatch::positions() const {
    std::array<float, 4> lefts{};
    std::ranges::transform(m_cars, lefts.begin(),
                           [](const form::Image* car) { return car->Left(); });
    return lefts;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++m_paints;
        const std::array<float, 4> now = positions();
        // Cars that move together count once: lefts of 10, 10, 10, 10 becoming 12, 10, 11, 10 add
        // one.
        if (now != m_lastPainted) {
            ++m_newPositions;
            m_lastPainted = now;
        } else {
            // With no car moved, a paint whose region misses every car's bounds counts only in
            // m_paints.
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            if (std::ranges::any_of(m_cars, [&](const form::Image* car) {
                    return region.intersects(form::qt::toQRect(car->pixelBounds()));
                }))
                ++m_repeats;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bench
