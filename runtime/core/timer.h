// A timer that raises its Timer event every Interval milliseconds while it is enabled.
#pragma once

#include "control.h"
#include "frame_clock.h"
#include "program.h"

#include <string_view>

namespace form {

struct TimerSpec {
    std::string_view name{};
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

    int m_interval;
    bool m_enabled = false;
    int m_framesPerTick = 1;
    int m_framesToTick = 0;
    Handler m_onTimer;
};

} // namespace form
