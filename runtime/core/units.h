// Twips, pixels and colours: the units of every position, size and look on a form.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// A font's size in logical pixels, through twips, so that text keeps its size relative to the
// controls whatever a platform's font resolution.
inline int fontPixels(double points) {
    return toPixels(points * twipsPerPoint);
}

struct PixelPoint {
    int x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct TwipsRect {
    float left = 0, top = 0, width = 0, height = 0;
};

// A rectangle of logical pixels; one that is empty covers none.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }   // the first column after it
    int bottom() const { return y + height; } // the first row below it
    bool intersects(const PixelRect& other) const {
        return !isEmpty() && !other.isEmpty() && x < other.right() && other.x < right() &&
               y < other.bottom() && other.y < bottom();
    }
    bool contains(const PixelRect& other) const {
        return x <= other.x && other.right() <= right() && y <= other.y &&
               other.bottom() <= bottom();
    }
    // The smallest rectangle that covers both.
    PixelRect united(const PixelRect& other) const {
        const int left = std::min(x, other.x), top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left,
                std::max(bottom(), other.bottom()) - top};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Both edges go to their nearest pixel, so a moving picture keeps its size.
inline PixelRect toPixels(const TwipsRect& rect) {
    const int x = toPixels(rect.left);
    const int y = toPixels(rect.top);
    return {x, y, toPixels(double(rect.left) + rect.width) - x,
            toPixels(double(rect.top) + rect.height) - y};
}

struct Color {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color black{};
// The desktop's window colour, where neither the form nor the platform gives one.
inline constexpr Color desktopWindowColour{0xEF, 0xEF, 0xEF};

enum class Alignment { Left, Right, Center };

} // namespace form
