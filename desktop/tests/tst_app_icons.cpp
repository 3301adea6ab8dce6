// The icons built into the programs: every size the window carries, each the drawing of the PNG
// icon of its size; and the largest PNG icon a sharp copy of the sprite, its outer background
// transparent.
#include "app_icons.h"
#include "conversions.h"
#include "icon_set.h"
#include "sprites.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QTest>

#include <algorithm>

namespace {

constexpr QRgb spriteBackground = qRgb(0xC0, 0xC0, 0xC0);
constexpr int largest = 256;

QImage imageOf(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The PNG icon that the build draws, as installed for the desktop's icon theme.
QImage pngOf(const QString& appId, int size) {
    return QImage(QStringLiteral(ICON_DIR "/") + icons::pngPath(appId, size));
}

// Whether every pixel of the area has the colour given.
bool isFilled(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

} // namespace

class TestAppIcons : public QObject {
    Q_OBJECT

private slots:
    void everySize_data() {
        QTest::addColumn<QString>("appId");
        QTest::newRow("Ovalo") << icons::ovaloId.toString();
        QTest::newRow("Sprintaro") << icons::sprintaroId.toString();
    }

    void everySize() {
        QFETCH(QString, appId);
        const QIcon icon = icons::applicationIcon(appId);
        QVERIFY(!icon.isNull());
        QList<QSize> expected;
        for (int size : icons::sizes) {
            if (size <= icons::largestWindowIcon)
                expected += QSize(size, size);
        }
        QList<QSize> available = icon.availableSizes();
        std::sort(available.begin(), available.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(available, expected);
        for (const QSize& size : std::as_const(expected)) {
            const QImage image = imageOf(icon, size.width());
            QCOMPARE(image.size(), size);
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size.width() - 1, size.height() - 1)), 0);
            QCOMPARE(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
            // Premultiplied on both sides: the edges scaled smoothly are partly transparent.
            const QImage png = pngOf(appId, size.width());
            QVERIFY(!png.isNull());
            QCOMPARE(
                icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }

    void unknownIdHasNoIcon() {
        QVERIFY(icons::applicationIcon(u"de.rennspiele.Unbekannt").isNull());
        QVERIFY(icons::applicationIcon(u"").isNull());
    }

    // At 256 pixels the car is enlarged three times (198 × 81) and the flag five times
    // (250 × 210), each centred. Every sprite pixel is a block of one colour: its own, or for the
    // background transparent outside the drawing and the sprite's grey where the drawing encloses
    // it (the car's windows).
    void largestIsTheSpriteEnlarged_data() {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<QImage>("sprite");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QPoint>("enclosed");
        QTest::addColumn<int>("enclosedPixels");
        // The car's two windows hold 85 + 104 background pixels; (20, 3) lies in the rear one.
        // The flag encloses no background.
        QTest::newRow("Ovalo") << icons::ovaloId.toString() << form::qt::imageOf(sprites::car(1))
                               << 3 << QPoint(20, 3) << 189;
        QTest::newRow("Sprintaro")
            << icons::sprintaroId.toString() << form::qt::imageOf(sprites::flag()) << 5
            << QPoint(-1, -1) << 0;
    }

    void largestIsTheSpriteEnlarged() {
        QFETCH(QString, appId);
        QFETCH(QImage, sprite);
        QFETCH(int, factor);
        QFETCH(QPoint, enclosed);
        QFETCH(int, enclosedPixels);
        const QImage image = pngOf(appId, largest).convertToFormat(QImage::Format_ARGB32);
        const QRect drawing((largest - sprite.width() * factor) / 2,
                            (largest - sprite.height() * factor) / 2, sprite.width() * factor,
                            sprite.height() * factor);
        int transparentOutside = 0, greyInside = 0;
        for (int y = 0; y < sprite.height(); ++y) {
            for (int x = 0; x < sprite.width(); ++x) {
                const QRect block(drawing.topLeft() + QPoint(x, y) * factor, QSize(factor, factor));
                const QRgb colour = sprite.pixel(x, y);
                const QRgb shown = image.pixel(block.topLeft());
                QVERIFY2(
                    isFilled(image, block, shown),
                    qPrintable(QStringLiteral("sprite pixel (%1, %2) is not one block of colour")
                                   .arg(x)
                                   .arg(y)));
                if (colour != spriteBackground) {
                    QCOMPARE(shown, colour);
                } else if (shown == spriteBackground) {
                    ++greyInside;
                } else {
                    QCOMPARE(shown, QRgb(0));
                    ++transparentOutside;
                }
            }
        }
        QVERIFY(transparentOutside > 0);
        // Every background pixel on the sprite's border lies outside the drawing.
        for (int x = 0; x < sprite.width(); ++x) {
            for (int y : {0, sprite.height() - 1}) {
                if (sprite.pixel(x, y) == spriteBackground)
                    QCOMPARE(image.pixel(drawing.topLeft() + QPoint(x, y) * factor), QRgb(0));
            }
        }
        if (enclosed.x() >= 0) {
            QCOMPARE(sprite.pixel(enclosed), spriteBackground);
            QCOMPARE(image.pixel(drawing.topLeft() + enclosed * factor), spriteBackground);
        }
        QCOMPARE(greyInside, enclosedPixels);
        // Nothing is drawn around the sprite.
        for (int y = 0; y < largest; ++y)
            for (int x = 0; x < largest; ++x)
                if (!drawing.contains(x, y))
                    QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }
};

QTEST_MAIN(TestAppIcons)
#include "tst_app_icons.moc"
