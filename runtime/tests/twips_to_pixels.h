// Where the twips of a form fall in logical pixels, worked out by the tests on their own.
#pragma once

#include "image.h"

#include <QPoint>
#include <QRect>

inline constexpr int twipsPerPixel = 15;

// A rectangle of the form's table, each of its numbers in whole pixels.
inline QRect pixelRectOf(const QRect& twips) {
    return {twips.x() / twipsPerPixel, twips.y() / twipsPerPixel, twips.width() / twipsPerPixel,
            twips.height() / twipsPerPixel};
}

// The pixel at which a picture's top left corner is drawn.
inline QPoint pixelPlaceOf(const form::Image& image) {
    return {qRound(image.Left() / twipsPerPixel), qRound(image.Top() / twipsPerPixel)};
}
