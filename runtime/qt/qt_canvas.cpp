#include "qt_canvas.h"

#include "conversions.h"
#include "form_window.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace form::qt {

namespace {

Qt::Alignment alignmentOf(Alignment alignment) {
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

void QtCanvas::clip(const PixelRect& place) {
    // Within what Qt itself asked to paint.
    m_painter.save();
    m_painter.setClipRect(toQRect(place), Qt::IntersectClip);
}

void QtCanvas::unclip() {
    m_painter.restore();
}

void QtCanvas::fillRect(const PixelRect& rect, const Color& colour) {
    m_painter.fillRect(toQRect(rect), toQColor(colour));
}

void QtCanvas::drawPicture(const Picture& picture, const PixelRect& rect) {
    m_painter.drawImage(QPoint(rect.x, rect.y), m_window.imageOf(picture),
                        QRect(0, 0, rect.width, rect.height));
}

void QtCanvas::drawText(const std::string& text, const PixelRect& box, const TextStyle& style) {
    m_painter.setFont(m_window.fontOf(style.pixelSize));
    m_painter.setPen(toQColor(style.colour));
    m_painter.drawText(
        toQRect(box),
        static_cast<int>(alignmentOf(style.alignment) | Qt::AlignTop | Qt::TextSingleLine),
        toQString(text));
}

void QtCanvas::drawLine(const PixelPoint& from, const PixelPoint& to, const Color& colour) {
    // One pixel scaled by a whole factor: a pen of fractional width would give lines of one or
    // two device pixels by chance of position.
    QPen pen(toQColor(colour), std::max(1.0, std::round(m_painter.device()->devicePixelRatioF())));
    pen.setCosmetic(true);
    m_painter.setPen(pen);
    // Through the centres of the end pixels, so that a pen of whole device pixels covers the
    // device pixels of the line's own logical pixels, as a sprite's pixel does, and not half of
    // each neighbour.
    const QPointF centre(0.5, 0.5);
    m_painter.drawLine(QPointF(from.x, from.y) + centre, QPointF(to.x, to.y) + centre);
}

} // namespace form::qt
