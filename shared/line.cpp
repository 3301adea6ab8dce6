#include "line.h"

#include "units.h"

#include <QPainter>

namespace form {

Line::Line(Form& form, LineSpec spec)
    : DrawnControl(form, std::move(spec.name), true)
    , m_x1(spec.x1)
    , m_y1(spec.y1)
    , m_x2(spec.x2)
    , m_y2(spec.y2) {}

QRect Line::pixelBounds() const {
    const QPoint first(toPixels(m_x1), toPixels(m_y1));
    const QPoint second(toPixels(m_x2), toPixels(m_y2));
    return QRect(first, second).normalized().adjusted(0, 0, 1, 1);
}

void Line::paint(QPainter& painter) const {
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPoint(toPixels(m_x1), toPixels(m_y1)),
                     QPoint(toPixels(m_x2), toPixels(m_y2)));
}

} // namespace form
