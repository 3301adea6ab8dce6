// What the desktop's face makes of the core's values to draw them.
#include "conversions.h"
#include "tests/gradient_picture.h"

#include <QImage>
#include <QTest>

class TestConversions final : public QObject {
    Q_OBJECT

private slots:
    // The image that the face draws a picture from holds the picture's colours, pixel for pixel.
    void theFacesImageOfAPictureHoldsItsColours() {
        const form::Picture picture = gradientPicture(3, 2);
        const QImage image = form::qt::imageOf(picture);
        QCOMPARE(image.size(), QSize(picture.width, picture.height));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const form::Color& colour = picture.at(x, y);
                QCOMPARE(image.pixel(x, y), qRgb(colour.red, colour.green, colour.blue));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
