#include "frame_clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace form {

FrameClock::FrameClock() {
    // Room enough that subscribing and delivering never allocate.
    m_listeners.reserve(8);
    m_due.reserve(8);
}

int FrameClock::framePeriodMilliseconds() const {
    return static_cast<int>(std::ceil(1000.0 / framesPerSecond()));
}

void FrameClock::subscribe(FrameListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        return;
    m_listeners.push_back(listener);
    if (m_listeners.size() == 1 && !m_delivering)
        startFrames();
}

void FrameClock::unsubscribe(FrameListener* listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return;
    m_listeners.erase(it);
    if (m_listeners.empty() && !m_delivering)
        stopFrames();
}

bool FrameClock::deliverFrame() {
    const bool nested = m_delivering;
    m_delivering = true;
    // A listener that joins during this frame is first called at the next one. The list is taken
    // out of the member while it is walked: a listener that runs events can run a nested frame,
    // which must not reuse it; put back, it keeps its capacity.
    std::vector<FrameListener*> due = std::exchange(m_due, {});
    due.assign(m_listeners.begin(), m_listeners.end());
    for (FrameListener* listener : due) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->onFrame();
    }
    due.clear();
    m_due = std::move(due);
    m_delivering = nested;
    if (!nested && m_listeners.empty())
        stopFrames();
    return !nested;
}

} // namespace form
