// The run time's canvas in the browser: the page's canvas of the window, drawn on through the
// page's primitives (page/canvas.js).
#pragma once

#include "canvas.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace form::web {

// A colour as the page takes it, 0xRRGGBB: a number, which crosses to the page without making a
// string there for each primitive (canvas.js, colourOf).
int pageColour(const Color& colour);

class WebCanvas final : public Canvas {
public:
    void clip(const PixelRect& place) override;
    void unclip() override;
    void fillRect(const PixelRect& rect, const Color& colour) override;
    void drawPicture(const Picture& picture, const PixelRect& rect) override;
    void drawText(const std::string& text, const PixelRect& box, const TextStyle& style) override;
    void drawLine(const PixelPoint& from, const PixelPoint& to, const Color& colour) override;

    // The page keeps each picture once, however many controls show it; its number there.
    int pictureIndex(const Picture& picture);

private:
    // Each control holds a copy of its picture: the copies are known by their place, and a place
    // not seen before by the pixels it holds.
    std::unordered_map<const Picture*, int> m_known;
    std::vector<Picture> m_kept; // by their number in the page
};

} // namespace form::web
