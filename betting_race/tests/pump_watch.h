// Looks into a running race: a zero-interval timer fires once each time the race loop pumps.
#pragma once

#include <QTimer>

#include <functional>

class PumpWatch final {
public:
    explicit PumpWatch(std::function<void()> atPump = {})
        : m_atPump(std::move(atPump)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            ++m_pumps;
            if (m_atPump)
                m_atPump();
        });
        m_timer.start(0);
    }
    Q_DISABLE_COPY_MOVE(PumpWatch)

    int pumps() const { return m_pumps; }
    void stop() { m_timer.stop(); }

private:
    std::function<void()> m_atPump;
    QTimer m_timer;
    int m_pumps = 0;
};
