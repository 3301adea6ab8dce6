/*
 * Takes processor time as the difference between two readings of the process's running total, and
 * wall time from a timer that the constructor starts.
 */
#include "stopwatch.h"

#include <sys/resource.h>

namespace bench {

Stopwatch::Stopwatch()
    : m_cpuAtStart(processCpuSeconds()) {
    m_wall.start();
}

double Stopwatch::wallSeconds() const {
    return double(m_wall.nsecsElapsed()) / 1e9;
}

double Stopwatch::cpuSeconds() const {
    return processCpuSeconds() - m_cpuAtStart;
}

double Stopwatch::processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        // 2 s and 500000 us give 2.5.
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace bench
