// A rectangle with a one-pixel black border, filled solid.
#pragma once

#include "drawn_control.h"

#include <string_view>

namespace form {

struct ShapeSpec {
    std::string_view name{};
    float left = 0, top = 0, width = 0, height = 0;
    Color fill = black;
};

class Shape final : public DrawnControl {
public:
    Shape(Form& form, ShapeSpec spec);

    const Color& fill() const { return m_fill; }

    // Each edge is rounded, not the width: left 20 and width 50 twips give edges at pixels 1 and
    // 5, so width 4, though 50 twips alone round to 3.
    PixelRect pixelBounds() const override { return toPixels(m_box); }
    void accept(DrawnControlVisitor& visitor) const override { visitor.visit(*this); }

private:
    TwipsRect m_box;
    Color m_fill;
};

} // namespace form
