// What a face draws the drawn controls with: a handful of primitives in logical pixels. The run
// time decides every place, colour and size; a canvas draws exactly what it is given.
#pragma once

#include "picture.h"
#include "units.h"

#include <string>

namespace form {

struct TextStyle {
    int pixelSize = 0;
    Alignment alignment = Alignment::Left;
    Color colour = black;
};

class Canvas {
public:
    // From here until unclip(), painting touches only the pixels of the place.
    virtual void clip(const PixelRect& place) = 0;
    virtual void unclip() = 0;

    virtual void fillRect(const PixelRect& rect, const Color& colour) = 0;
    // The picture's pixels, one on one, from its top left corner, as many as the rectangle holds.
    virtual void drawPicture(const Picture& picture, const PixelRect& rect) = 0;
    // One line of text in the box, from its top, aligned across it; what does not fit is cut off.
    virtual void drawText(const std::string& text, const PixelRect& box,
                          const TextStyle& style) = 0;
    // A line one pixel wide that covers both end pixels and the pixels between them.
    virtual void drawLine(const PixelPoint& from, const PixelPoint& to, const Color& colour) = 0;

protected:
    ~Canvas() = default;
};

} // namespace form
