/*
 * Draws the shape as two nested fills in pixel coordinates, black over the whole box and then the
 * fill colour inset by one pixel on each side.
 */
#include "shape.h"

#include "units.h"

#include <QPainter>

namespace form {

Shape::Shape(Form& form, ShapeSpec spec)
    : DrawnControl(form, std::move(spec.name), true)
    , m_box{spec.left, spec.top, spec.width, spec.height}
    , m_fill(spec.fill) {}

QRect Shape::pixelBounds() const {
    return toPixels(m_box);
}

void Shape::paint(QPainter& painter) const {
    const QRect bounds = pixelBounds();
    painter.fillRect(bounds, Qt::black);
    painter.fillRect(bounds.adjusted(1, 1, -1, -1), m_fill);
}

} // namespace form
