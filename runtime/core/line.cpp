#include "line.h"

#include <algorithm>
#include <cstdlib>

namespace form {

Line::Line(Form& form, LineSpec spec)
    : DrawnControl(form, std::string(spec.name), true)
    , m_x1(spec.x1)
    , m_y1(spec.y1)
    , m_x2(spec.x2)
    , m_y2(spec.y2) {}

PixelRect Line::pixelBounds() const {
    // The pixels of both ends and every one between, and a pixel's margin to the right and below
    // for a pen that a platform centres between pixels.
    const int x1 = toPixels(m_x1), y1 = toPixels(m_y1), x2 = toPixels(m_x2), y2 = toPixels(m_y2);
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 2, std::abs(y2 - y1) + 2};
}

} // namespace form
