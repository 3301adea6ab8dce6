/*
 * Passes each drawing call of the run time on to the page's formFace as plain numbers and text
 * pointers. Colours are packed by pageColour on the way. A picture goes through pictureIndex,
 * which hands its pixels to the page before the first draw that names them; later draws send just
 * its number and a rectangle.
 */
#include "web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace form::web {

namespace {

// clang-format off
EM_JS(void, pageAddPicture, (int index, int width, int height, const unsigned char* rgba), {
    formFace.addPicture(index, width, height, HEAPU8.subarray(rgba, rgba + width * height * 4));
});
EM_JS(void, pageClip, (int x, int y, int width, int height), {
    formFace.clip(x, y, width, height);
});
EM_JS(void, pageUnclip, (), { formFace.unclip(); });
EM_JS(void, pageFillRect, (int x, int y, int width, int height, int colour), {
    formFace.fillRect(x, y, width, height, formFace.colourOf(colour));
});
EM_JS(void, pageDrawPicture, (int index, int x, int y, int width, int height), {
    formFace.drawPicture(index, x, y, width, height);
});
EM_JS(void, pageDrawText, (const char* text, int x, int y, int width, int height, int pixelSize,
                           int alignment, int colour), {
    formFace.drawText(UTF8ToString(text), x, y, width, height, pixelSize, alignment,
                      formFace.colourOf(colour));
});
EM_JS(void, pageDrawLine, (int x1, int y1, int x2, int y2, int colour), {
    formFace.drawLine(x1, y1, x2, y2, formFace.colourOf(colour));
});
// clang-format on

} // namespace

// Red 255, green 128 and blue 0 give 0xFF8000.
int pageColour(const Color& colour) {
    return colour.red << 16 | colour.green << 8 | colour.blue;
}

void WebCanvas::clip(const PixelRect& place) {
    pageClip(place.x, place.y, place.width, place.height);
}

void WebCanvas::unclip() {
    pageUnclip();
}

void WebCanvas::fillRect(const PixelRect& rect, const Color& colour) {
    pageFillRect(rect.x, rect.y, rect.width, rect.height, pageColour(colour));
}

void WebCanvas::drawPicture(const Picture& picture, const PixelRect& rect) {
    pageDrawPicture(pictureIndex(picture), rect.x, rect.y, rect.width, rect.height);
}

void WebCanvas::drawText(const std::string& text, const PixelRect& box, const TextStyle& style) {
    pageDrawText(text.c_str(), box.x, box.y, box.width, box.height, style.pixelSize,
                 static_cast<int>(style.alignment), pageColour(style.colour));
}

void WebCanvas::drawLine(const PixelPoint& from, const PixelPoint& to, const Color& colour) {
    pageDrawLine(from.x, from.y, to.x, to.y, pageColour(colour));
}

// A known address is answered without a look at the pixels, so a picture must keep its place and
// content while this canvas draws it.
int WebCanvas::pictureIndex(const Picture& picture) {
    if (const auto known = m_known.find(&picture); known != m_known.end())
        return known->second;
    // The width must match too: 2 by 6 and 3 by 4 both hold 12 pixels.
    const auto same = std::find_if(m_kept.begin(), m_kept.end(), [&](const Picture& kept) {
        return kept.width == picture.width && kept.pixels == picture.pixels;
    });
    // Taken before push_back, which can invalidate the iterator. With three pictures kept, a new
    // one gets 3, its place in m_kept after the push.
    const int index = static_cast<int>(same - m_kept.begin());
    if (same == m_kept.end()) {
        m_kept.push_back(picture);
        std::vector<unsigned char> rgba;
        rgba.reserve(picture.pixels.size() * 4);
        for (const Color& pixel : picture.pixels)
            rgba.insert(rgba.end(), {pixel.red, pixel.green, pixel.blue, 0xFF});
        // The page gets a view of rgba, not a copy, and the vector ends with this block: the view
        // holds only during the call.
        pageAddPicture(index, picture.width, picture.height, rgba.data());
    }
    m_known.emplace(&picture, index);
    return index;
}

} // namespace form::web
