/*
 * Copies a picture's colours row by row into a 32-bit image.
 */
#include "conversions.h"

namespace form::qt {

QImage imageOf(const Picture& picture) {
    if (picture.isNull())
        return {};
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        // A pixel of Format_RGB32 is as wide as a QRgb, so line[x] is pixel x.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const Color& pixel = picture.at(x, y);
            line[x] = qRgb(pixel.red, pixel.green, pixel.blue);
        }
    }
    return image;
}

} // namespace form::qt
