#include "timer.h"

#include "form.h"

#include <algorithm>
#include <cmath>

namespace form {

Timer::Timer(Form& form, TimerSpec spec)
    : Control(form, std::string(spec.name))
    , m_interval(spec.interval) {
    setEnabled(spec.enabled);
}

Timer::~Timer() {
    m_form.program().frameClock().unsubscribe(this);
}

void Timer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    FrameClock& clock = m_form.program().frameClock();
    if (!enabled) {
        clock.unsubscribe(this);
        return;
    }
    // Ticks come at frames: faster than the screen, a tick could not be seen, so a short timer
    // ticks once a frame (unpaced, as often as the machine allows), a longer one every few frames.
    m_framesPerTick =
        std::max(1, static_cast<int>(std::lround(m_interval * clock.framesPerSecond() / 1000.0)));
    m_framesToTick = m_framesPerTick;
    clock.subscribe(this);
}

void Timer::onFrame() {
    if (--m_framesToTick > 0)
        return;
    m_framesToTick = m_framesPerTick;
    if (m_enabled && m_onTimer)
        m_form.program().raise(m_onTimer);
}

} // namespace form
