// A rectangle with a one-pixel black border, filled solid.
#pragma once

#include "drawn_control.h"

#include <QColor>

namespace form {

struct ShapeSpec {
    QString name{};
    float left = 0, top = 0, width = 0, height = 0;
    QColor fill = Qt::black;
};

class Shape final : public DrawnControl {
public:
    Shape(Form& form, ShapeSpec spec);

    QRect pixelBounds() const override;
    void paint(QPainter& painter) const override;

private:
    float m_left, m_top, m_width, m_height;
    QColor m_fill;
};

} // namespace form
