// The five sprites, each checked pixel for pixel against its reference picture in
// tests/references, and what the drawings hold in common.
#include "conversions.h"
#include "sprites.h"

#include <QColor>
#include <QHash>
#include <QRect>
#include <QTest>

#include <vector>

using form::qt::imageOf;

namespace {

// qRgb() sets alpha to 0xFF, and QImage::pixel() does the same for an RGB32 image, so these
// constants compare directly with the pixels read below.
constexpr QRgb background = qRgb(0xC0, 0xC0, 0xC0);
constexpr QRgb black = qRgb(0x00, 0x00, 0x00);
constexpr QRgb grey = qRgb(0x80, 0x80, 0x80);
constexpr QRgb yellow = qRgb(0xFF, 0xFF, 0x00);
constexpr QRgb white = qRgb(0xFF, 0xFF, 0xFF);

// The expected body colours are written out again here instead of being taken from the sprites, so
// a changed colour in the drawing code shows up as a failure. The default case serves car 4.
QRgb bodyColour(int carNumber) {
    switch (carNumber) {
    case 1:
        return qRgb(0xFF, 0x00, 0x00);
    case 2:
        return qRgb(0x00, 0x80, 0x00);
    case 3:
        return qRgb(0x00, 0x80, 0xFF);
    default:
        return qRgb(0xFF, 0x80, 0x40);
    }
}

// The picture that a sprite must be, made once from the drawing and checked by eye.
QImage referencePicture(const QString& name) {
    // SPRITE_REFERENCES has to be defined as a string literal, since it is joined to the file name
    // by literal concatenation. A file that cannot be read gives a null image, which stays null
    // through the conversion and is reported by the test that uses it.
    return QImage(QStringLiteral(SPRITE_REFERENCES "/%1.png").arg(name))
        .convertToFormat(QImage::Format_RGB32);
}

// Only colours that occur get an entry, so comparing the whole hash with an expected one also
// fails on a single pixel of an unexpected colour.
QHash<QRgb, int> colourCounts(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return counts;
}

// Bounding boxes of the 4-connected areas of one colour.
std::vector<QRect> areasOf(const QImage& image, QRgb colour) {
    std::vector<QRect> areas;
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()));
    const auto index = [&](QPoint p) {
        return static_cast<std::size_t>(p.y() * image.width() + p.x());
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour || seen[index({x, y})])
                continue;
            QRect box(x, y, 1, 1);
            std::vector<QPoint> pending{{x, y}};
            // Pixels are marked when they are pushed, not when they are popped, so none enters the
            // stack twice.
            seen[index({x, y})] = true;
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                // The box grows by one pixel's square at a time. The flag's first check is met at
                // (21, 1), and its box ends as 5 wide and 6 high with its corner at (20, 1), left
                // of that first pixel.
                box |= QRect(p, QSize(1, 1));
                for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    // The bounds test has to come first: for x = -1, index() would name the last
                    // pixel of the row above, or a position before the start of the vector.
                    if (image.rect().contains(q) && !seen[index(q)] && image.pixel(q) == colour) {
                        seen[index(q)] = true;
                        pending.push_back(q);
                    }
                }
            }
            areas.push_back(box);
        }
    }
    return areas;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending. The column names must match the names given
// to QFETCH.
class TestSprites final : public QObject {
    Q_OBJECT

private slots:
    // Each sprite is its reference picture, every pixel in its place and colour.
    void everySpriteIsItsReferencePicture_data() {
        QTest::addColumn<QImage>("sprite");
        QTest::addColumn<QImage>("reference");
        for (int carNumber = sprites::firstCarNumber; carNumber <= sprites::lastCarNumber;
             ++carNumber)
            QTest::addRow("car %d", carNumber)
                << imageOf(sprites::car(carNumber))
                << referencePicture(QStringLiteral("car%1").arg(carNumber));
        QTest::newRow("flag") << imageOf(sprites::flag()) << referencePicture("flag");
    }
    void everySpriteIsItsReferencePicture() {
        QFETCH(QImage, sprite);
        QFETCH(QImage, reference);
        QVERIFY2(!reference.isNull(), "the reference picture cannot be read");
        // The loops below run over the sprite's size and read both images, so the sizes have to
        // agree first; a failed QCOMPARE leaves the function.
        QCOMPARE(sprite.size(), reference.size());
        for (int y = 0; y < sprite.height(); ++y) {
            for (int x = 0; x < sprite.width(); ++x) {
                // QFAIL returns at once, so the message names the first difference in reading
                // order, with the sprite's colour before the reference's.
                if (sprite.pixel(x, y) != reference.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("at %1, %2: %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(QColor(sprite.pixel(x, y)).name(),
                                              QColor(reference.pixel(x, y)).name())));
            }
        }
    }

    // Each sprite fills its Image control exactly, one pixel a screen pixel.
    void everySpriteHasTheSizeOfItsImageControl_data() {
        // The sizes are plain numbers, not carWidth or flagHeight, so that a change to those
        // constants fails here.
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        for (int carNumber = sprites::firstCarNumber; carNumber <= sprites::lastCarNumber;
             ++carNumber)
            QTest::addRow("car %d", carNumber) << imageOf(sprites::car(carNumber)) << QSize(66, 27);
        QTest::newRow("flag") << imageOf(sprites::flag()) << QSize(50, 42);
    }
    void everySpriteHasTheSizeOfItsImageControl() {
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.format(), QImage::Format_RGB32);
    }

    // Only cars 1 to 4 exist.
    void carNumbersOutsideOneToFourGiveNoPicture_data() {
        QTest::addColumn<int>("carNumber");
        // 0 and 5 lie directly outside the valid range, where an off-by-one in the range check
        // would show.
        QTest::newRow("0") << 0;
        QTest::newRow("5") << 5;
        QTest::newRow("-1") << -1;
    }
    void carNumbersOutsideOneToFourGiveNoPicture() {
        QFETCH(int, carNumber);
        QVERIFY(sprites::car(carNumber).isNull());
    }

    // Every car is drawn in exactly five colours, its own body colour among them.
    void everyCarHasItsNumberOfPixelsOfEachColour_data() {
        QTest::addColumn<int>("carNumber");
        for (int carNumber = sprites::firstCarNumber; carNumber <= sprites::lastCarNumber;
             ++carNumber)
            QTest::addRow("car %d", carNumber) << carNumber;
    }
    void everyCarHasItsNumberOfPixelsOfEachColour() {
        QFETCH(int, carNumber);
        // The counts add up to 1782, which is 66 * 27, so they account for every pixel of the car.
        const QHash<QRgb, int> expected{{background, 826},
                                        {bodyColour(carNumber), 785},
                                        {black, 112},
                                        {grey, 45},
                                        {yellow, 14}};
        QCOMPARE(colourCounts(imageOf(sprites::car(carNumber))), expected);
    }

    // The flag is drawn in background, black and white only.
    void theFlagHasItsNumberOfPixelsOfEachColour() {
        // 1216 + 566 + 318 = 2100 = 50 * 42, the whole flag.
        const QHash<QRgb, int> expected{{background, 1216}, {black, 566}, {white, 318}};
        QCOMPARE(colourCounts(imageOf(sprites::flag())), expected);
    }

    // The four cars share one drawing: wherever one car is not body coloured, the other car has
    // the same pixel, and their body pixels lie in the same places.
    void twoCarsDifferOnlyInTheirBodyPixels_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // Each pair is taken once with the smaller number first, which makes six rows; for car 4
        // the inner loop adds none.
        for (int first = sprites::firstCarNumber; first <= sprites::lastCarNumber; ++first)
            for (int second = first + 1; second <= sprites::lastCarNumber; ++second)
                QTest::addRow("cars %d and %d", first, second) << first << second;
    }
    void twoCarsDifferOnlyInTheirBodyPixels() {
        QFETCH(int, first);
        QFETCH(int, second);
        const QImage a = imageOf(sprites::car(first));
        const QImage b = imageOf(sprites::car(second));
        QCOMPARE(a.size(), b.size());
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                // Each image is compared with its own car's colour, so the two flags say where 'B'
                // was painted regardless of what it stands for.
                const bool bodyInA = a.pixel(x, y) == bodyColour(first);
                const bool bodyInB = b.pixel(x, y) == bodyColour(second);
                QVERIFY2(bodyInA == bodyInB, qPrintable(QString("at %1, %2").arg(x).arg(y)));
                // Body pixels are meant to differ between the cars, so equality is asked only of
                // the rest. The check above has already shown that the second car has no body
                // colour here either.
                if (!bodyInA)
                    QVERIFY2(a.pixel(x, y) == b.pixel(x, y),
                             qPrintable(QString("at %1, %2").arg(x).arg(y)));
            }
        }
    }

    // A black outline runs round the cloth: no white check touches the background or the edge.
    void theClothHasABlackOutline() {
        const QImage flag = imageOf(sprites::flag());
        for (int y = 0; y < flag.height(); ++y) {
            for (int x = 0; x < flag.width(); ++x) {
                if (flag.pixel(x, y) != white)
                    continue;
                // Only the four direct neighbours count; background that meets a white pixel
                // diagonally is allowed.
                for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = QPoint(x, y) + step;
                    // A white pixel on the border has a neighbour outside the image, so contains()
                    // fails the test there and also keeps pixel() from being called with that
                    // position.
                    QVERIFY2(flag.rect().contains(next) && flag.pixel(next) != background,
                             qPrintable(QString("white at %1, %2").arg(x).arg(y)));
                }
            }
        }
    }

    // The white checks are separate patches of 2 to 6 pixels each way.
    void theWhiteChecksMeasureTwoToSixPixels() {
        const auto checks = areasOf(imageOf(sprites::flag()), white);
        // Without a minimum number the loop below would pass on a flag with no white at all.
        QVERIFY(checks.size() >= 10);
        for (const QRect& check : checks) {
            const QString where = QString("check at %1, %2").arg(check.x()).arg(check.y());
            QVERIFY2(check.width() >= 2 && check.width() <= 6, qPrintable(where));
            QVERIFY2(check.height() >= 2 && check.height() <= 6, qPrintable(where));
        }
    }
};

// QImage and QColor work without a GUI application, so the test runs under a QCoreApplication and
// needs no display.
QTEST_GUILESS_MAIN(TestSprites)
#include "tst_sprites.moc"
