// Wall time and processor time of this process, all its threads, since the watch was started.
#pragma once

#include <QElapsedTimer>

namespace bench {

class Stopwatch final {
public:
    Stopwatch();

    double wallSeconds() const;
    double cpuSeconds() const;

private:
    static double processCpuSeconds();

    QElapsedTimer m_wall;
    double m_cpuAtStart;
};

} // namespace bench
