// Twips: the unit of every position and size on a form.
#pragma once

#include <QRect>

#include <algorithm>
#include <cmath>

namespace form {

inline constexpr double twipsPerPixel = 15.0; // 1440 twips an inch at 96 pixels an inch
inline constexpr double twipsPerPoint = 20.0; // 1440 twips an inch at 72 points an inch

// Far beyond any screen, yet small enough that pixel arithmetic on it cannot overflow.
inline constexpr double farthestPixel = 1 << 24;

// The one conversion from twips to logical pixels: a position is drawn at the nearest pixel.
inline int toPixels(double twips) {
    return static_cast<int>(
        std::lround(std::clamp(twips / twipsPerPixel, -farthestPixel, farthestPixel)));
}

struct TwipsRect {
    float left = 0, top = 0, width = 0, height = 0;
};

// Both edges go to their nearest pixel, so a moving picture keeps its size.
inline QRect toPixels(const TwipsRect& rect) {
    const int x = toPixels(rect.left);
    const int y = toPixels(rect.top);
    return {x, y, toPixels(double(rect.left) + rect.width) - x,
            toPixels(double(rect.top) + rect.height) - y};
}

} // namespace form
