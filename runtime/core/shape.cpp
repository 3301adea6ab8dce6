/*
 * Builds a shape from its spec, copying the name into a string.
 */
#include "shape.h"

namespace form {

Shape::Shape(Form& form, ShapeSpec spec)
    : DrawnControl(form, std::string(spec.name), true)
    , m_box{spec.left, spec.top, spec.width, spec.height}
    , m_fill(spec.fill) {}

} // namespace form
