#include "shape.h"

#include "units.h"

#include <QPainter>

namespace form {

Shape::Shape(Form& form, ShapeSpec spec)
    : DrawnControl(form, std::move(spec.name), true)
    , m_left(spec.left)
    , m_top(spec.top)
    , m_width(spec.width)
    , m_height(spec.height)
    , m_fill(spec.fill) {}

QRect Shape::pixelBounds() const {
    return toPixels(m_left, m_top, m_width, m_height);
}

void Shape::paint(QPainter& painter) const {
    const QRect bounds = pixelBounds();
    painter.fillRect(bounds, Qt::black);
    painter.fillRect(bounds.adjusted(1, 1, -1, -1), m_fill);
}

} // namespace form
