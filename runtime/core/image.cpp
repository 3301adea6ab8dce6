/*
 * Holds a picture's place and reports a change only when its left edge moves.
 */
#include "image.h"

#include "numbers.h"

namespace form {

Image::Image(Form& form, ImageSpec spec)
    : DrawnControl(form, std::string(spec.name), spec.visible)
    , m_box{spec.left, spec.top, spec.width, spec.height}
    , m_picture(std::move(spec.picture))
    , m_description(spec.description) {}

void Image::setLeft(double left) {
    // Rounded before comparing, since a double such as 0.1 never equals its stored single.
    const float stored = roundToSingle(left);
    if (stored != m_box.left)
        change([&] { m_box.left = stored; });
}

} // namespace form
