// A picture shown unscaled at its place, one picture pixel on one screen pixel.
#pragma once

#include "drawn_control.h"
#include "picture.h"

#include <string_view>

namespace form {

struct ImageSpec {
    std::string_view name{};
    float left = 0, top = 0, width = 0, height = 0;
    Picture picture{};
    bool visible = true;
    std::string_view description{}; // what assistive technology says of the picture
};

class Image final : public DrawnControl {
public:
    Image(Form& form, ImageSpec spec);

    float Left() const { return m_box.left; }
    void setLeft(double left);
    float Top() const { return m_box.top; }
    float Width() const { return m_box.width; }
    float Height() const { return m_box.height; }
    const Picture& picture() const { return m_picture; }

    PixelRect pixelBounds() const override { return toPixels(m_box); }
    void accept(DrawnControlVisitor& visitor) const override { visitor.visit(*this); }
    AccessibleRole accessibleRole() const override { return AccessibleRole::Graphic; }
    std::string accessibleName() const override { return m_description; }

private:
    TwipsRect m_box;
    Picture m_picture;
    std::string m_description;
};

} // namespace form
