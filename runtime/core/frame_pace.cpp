#include "frame_pace.h"

#include <algorithm>
#include <cmath>

namespace form {

namespace {

constexpr double fallbackRefreshRate = 60.0;
constexpr double slowestRefreshRate = 24.0;
constexpr double fastestRefreshRate = 500.0;
// A little under 60, so that a display of 119.88 Hz gives 59.94 frames a second, not 119.88.
constexpr double slowestFrameRate = 59.0;

} // namespace

FramePace FramePace::ofRefreshRate(double refreshRate) {
    if (!(std::isfinite(refreshRate) && refreshRate >= slowestRefreshRate &&
          refreshRate <= fastestRefreshRate))
        refreshRate = fallbackRefreshRate;
    const double refreshesPerFrame = std::max(1.0, std::floor(refreshRate / slowestFrameRate));
    return {refreshRate, static_cast<int>(refreshesPerFrame)};
}

} // namespace form
