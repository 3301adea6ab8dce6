// How a face's window is held to a picture, written once for every face's test: the desktop's
// tests read the window from the screen, the browser's test program from its canvas, and both
// hand it here as a form::Picture. Each check gives an empty text where the window passes, else
// the first pixel that fails.
#pragma once

#include "picture.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace painted_as_reference {

// How far a font's antialiasing may stray from a plain mix of the text's colour with what lies
// behind it, in a channel of 0 to 1.
constexpr double antialiasingSlack = 12.0 / 255;
// A pixel darker than this share of what lies behind it is ink of the text.
constexpr double inkShare = 0.5;

inline std::string colourName(const form::Color& colour) {
    char name[8];
    std::snprintf(name, sizeof name, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return name;
}

inline std::string place(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

inline bool contains(const form::PixelRect& box, int x, int y) {
    return x >= box.x && x < box.right() && y >= box.y && y < box.bottom();
}

// The brightest channel, 0 to 1.
inline double value(const form::Color& colour) {
    return std::max({colour.red, colour.green, colour.blue}) / 255.0;
}

// How far a shown pixel is from the reference's pixel darkened towards the black text by one
// factor for all three channels, the factor fitted to it.
inline double distanceFromDarkened(const form::Color& shown, const form::Color& reference) {
    const double r[] = {reference.red / 255.0, reference.green / 255.0, reference.blue / 255.0};
    const double s[] = {shown.red / 255.0, shown.green / 255.0, shown.blue / 255.0};
    const double factor = std::clamp((r[0] * s[0] + r[1] * s[1] + r[2] * s[2]) /
                                         (r[0] * r[0] + r[1] * r[1] + r[2] * r[2]),
                                     0.0, 1.0);
    double farthest = 0;
    for (int channel = 0; channel < 3; ++channel)
        farthest = std::max(farthest, std::abs(s[channel] - factor * r[channel]));
    return farthest;
}

// Where the picture stands unchanged in the shown window at x, y, one pixel on one.
inline std::string differenceFromPicture(const form::Picture& shown, const form::Picture& picture,
                                         int x, int y) {
    if (x < 0 || y < 0 || x + picture.width > shown.width || y + picture.height > shown.height)
        return "the picture at " + place(x, y) + " lies outside the window";
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            if (shown.at(x + px, y + py) != picture.at(px, py))
                return colourName(shown.at(x + px, y + py)) + " at " + place(px, py) +
                       " of the picture";
        }
    }
    return {};
}

// The window painted as the reference picture, pixel for pixel, but for the glyphs of the text in
// the boxes: no two platforms' fonts agree to the pixel. Inside a box every pixel is the
// reference's, darkened towards the black of the text at most, so a missing background or one
// painted where there is none still shows; and each box holds ink.
inline std::string differenceFromReference(const form::Picture& shown,
                                           const form::Picture& reference,
                                           const std::vector<form::PixelRect>& textBoxes) {
    if (shown.width != reference.width || shown.height != reference.height)
        return "the window is " + std::to_string(shown.width) + " x " +
               std::to_string(shown.height) + " pixels, the reference " +
               std::to_string(reference.width) + " x " + std::to_string(reference.height);
    const auto inText = [&](int x, int y) {
        return std::any_of(textBoxes.begin(), textBoxes.end(),
                           [&](const form::PixelRect& box) { return contains(box, x, y); });
    };
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            const form::Color& seen = shown.at(x, y);
            const form::Color& meant = reference.at(x, y);
            const bool matches = inText(x, y)
                                     ? distanceFromDarkened(seen, meant) <= antialiasingSlack
                                     : seen == meant;
            if (!matches)
                return "at " + place(x, y) + ": " + colourName(seen) + " for " + colourName(meant);
        }
    }
    for (const form::PixelRect& box : textBoxes) {
        int ink = 0;
        for (int y = box.y; y < box.bottom(); ++y) {
            for (int x = box.x; x < box.right(); ++x)
                ink += value(shown.at(x, y)) < inkShare * value(reference.at(x, y));
        }
        if (ink == 0)
            return "no ink in the text box at " + place(box.x, box.y);
    }
    return {};
}

} // namespace painted_as_reference
