// A window grabbed on a high-DPI screen, and how its sprites and lines show in device pixels.
#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include <optional>

// Device pixels to a logical pixel each way: the scale tests run with QT_SCALE_FACTOR=2.
inline constexpr int scale = 2;

// The window as drawn at `scale` device pixels to a logical pixel, in a format that compares
// pixel by pixel.
inline void grabScaled(QWidget& window, QImage& shot) {
    QCOMPARE(window.devicePixelRatioF(), double(scale));
    const QPixmap grabbed = window.grab();
    QCOMPARE(grabbed.devicePixelRatio(), double(scale));
    shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

// Nothing when each pixel of the sprite shows as a block of scale × scale device pixels of its
// colour, the block of sprite pixel (0, 0) at the device pixel `at`; else the first that does not.
inline QString scaledMismatch(const QImage& shot, const QImage& sprite, QPoint at) {
    if (!shot.rect().contains(QRect(at, sprite.size() * scale)))
        return QStringLiteral("outside the window");
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x) {
            const QRgb colour = sprite.pixel(x, y);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const QPoint device = at + QPoint(x * scale + dx, y * scale + dy);
                    if (shot.pixel(device) != colour)
                        return QStringLiteral("sprite pixel %1,%2 is %3, device pixel %4,%5 is %6")
                            .arg(x)
                            .arg(y)
                            .arg(colour, 8, 16)
                            .arg(device.x())
                            .arg(device.y())
                            .arg(shot.pixel(device), 8, 16);
                }
            }
        }
    }
    return {};
}

// Where within the area the sprite shows scaled, if it does anywhere.
inline std::optional<QPoint> findScaled(const QImage& shot, const QImage& sprite,
                                        const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (scaledMismatch(shot, sprite, {x, y}).isEmpty())
                return QPoint(x, y);
    return std::nullopt;
}

// A one-pixel black line through the logical pixel `onLine` covers the device pixels of its one
// logical pixel, no more and no less, along its length too; `across` is one logical pixel across
// the line.
inline void verifyLineIsOneScaledPixelWide(const QImage& shot, QPoint onLine, QPoint across) {
    constexpr QRgb black = 0xFF000000;
    const QPoint along(across.y(), across.x());
    // The black device pixels across the line, counted from the first of its logical pixel.
    const auto blackAcross = [&](QPoint device) {
        QList<int> steps;
        for (int step = -scale; step < 2 * scale; ++step)
            if (shot.pixel(device + across * step) == black)
                steps.append(step);
        return steps;
    };
    QList<int> expected;
    for (int step = 0; step < scale; ++step)
        expected.append(step);
    for (int row = 0; row < scale; ++row)
        QCOMPARE(blackAcross(onLine * scale + along * row), expected);
}
