// Pictures of one colour, for controls and files whose every pixel is known.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

inline QImage solidPicture(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}
