// The five sprites and their BMP files, checked pixel by pixel against the pictures the games show.
#include "bmp_file.h"
#include "conversions.h"
#include "sprites.h"
#include "tests/solid_picture.h"

#include <QHash>
#include <QRect>
#include <QTest>
#include <QtEndian>

#include <utility>
#include <vector>

using form::qt::imageOf;

namespace {

constexpr QRgb background = qRgb(0xC0, 0xC0, 0xC0);
constexpr QRgb black = qRgb(0x00, 0x00, 0x00);
constexpr QRgb grey = qRgb(0x80, 0x80, 0x80);
constexpr QRgb yellow = qRgb(0xFF, 0xFF, 0x00);
constexpr QRgb white = qRgb(0xFF, 0xFF, 0xFF);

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

QHash<QRgb, int> colourCounts(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return counts;
}

int countIn(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// The columns of one row whose colour is not the background, as [first, last] runs.
std::vector<std::pair<int, int>> runsInRow(const QImage& image, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == background)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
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
            seen[index({x, y})] = true;
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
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

quint16 uint16At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 uint32At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

qint32 int32At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// A picture whose every pixel differs, so that a swapped row or channel shows.
form::Picture gradient(int width, int height) {
    form::Picture picture{width, height};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back({static_cast<std::uint8_t>(10 + 20 * x),
                                      static_cast<std::uint8_t>(200 - 30 * y),
                                      static_cast<std::uint8_t>(5 * x + 7 * y + 1)});
    return picture;
}

form::Picture whitePicture(int width, int height) {
    return solidPicture(width, height, {0xFF, 0xFF, 0xFF});
}

QByteArray bmpBytes(const form::Picture& picture) {
    return QByteArray::fromStdString(form::bmpFile(picture));
}

void addSpriteRows() {
    QTest::addColumn<form::Picture>("picture");
    for (int carNumber = 1; carNumber <= 4; ++carNumber)
        QTest::addRow("car %d", carNumber) << sprites::car(carNumber);
    QTest::newRow("flag") << sprites::flag();
}

} // namespace

Q_DECLARE_METATYPE(form::Picture)

class TestSprites final : public QObject {
    Q_OBJECT

private slots:
    // Each sprite fills its Image control exactly, one pixel a screen pixel.
    void everySpriteHasTheSizeOfItsImageControl_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        for (int carNumber = 1; carNumber <= 4; ++carNumber)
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
        for (int carNumber = 1; carNumber <= 4; ++carNumber)
            QTest::addRow("car %d", carNumber) << carNumber;
    }
    void everyCarHasItsNumberOfPixelsOfEachColour() {
        QFETCH(int, carNumber);
        const QHash<QRgb, int> expected{{background, 826},
                                        {bodyColour(carNumber), 785},
                                        {black, 112},
                                        {grey, 45},
                                        {yellow, 14}};
        QCOMPARE(colourCounts(imageOf(sprites::car(carNumber))), expected);
    }

    // The flag is drawn in background, black and white only.
    void theFlagHasItsNumberOfPixelsOfEachColour() {
        const QHash<QRgb, int> expected{{background, 1216}, {black, 566}, {white, 318}};
        QCOMPARE(colourCounts(imageOf(sprites::flag())), expected);
    }

    // The four cars share one drawing: wherever one car is not body coloured, the other car has
    // the same pixel, and their body pixels lie in the same places.
    void twoCarsDifferOnlyInTheirBodyPixels_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        for (int first = 1; first <= 4; ++first)
            for (int second = first + 1; second <= 4; ++second)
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
                const bool bodyInA = a.pixel(x, y) == bodyColour(first);
                const bool bodyInB = b.pixel(x, y) == bodyColour(second);
                QVERIFY2(bodyInA == bodyInB, qPrintable(QString("at %1, %2").arg(x).arg(y)));
                if (!bodyInA)
                    QVERIFY2(a.pixel(x, y) == b.pixel(x, y),
                             qPrintable(QString("at %1, %2").arg(x).arg(y)));
            }
        }
    }

    // The roof is one body-coloured run, widening from row 0 to row 1.
    void theRoofSpansColumns17To39ThenColumns16To41_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("row 0") << 0 << 17 << 39;
        QTest::newRow("row 1") << 1 << 16 << 41;
    }
    void theRoofSpansColumns17To39ThenColumns16To41() {
        QFETCH(int, row);
        QFETCH(int, first);
        QFETCH(int, last);
        const QImage car = imageOf(sprites::car(1));
        const auto runs = runsInRow(car, row);
        QCOMPARE(runs.size(), std::size_t{1});
        QCOMPARE(runs.front(), std::make_pair(first, last));
        QCOMPARE(countIn(car, QRect(QPoint(first, row), QPoint(last, row)), bodyColour(1)),
                 last - first + 1);
    }

    // The pillars are 2 pixels of body colour (the windscreen frame 4 at its foot) at their
    // columns, with no body colour right beside them.
    void thePillarsStandAtTheirColumns_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("rear pillar top") << 2 << 15 << 16;
        QTest::newRow("rear pillar foot") << 10 << 11 << 12;
        for (int row = 2; row <= 10; ++row)
            QTest::addRow("middle pillar row %d", row) << row << 27 << 28;
        QTest::newRow("windscreen frame top") << 2 << 41 << 42;
        QTest::newRow("windscreen frame foot") << 10 << 47 << 50;
    }
    void thePillarsStandAtTheirColumns() {
        QFETCH(int, row);
        QFETCH(int, first);
        QFETCH(int, last);
        const QImage car = imageOf(sprites::car(2));
        const QRgb body = bodyColour(2);
        for (int x = first; x <= last; ++x)
            QCOMPARE(car.pixel(x, row), body);
        QVERIFY(car.pixel(first - 1, row) != body);
        QVERIFY(car.pixel(last + 1, row) != body);
    }

    // Above the black shapes the windows show the background through the cabin.
    void theWindowsShowTheBackgroundAboveTheirShapes_data() {
        QTest::addColumn<QRect>("pane");
        QTest::newRow("rear window") << QRect(QPoint(17, 2), QPoint(26, 4));
        QTest::newRow("front window") << QRect(QPoint(29, 2), QPoint(40, 4));
    }
    void theWindowsShowTheBackgroundAboveTheirShapes() {
        QFETCH(QRect, pane);
        QCOMPARE(countIn(imageOf(sprites::car(3)), pane, background), pane.width() * pane.height());
    }

    // Each black shape in the windows widens row by row down to the full width of its box.
    void theShapesInTheWindowsWidenDownwards_data() {
        QTest::addColumn<QRect>("box");
        QTest::newRow("rear wedge") << QRect(QPoint(13, 5), QPoint(18, 10));
        QTest::newRow("middle wedge") << QRect(QPoint(29, 5), QPoint(32, 10));
        QTest::newRow("figure") << QRect(QPoint(40, 6), QPoint(46, 10));
    }
    void theShapesInTheWindowsWidenDownwards() {
        QFETCH(QRect, box);
        const QImage car = imageOf(sprites::car(4));
        int previous = 1;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const int width = countIn(car, QRect(box.left(), y, box.width(), 1), black);
            QVERIFY2(width >= previous, qPrintable(QString("row %1").arg(y)));
            previous = width;
        }
        QCOMPARE(previous, box.width());
    }

    // Above the body, black appears only in the three window shapes.
    void noBlackAppearsInTheCabinOutsideTheWindowShapes() {
        const QImage car = imageOf(sprites::car(1));
        const QRect shapes[] = {QRect(QPoint(13, 5), QPoint(18, 10)),
                                QRect(QPoint(29, 5), QPoint(32, 10)),
                                QRect(QPoint(40, 6), QPoint(46, 10))};
        int inShapes = 0;
        for (const QRect& shape : shapes)
            inShapes += countIn(car, shape, black);
        QCOMPARE(countIn(car, QRect(0, 0, 66, 11), black), inShapes);
    }

    // The body's rear end: rows 15 to 20 start at the left edge, rows 21 and 22 step in.
    void bodyRowsStartAtTheRearEnd_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("first");
        for (int row = 15; row <= 20; ++row)
            QTest::addRow("row %d", row) << row << 0;
        QTest::newRow("row 21") << 21 << 1;
        QTest::newRow("row 22") << 22 << 2;
    }
    void bodyRowsStartAtTheRearEnd() {
        QFETCH(int, row);
        QFETCH(int, first);
        const auto runs = runsInRow(imageOf(sprites::car(1)), row);
        QVERIFY(!runs.empty());
        QCOMPARE(runs.front().first, first);
    }

    // The body's front end, headlamp left aside: the bonnet slopes down to the bumper.
    void bodyRowsEndAtTheFrontEnd_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("last");
        QTest::newRow("row 11") << 11 << 51;
        QTest::newRow("row 14") << 14 << 59;
        for (int row = 15; row <= 18; ++row)
            QTest::addRow("row %d", row) << row << 62;
        for (int row = 19; row <= 21; ++row)
            QTest::addRow("row %d", row) << row << 65;
        QTest::newRow("row 22") << 22 << 64;
    }
    void bodyRowsEndAtTheFrontEnd() {
        QFETCH(int, row);
        QFETCH(int, last);
        const QImage car = imageOf(sprites::car(1));
        int end = -1;
        for (int x = 0; x < car.width(); ++x) {
            const QRgb pixel = car.pixel(x, row);
            if (pixel == bodyColour(1) || pixel == grey)
                end = x;
        }
        QCOMPARE(end, last);
    }

    // The body is solid: between its ends each row holds only body, seams and lamps.
    void everyBodyRowIsSolidBetweenItsEnds_data() {
        QTest::addColumn<int>("row");
        for (int row = 11; row <= 22; ++row)
            QTest::addRow("row %d", row) << row;
    }
    void everyBodyRowIsSolidBetweenItsEnds() {
        QFETCH(int, row);
        const QImage car = imageOf(sprites::car(3));
        const auto runs = runsInRow(car, row);
        QCOMPARE(runs.size(), std::size_t{1});
        for (int x = runs.front().first; x <= runs.front().second; ++x) {
            const QRgb pixel = car.pixel(x, row);
            QVERIFY2(pixel == bodyColour(3) || pixel == grey || pixel == yellow,
                     qPrintable(QString("at x %1").arg(x)));
        }
    }

    // The lamps sit in their places: 8 of the rear corner's 12 pixels, the whole
    // headlamp block.
    void theLampsSitInTheCornersOfTheBody_data() {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("yellowPixels");
        QTest::newRow("rear lamp") << QRect(QPoint(0, 11), QPoint(2, 14)) << 8;
        QTest::newRow("headlamp") << QRect(QPoint(63, 16), QPoint(64, 18)) << 6;
    }
    void theLampsSitInTheCornersOfTheBody() {
        QFETCH(QRect, place);
        QFETCH(int, yellowPixels);
        QCOMPARE(countIn(imageOf(sprites::car(2)), place, yellow), yellowPixels);
    }

    // No yellow outside the two lamps.
    void yellowAppearsOnlyInTheLamps() {
        const QImage car = imageOf(sprites::car(2));
        const int inLamps = countIn(car, QRect(QPoint(0, 11), QPoint(2, 14)), yellow) +
                            countIn(car, QRect(QPoint(63, 16), QPoint(64, 18)), yellow);
        QCOMPARE(countIn(car, car.rect(), yellow), inLamps);
    }

    // The three door seams cross every body row; grey appears nowhere else but in the handles.
    void theDoorSeamsCrossEveryBodyRow_data() {
        QTest::addColumn<int>("row");
        for (int row = 11; row <= 22; ++row)
            QTest::addRow("row %d", row) << row;
    }
    void theDoorSeamsCrossEveryBodyRow() {
        QFETCH(int, row);
        const QImage car = imageOf(sprites::car(1));
        const QRect rearSeam(QPoint(11, row), QPoint(13, row));
        const QRect middleSeam(QPoint(27, row), QPoint(27, row));
        const QRect frontSeam(QPoint(45, row), QPoint(47, row));
        QVERIFY(countIn(car, rearSeam, grey) >= 1);
        QCOMPARE(countIn(car, middleSeam, grey), 1);
        QVERIFY(countIn(car, frontSeam, grey) >= 1);
        int allowed = countIn(car, rearSeam, grey) + 1 + countIn(car, frontSeam, grey);
        if (row == 16)
            allowed += countIn(car, QRect(QPoint(14, 16), QPoint(16, 16)), grey) +
                       countIn(car, QRect(QPoint(29, 16), QPoint(31, 16)), grey);
        QCOMPARE(countIn(car, QRect(0, row, 66, 1), grey), allowed);
    }

    // The rear seam slants from x 11 down to x 13, the front seam from x 47 down to x 45.
    void theSlantedSeamsRunBetweenTheirTopAndFootColumns_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("rear seam top") << QPoint(11, 11);
        QTest::newRow("rear seam foot") << QPoint(13, 22);
        QTest::newRow("front seam top") << QPoint(47, 11);
        QTest::newRow("front seam foot") << QPoint(45, 22);
    }
    void theSlantedSeamsRunBetweenTheirTopAndFootColumns() {
        QFETCH(QPoint, pixel);
        QCOMPARE(imageOf(sprites::car(4)).pixel(pixel), grey);
    }

    // The door handles are 3 grey pixels in row 16, just right of the rear and middle seams.
    void theDoorHandlesAreThreeGreyPixelsInRowSixteen_data() {
        QTest::addColumn<int>("first");
        QTest::newRow("rear door") << 14;
        QTest::newRow("front door") << 29;
    }
    void theDoorHandlesAreThreeGreyPixelsInRowSixteen() {
        QFETCH(int, first);
        const QImage car = imageOf(sprites::car(3));
        QCOMPARE(countIn(car, QRect(first, 16, 3, 1), grey), 3);
        QVERIFY(car.pixel(first + 3, 16) != grey);
    }

    // The wheels are black half-discs, one unbroken run per wheel and row, in nothing but
    // background.
    void theWheelsNarrowRowByRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("width");
        QTest::newRow("row 23") << 23 << 9;
        QTest::newRow("row 24") << 24 << 9;
        QTest::newRow("row 25") << 25 << 7;
        QTest::newRow("row 26") << 26 << 5;
    }
    void theWheelsNarrowRowByRow() {
        QFETCH(int, row);
        QFETCH(int, width);
        const QImage car = imageOf(sprites::car(2));
        const auto runs = runsInRow(car, row);
        QCOMPARE(runs.size(), std::size_t{2});
        const std::pair<int, int> spans[] = {{8, 16}, {51, 59}};
        for (std::size_t wheel = 0; wheel < 2; ++wheel) {
            QCOMPARE(runs[wheel].second - runs[wheel].first + 1, width);
            QVERIFY(runs[wheel].first >= spans[wheel].first);
            QVERIFY(runs[wheel].second <= spans[wheel].second);
        }
        QCOMPARE(countIn(car, QRect(0, row, 66, 1), black), 2 * width);
    }

    // Below the cloth the flag shows only the pole: one black run of 2 to 4 pixels a row.
    void belowTheClothOnlyThePoleShows_data() {
        QTest::addColumn<int>("row");
        for (int row = 32; row <= 41; ++row)
            QTest::addRow("row %d", row) << row;
    }
    void belowTheClothOnlyThePoleShows() {
        QFETCH(int, row);
        const QImage flag = imageOf(sprites::flag());
        const auto runs = runsInRow(flag, row);
        QCOMPARE(runs.size(), std::size_t{1});
        const int thickness = runs.front().second - runs.front().first + 1;
        QVERIFY(thickness >= 2 && thickness <= 4);
        QCOMPARE(countIn(flag, QRect(0, row, 50, 1), black), thickness);
    }

    // The pole stands in the bottom-left corner and leans right, never back left going up.
    void thePoleSlantsUpFromTheBottomLeftCorner() {
        const QImage flag = imageOf(sprites::flag());
        QCOMPARE(runsInRow(flag, 41), (std::vector<std::pair<int, int>>{{0, 1}}));
        int previousLeft = 0;
        for (int row = 41; row >= 0; --row) {
            const int left = runsInRow(flag, row).front().first;
            QVERIFY2(left >= previousLeft, qPrintable(QString("row %1").arg(row)));
            previousLeft = left;
        }
    }

    // The top row is the pole's top at x 16 and the cloth's top edge up to x 22, all black.
    void theTopRowIsThePoleTopAndTheClothsTopEdge() {
        const QImage flag = imageOf(sprites::flag());
        QCOMPARE(runsInRow(flag, 0), (std::vector<std::pair<int, int>>{{16, 22}}));
        QCOMPARE(countIn(flag, QRect(QPoint(16, 0), QPoint(22, 0)), black), 7);
    }

    // The cloth's free end touches the right edge in rows 12 to 16 only.
    void theClothReachesTheRightEdgeInRowsTwelveToSixteen() {
        const QImage flag = imageOf(sprites::flag());
        for (int row = 0; row < flag.height(); ++row) {
            const QRgb expected = row >= 12 && row <= 16 ? black : background;
            QVERIFY2(flag.pixel(49, row) == expected, qPrintable(QString("row %1").arg(row)));
        }
    }

    // The cloth's lowest row runs from x 32 to x 40.
    void theClothsLowestRowSpansThirtyTwoToForty() {
        const auto runs = runsInRow(imageOf(sprites::flag()), 31);
        QCOMPARE(runs.size(), std::size_t{2});
        QCOMPARE(runs.back(), std::make_pair(32, 40));
    }

    // The cloth hangs on the pole down to row 20; below it the cloth and the pole part.
    void theClothHangsOnThePoleDownToRowTwenty_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("parts");
        for (int row = 0; row <= 20; ++row)
            QTest::addRow("row %d", row) << row << 1;
        for (int row = 21; row <= 31; ++row)
            QTest::addRow("row %d", row) << row << 2;
    }
    void theClothHangsOnThePoleDownToRowTwenty() {
        QFETCH(int, row);
        QFETCH(int, parts);
        QCOMPARE(runsInRow(imageOf(sprites::flag()), row).size(), static_cast<std::size_t>(parts));
    }

    // A black outline runs round the cloth: no white check touches the background or the edge.
    void theClothHasABlackOutline() {
        const QImage flag = imageOf(sprites::flag());
        for (int y = 0; y < flag.height(); ++y) {
            for (int x = 0; x < flag.width(); ++x) {
                if (flag.pixel(x, y) != white)
                    continue;
                for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = QPoint(x, y) + step;
                    QVERIFY2(flag.rect().contains(next) && flag.pixel(next) != background,
                             qPrintable(QString("white at %1, %2").arg(x).arg(y)));
                }
            }
        }
    }

    // The white checks are separate patches of 2 to 6 pixels each way.
    void theWhiteChecksMeasureTwoToSixPixels() {
        const auto checks = areasOf(imageOf(sprites::flag()), white);
        QVERIFY(checks.size() >= 10);
        for (const QRect& check : checks) {
            const QString where = QString("check at %1, %2").arg(check.x()).arg(check.y());
            QVERIFY2(check.width() >= 2 && check.width() <= 6, qPrintable(where));
            QVERIFY2(check.height() >= 2 && check.height() <= 6, qPrintable(where));
        }
    }

    // A BMP file is 54 header bytes and the rows, each padded to a multiple of 4 bytes.
    void theBmpFileHoldsTheHeadersAndThePaddedRows_data() {
        QTest::addColumn<form::Picture>("picture");
        QTest::addColumn<int>("length");
        for (int carNumber = 1; carNumber <= 4; ++carNumber)
            QTest::addRow("car %d", carNumber) << sprites::car(carNumber) << 5454;
        QTest::newRow("flag") << sprites::flag() << 6438;
        QTest::newRow("5 x 3, one padding byte") << whitePicture(5, 3) << 54 + 3 * 16;
        QTest::newRow("4 x 2, no padding") << whitePicture(4, 2) << 54 + 2 * 12;
        QTest::newRow("1 x 1, three padding bytes") << whitePicture(1, 1) << 54 + 4;
    }
    void theBmpFileHoldsTheHeadersAndThePaddedRows() {
        QFETCH(form::Picture, picture);
        QFETCH(int, length);
        QCOMPARE(bmpBytes(picture).size(), length);
    }

    // The headers describe one plane, 24 bits, no compression, 3790 by 3800 pixels per metre
    // and no palette, with rows stored from the bottom up.
    void theBmpHeadersDescribeTheStoredPicture_data() { addSpriteRows(); }
    void theBmpHeadersDescribeTheStoredPicture() {
        QFETCH(form::Picture, picture);
        const QByteArray bytes = bmpBytes(picture);
        QVERIFY(bytes.size() >= 54);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(uint32At(bytes, 2), quint32(bytes.size()));
        QCOMPARE(uint16At(bytes, 6), quint16(0));
        QCOMPARE(uint16At(bytes, 8), quint16(0));
        QCOMPARE(uint32At(bytes, 10), quint32(54));
        QCOMPARE(uint32At(bytes, 14), quint32(40));
        QCOMPARE(int32At(bytes, 18), picture.width);
        QCOMPARE(int32At(bytes, 22), picture.height);
        QCOMPARE(uint16At(bytes, 26), quint16(1));
        QCOMPARE(uint16At(bytes, 28), quint16(24));
        QCOMPARE(uint32At(bytes, 30), quint32(0));
        QCOMPARE(uint32At(bytes, 34), quint32(bytes.size() - 54));
        QCOMPARE(int32At(bytes, 38), 3790);
        QCOMPARE(int32At(bytes, 42), 3800);
        QCOMPARE(uint32At(bytes, 46), quint32(0));
        QCOMPARE(uint32At(bytes, 50), quint32(0));
    }

    // The bytes that pad each row to a multiple of 4 are zero, even after white pixels.
    void theBmpRowPaddingIsZero_data() {
        QTest::addColumn<form::Picture>("picture");
        QTest::addColumn<int>("rowLength");
        QTest::addColumn<int>("padding");
        QTest::newRow("car 1") << sprites::car(1) << 200 << 2;
        QTest::newRow("flag") << sprites::flag() << 152 << 2;
        QTest::newRow("5 x 3 white") << whitePicture(5, 3) << 16 << 1;
        QTest::newRow("7 x 2 white") << whitePicture(7, 2) << 24 << 3;
    }
    void theBmpRowPaddingIsZero() {
        QFETCH(form::Picture, picture);
        QFETCH(int, rowLength);
        QFETCH(int, padding);
        const QByteArray bytes = bmpBytes(picture);
        QCOMPARE(bytes.size(), 54 + rowLength * picture.height);
        for (int row = 0; row < picture.height; ++row) {
            const QByteArray pad = bytes.mid(54 + row * rowLength + rowLength - padding, padding);
            QCOMPARE(pad, QByteArray(padding, '\0'));
        }
    }

    // Pixels are stored from the bottom row up, each as blue, green, red.
    void theBmpStoresRowsBottomUpAsBlueGreenRed() {
        const form::Picture picture{
            2, 2, {{0x01, 0x02, 0x03}, {0x04, 0x05, 0x06}, {0x07, 0x08, 0x09}, {0x0A, 0x0B, 0x0C}}};
        const QByteArray expected = QByteArray::fromHex("0908070C0B0A0000"
                                                        "0302010605040000");
        QCOMPARE(bmpBytes(picture).mid(54), expected);
    }

    // Qt's own BMP reader gives back exactly the pixels that were written.
    void theBmpReadsBackAsTheSamePixels_data() {
        addSpriteRows();
        QTest::newRow("7 x 3 gradient") << gradient(7, 3);
        QTest::newRow("2 x 5 gradient") << gradient(2, 5);
    }
    void theBmpReadsBackAsTheSamePixels() {
        QFETCH(form::Picture, picture);
        const QImage readBack = QImage::fromData(bmpBytes(picture), "BMP");
        QVERIFY(!readBack.isNull());
        QCOMPARE(readBack.convertToFormat(QImage::Format_RGB32), imageOf(picture));
    }

    // The image that the face draws a picture from holds the picture's colours, pixel for pixel.
    void theFacesImageOfAPictureHoldsItsColours() {
        const form::Picture picture = gradient(3, 2);
        const QImage image = imageOf(picture);
        QCOMPARE(image.size(), QSize(picture.width, picture.height));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const form::Color& colour = picture.at(x, y);
                QCOMPARE(image.pixel(x, y), qRgb(colour.red, colour.green, colour.blue));
            }
        }
    }

    // Nothing to store gives no file.
    void aNullPictureGivesAnEmptyBmp() { QVERIFY(form::bmpFile(form::Picture{}).empty()); }
};

QTEST_GUILESS_MAIN(TestSprites)
#include "tst_sprites.moc"
