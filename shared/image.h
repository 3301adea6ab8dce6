// A picture shown unscaled at its place, one picture pixel on one screen pixel.
#pragma once

#include "drawn_control.h"
#include "units.h"

#include <QImage>

namespace form {

struct ImageSpec {
    QString name{};
    float left = 0, top = 0, width = 0, height = 0;
    QImage picture{};
    bool visible = true;
    QString description{}; // what assistive technology says of the picture
};

class Image final : public DrawnControl {
public:
    Image(Form& form, ImageSpec spec);

    float Left() const { return m_box.left; }
    void setLeft(double left);
    float Top() const { return m_box.top; }
    float Width() const { return m_box.width; }
    float Height() const { return m_box.height; }

    QRect pixelBounds() const override;
    void paint(QPainter& painter) const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    QString accessibleName() const override { return m_description; }

private:
    TwipsRect m_box;
    QImage m_picture;
    QString m_description;
};

} // namespace form
