#include "image.h"

#include "numbers.h"
#include "units.h"

#include <QPainter>

namespace form {

Image::Image(Form& form, ImageSpec spec)
    : DrawnControl(form, std::move(spec.name), spec.visible)
    , m_box{spec.left, spec.top, spec.width, spec.height}
    , m_picture(std::move(spec.picture))
    , m_description(std::move(spec.description)) {}

void Image::setLeft(double left) {
    const float stored = roundToSingle(left);
    if (stored != m_box.left)
        change([&] { m_box.left = stored; });
}

QRect Image::pixelBounds() const {
    return toPixels(m_box);
}

void Image::paint(QPainter& painter) const {
    // The picture is never stretched; what does not fit the control is cut off.
    const QRect bounds = pixelBounds();
    painter.drawImage(bounds.topLeft(), m_picture,
                      QRect(QPoint(0, 0), bounds.size()).intersected(m_picture.rect()));
}

} // namespace form
