// A straight line, solid, black and one pixel wide.
#pragma once

#include "drawn_control.h"

#include <string_view>

namespace form {

// Both ends are in twips and may come in either order, since pixelBounds() takes the smaller
// coordinate and the absolute difference.
struct LineSpec {
    std::string_view name{};
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class Line final : public DrawnControl {
public:
    Line(Form& form, LineSpec spec);

    float X1() const { return m_x1; }
    float Y1() const { return m_y1; }
    float X2() const { return m_x2; }
    float Y2() const { return m_y2; }

    // Ends at 0 and 150 twips are pixels 0 and 10, giving a width of 12.
    PixelRect pixelBounds() const override;
    void accept(DrawnControlVisitor& visitor) const override { visitor.visit(*this); }

private:
    float m_x1, m_y1, m_x2, m_y2;
};

} // namespace form
