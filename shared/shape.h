// A rectangle with a one-pixel black border, filled solid.
#pragma once

#include "drawn_control.h"
#include "units.h"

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
    TwipsRect m_box;
    QColor m_fill;
};

} // namespace form
