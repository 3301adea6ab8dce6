// A timer that raises its Timer event every Interval milliseconds while it is enabled.
#pragma once

#include "control.h"
#include "frame_clock.h"
#include "program.h"

#include <QTimer>

namespace form {

struct TimerSpec {
    QString name{};
    int interval = 0;
    bool enabled = false;
};

class Timer final : public Control, private FrameListener {
public:
    Timer(Form& form, TimerSpec spec);
    ~Timer();

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int Interval() const { return m_interval; }

    void onTimer(Handler handler) { m_onTimer = std::move(handler); }

private:
    void onFrame() override;
    void stop();

    int m_interval;
    bool m_enabled = false;
    QTimer m_timer;
    Handler m_onTimer;
};

} // namespace form
