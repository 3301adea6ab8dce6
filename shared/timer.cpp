#include "timer.h"

#include "form.h"

namespace form {

Timer::Timer(Form& form, TimerSpec spec)
    : Control(form, std::move(spec.name))
    , m_interval(spec.interval) {
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { onFrame(); });
    setEnabled(spec.enabled);
}

Timer::~Timer() {
    stop();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        stop();
        return;
    }
    Program& program = m_form.program();
    // Faster than the screen, a tick could not be seen: it comes once a frame (unpaced, as often
    // as the machine allows).
    if (m_interval >= program.frameClock().framePeriodMilliseconds())
        m_timer.start(m_interval);
    else
        program.frameClock().subscribe(this);
}

void Timer::stop() {
    m_timer.stop();
    m_form.program().frameClock().unsubscribe(this);
}

void Timer::onFrame() {
    if (m_enabled && m_onTimer)
        m_form.program().raise(m_onTimer);
}

} // namespace form
