// A canvas of pixels of the tests' own, painted as the primitives promise, for a face that shows
// its window nowhere else: what a user of the headless face would see.
#pragma once

#include "canvas.h"

#include <QImage>

#include <optional>

class PixelCanvas final : public form::Canvas {
public:
    // Everything painted so far; what was never painted is transparent.
    const QImage& image() const { return m_image; }

    void clip(const form::PixelRect& place) override;
    void unclip() override { m_clip.reset(); }
    void fillRect(const form::PixelRect& rect, const form::Color& colour) override;
    void drawPicture(const form::Picture& picture, const form::PixelRect& rect) override;
    // Text in the platform's sans-serif font: no two faces' fonts agree to the pixel, and what the
    // faces agree on is where the text goes and in what colour.
    void drawText(const std::string& text, const form::PixelRect& box,
                  const form::TextStyle& style) override;
    void drawLine(const form::PixelPoint& from, const form::PixelPoint& to,
                  const form::Color& colour) override;

private:
    void set(int x, int y, const form::Color& colour);
    // Grows the image to hold the rectangle filled: a place painted is filled first with the
    // window's colour, and a window is painted whole when it opens.
    void cover(const form::PixelRect& place);

    QImage m_image;
    std::optional<form::PixelRect> m_clip;
};
