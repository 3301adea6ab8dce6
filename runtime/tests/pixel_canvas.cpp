/*
 * Turns a window's drawing calls into pixels of one QImage that a test can read back. Only a fill
 * enlarges the image; pictures, lines and text show just where it already reaches. Fills, pictures
 * and lines go pixel by pixel through set(), which applies the clip, while text goes through a
 * QPainter that must be given the clip separately.
 */
#include "tests/pixel_canvas.h"

#include "picture.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

QColor toQColor(const form::Color& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QRect toQRect(const form::PixelRect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

void PixelCanvas::clip(const form::PixelRect& place) {
    m_clip = place;
}

void PixelCanvas::fillRect(const form::PixelRect& rect, const form::Color& colour) {
    // Must come before the loop, since set() drops pixels outside the image. The growth ignores
    // the clip.
    cover(rect);
    for (int y = rect.y; y < rect.bottom(); ++y)
        for (int x = rect.x; x < rect.right(); ++x)
            set(x, y, colour);
}

void PixelCanvas::drawPicture(const form::Picture& picture, const form::PixelRect& rect) {
    // Crops, never scales: a picture 32 wide in a rectangle 20 wide shows its left 20 columns.
    const int width = std::min(rect.width, picture.width);
    const int height = std::min(rect.height, picture.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            set(rect.x + x, rect.y + y, picture.at(x, y));
}

void PixelCanvas::drawText(const std::string& text, const form::PixelRect& box,
                           const form::TextStyle& style) {
    // Indexed by the alignment's numeric value, so the order must match that enumeration.
    static constexpr Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    QPainter painter(&m_image);
    QRect place = toQRect(box);
    // Text too long for its box is cut at the box's edge, or at the clip's where that is tighter.
    if (m_clip)
        place &= toQRect(*m_clip);
    painter.setClipRect(place);
    QFont font;
    font.setPixelSize(style.pixelSize);
    painter.setFont(font);
    painter.setPen(toQColor(style.colour));
    painter.drawText(toQRect(box),
                     int(Qt::AlignTop | across[int(style.alignment)]) | Qt::TextSingleLine,
                     QString::fromStdString(text));
}

void PixelCanvas::drawLine(const form::PixelPoint& from, const form::PixelPoint& to,
                           const form::Color& colour) {
    // Bresenham's line: every pixel from one end to the other, each column or row once.
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1, stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    for (form::PixelPoint at = from;;) {
        set(at.x, at.y, colour);
        if (at == to)
            return;
        if (2 * error >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (2 * error <= dx) {
            error += dx;
            at.y += stepY;
        }
    }
}

void PixelCanvas::set(int x, int y, const form::Color& colour) {
    // The far edges are exclusive: a clip at x 10, 5 wide, lets 10 to 14 through.
    const bool inClip = !m_clip || (x >= m_clip->x && x < m_clip->right() && y >= m_clip->y &&
                                    y < m_clip->bottom());
    if (inClip && m_image.rect().contains(x, y))
        m_image.setPixelColor(x, y, toQColor(colour));
}

void PixelCanvas::cover(const form::PixelRect& place) {
    // Never shrinks either side.
    const QSize size(std::max(m_image.width(), place.right()),
                     std::max(m_image.height(), place.bottom()));
    if (size == m_image.size())
        return;
    QImage grown(size, QImage::Format_ARGB32);
    // A new QImage's pixels are uninitialised.
    grown.fill(Qt::transparent);
    QPainter(&grown).drawImage(0, 0, m_image);
    m_image = grown;
}
