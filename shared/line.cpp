#include "line.h"

#include "units.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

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
    // One pixel scaled by a whole factor: a pen of fractional width would give lines of one or two
    // device pixels by chance of position.
    QPen pen(Qt::black, std::max(1.0, std::round(painter.device()->devicePixelRatioF())));
    pen.setCosmetic(true);
    painter.setPen(pen);
    // Through the centres of the end pixels, so that a pen of whole device pixels covers the device
    // pixels of the line's own logical pixels, as a sprite's pixel does, and not half of each
    // neighbour.
    const QPointF centre(0.5, 0.5);
    painter.drawLine(QPointF(toPixels(m_x1), toPixels(m_y1)) + centre,
                     QPointF(toPixels(m_x2), toPixels(m_y2)) + centre);
}

} // namespace form
