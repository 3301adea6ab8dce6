// Ovalo on a high-DPI screen: run with QT_SCALE_FACTOR=2, the window is drawn at twice its size.
#include "qt_access.h"
#include "running_game.h"
#include "sprites.h"
#include "tests/scaled_grab.h"
#include "tests/std_string.h"
#include "tests/twips_to_pixels.h"

#include <QTest>

#include <memory>

using form::qt::widgetOf;
using form::qt::windowOf;

class OvaloScaleTest final : public QObject {
    Q_OBJECT

private:
    QImage m_shot;
    std::unique_ptr<RunningGame> m_game;

private slots:
    void initTestCase() {
        m_game = std::make_unique<RunningGame>();
        grabScaled(*windowOf(m_game->rennbahn.window), m_shot);
    }
    void cleanupTestCase() { m_game.reset(); }

    // The window keeps its logical size, 11085 × 5070 twips, and is drawn at twice as many
    // device pixels each way.
    void theWindowScalesAsAWhole() {
        const QSize logical(11085 / twipsPerPixel, 5070 / twipsPerPixel);
        QCOMPARE(windowOf(m_game->rennbahn.window)->size(), logical);
        QCOMPARE(m_shot.size(), logical * scale);
    }

    void everySpritePixelOfACarIsABlockOfIdenticalDevicePixels_data() {
        QTest::addColumn<int>("car");
        for (int k = sprites::firstCarNumber; k <= sprites::lastCarNumber; ++k)
            QTest::addRow("Car%d", k) << k;
    }

    // Pixel art stays sharp: a car on the track is its sprite with every pixel doubled each way,
    // at twice its place, with no blur between pixels.
    void everySpritePixelOfACarIsABlockOfIdenticalDevicePixels() {
        QFETCH(int, car);
        const QPoint place = pixelPlaceOf(m_game->car(car));
        const QString mismatch =
            scaledMismatch(m_shot, form::qt::imageOf(sprites::car(car)), place * scale);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The flag on the start button is not blurred either; the style places it inside the button.
    void theFlagOnTheStartButtonIsABlockScaledSprite() {
        const QRect button = widgetOf(m_game->rennbahn.StartRace)->geometry();
        const QRect area(button.topLeft() * scale, button.size() * scale);
        const QImage flag = form::qt::imageOf(sprites::flag());
        const auto found = findScaled(m_shot, flag, area);
        QVERIFY2(found, "the flag is not found as a sharp sprite of doubled pixels");
        QVERIFY(area.contains(QRect(*found, flag.size() * scale)));
    }

    void aLineIsOneScaledPixelWide_data() {
        QTest::addColumn<QPoint>("onLine"); // a logical pixel of the line, away from any other
        QTest::addColumn<QPoint>("across"); // one logical pixel across the line
        // ZielLinie, x 9480, passes y 300 in the lane of car 4, which stands at the start.
        QTest::newRow("finish line") << QPoint(9480 / twipsPerPixel, 300) << QPoint(1, 0);
        // Line1, y 2400, passes x 300 between START and ZIEL.
        QTest::newRow("track edge") << QPoint(300, 2400 / twipsPerPixel) << QPoint(0, 1);
    }

    // A one-pixel line covers the device pixels of its one logical pixel, no more and no less,
    // along its length too.
    void aLineIsOneScaledPixelWide() {
        QFETCH(QPoint, onLine);
        QFETCH(QPoint, across);
        verifyLineIsOneScaledPixelWide(m_shot, onLine, across);
    }
};

QTEST_MAIN(OvaloScaleTest)
#include "tst_ovalo_scale.moc"
