// The icons of every game in the build, built into its program: every size the window carries,
// each the drawing of the PNG icon of its size; and the largest PNG icon a sharp copy of the
// sprite, its outer background transparent.
#include "icon_set.h"
#include "window_icon.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QTest>

#include <QStringList>

#include <algorithm>

namespace {

constexpr QRgb spriteBackground = qRgb(0xC0, 0xC0, 0xC0);
constexpr int largest = 256;

// A game of the build as add_game() gave it: its id, its icon's sprite, where its icons are drawn.
struct Game {
    QString appId;
    QString sprite;
    QString iconDir;
};

QList<Game> gamesOfTheBuild() {
    QList<Game> games;
    for (const QString& entry : QStringLiteral(GAME_ICONS).split(u',', Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(u'=');
        games += {fields.value(0), fields.value(1), fields.value(2)};
    }
    return games;
}

QImage imageOf(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The PNG icon that the build draws, as installed for the desktop's icon theme.
QImage pngOf(const Game& game, int size) {
    return QImage(game.iconDir + u'/' + icons::pngPath(game.appId, size));
}

// How the largest icon shows each sprite: enlarged by a whole factor, and where the drawing
// encloses background (a car's windows) one pixel of it and how many. The car's two windows hold
// 85 + 104 background pixels; (20, 3) lies in the rear one. The flag encloses no background.
struct LargestIcon {
    QString sprite;
    int factor;
    QPoint enclosed;
    int enclosedPixels;
};

const QList<LargestIcon> largestIcons = {{QStringLiteral("car1"), 3, QPoint(20, 3), 189},
                                         {QStringLiteral("car2"), 3, QPoint(20, 3), 189},
                                         {QStringLiteral("car3"), 3, QPoint(20, 3), 189},
                                         {QStringLiteral("car4"), 3, QPoint(20, 3), 189},
                                         {QStringLiteral("flag"), 5, QPoint(-1, -1), 0}};

// Whether every pixel of the area has the colour given.
bool isFilled(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

// A row for each game of the build, by its index in gamesOfTheBuild().
void addGameRows() {
    QTest::addColumn<int>("game");
    const QList<Game> games = gamesOfTheBuild();
    for (int k = 0; k < games.size(); ++k)
        QTest::newRow(qPrintable(games[k].appId)) << k;
}

} // namespace

class TestAppIcons : public QObject {
    Q_OBJECT

private slots:
    void everyGameHasIcons() { QVERIFY(!gamesOfTheBuild().isEmpty()); }

    void everySize_data() { addGameRows(); }

    void everySize() {
        QFETCH(int, game);
        const Game of = gamesOfTheBuild().at(game);
        const QIcon icon = form::qt::windowIcon(of.appId);
        QVERIFY(!icon.isNull());
        QList<QSize> expected;
        for (int size : form::qt::windowIconSizes)
            expected += QSize(size, size);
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
            const QImage png = pngOf(of, size.width());
            QVERIFY(!png.isNull());
            QCOMPARE(
                icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }

    void unknownIdHasNoIcon() {
        QVERIFY(form::qt::windowIcon(u"de.rennspiele.Unbekannt").isNull());
        QVERIFY(form::qt::windowIcon(u"").isNull());
    }

    // At 256 pixels a car is enlarged three times (198 × 81) and the flag five times
    // (250 × 210), each centred. Every sprite pixel is a block of one colour: its own, or for the
    // background transparent outside the drawing and the sprite's grey where the drawing encloses
    // it (the car's windows).
    void largestIsTheSpriteEnlarged_data() { addGameRows(); }

    void largestIsTheSpriteEnlarged() {
        QFETCH(int, game);
        const Game of = gamesOfTheBuild().at(game);
        const auto expected = std::ranges::find(
            largestIcons, of.sprite, [](const LargestIcon& icon) { return icon.sprite; });
        QVERIFY2(expected != largestIcons.end(),
                 qPrintable(QStringLiteral("no sprite is called %1").arg(of.sprite)));
        const QImage sprite = *icons::spriteNamed(of.sprite);
        const int factor = expected->factor;
        const QPoint enclosed = expected->enclosed;
        const int enclosedPixels = expected->enclosedPixels;
        const QImage image = pngOf(of, largest).convertToFormat(QImage::Format_ARGB32);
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
