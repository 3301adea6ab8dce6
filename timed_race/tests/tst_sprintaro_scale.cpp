// Sprintaro on a high-DPI screen: run with QT_SCALE_FACTOR=2, the window is drawn at twice its
// size.
#include "sprintaro_fixture.h"

#include "qt_access.h"
#include "tests/scaled_grab.h"
#include "tests/std_string.h"
#include "tests/twips_to_pixels.h"

#include <QTest>

#include <array>
#include <memory>

using form::qt::windowOf;

class SprintaroScaleTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Sprintaro> m_game;
    QImage m_shot;

private slots:
    // One window for every test here; the flag is shown as the race would show it.
    void initTestCase() {
        m_game = std::make_unique<Sprintaro>();
        QVERIFY(m_game->start());
        m_game->f.Zielflagge.setVisible(true);
        grabScaled(*windowOf(m_game->f.window), m_shot);
    }
    void cleanupTestCase() { m_game.reset(); }

    // The window keeps its logical size, 11010 × 4545 twips, and is drawn at twice as many
    // device pixels each way.
    void theWindowScalesAsAWhole() {
        const QSize logical(11010 / twipsPerPixel, 4545 / twipsPerPixel);
        QCOMPARE(windowOf(m_game->f.window)->size(), logical);
        QCOMPARE(m_shot.size(), logical * scale);
    }

    void everySpritePixelIsABlockOfIdenticalDevicePixels_data() {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QImage>("sprite");
        for (int k = sprites::firstCarNumber; k <= sprites::lastCarNumber; ++k)
            QTest::addRow("Auto%d", k) << k - 1 << form::qt::imageOf(sprites::car(k));
        QTest::newRow("Zielflagge") << 4 << form::qt::imageOf(sprites::flag());
    }

    // Pixel art stays sharp: each car and the flag is its sprite with every pixel doubled each
    // way, at twice its place, with no blur between pixels.
    void everySpritePixelIsABlockOfIdenticalDevicePixels() {
        QFETCH(int, picture);
        QFETCH(QImage, sprite);
        sprintaro::Form1& f = m_game->f;
        const form::Image* image = std::array{&f.Auto1, &f.Auto2, &f.Auto3, &f.Auto4,
                                              &f.Zielflagge}[static_cast<std::size_t>(picture)];
        QVERIFY(image->Visible());
        const QString mismatch = scaledMismatch(m_shot, sprite, pixelPlaceOf(*image) * scale);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void aLineIsOneScaledPixelWide_data() {
        QTest::addColumn<QPoint>("onLine"); // a logical pixel of the line, away from any other
        QTest::addColumn<QPoint>("across"); // one logical pixel across the line
        // Ziellinie, x 7080, in lane 3, away from every car at the start.
        QTest::newRow("finish line") << QPoint(7080 / twipsPerPixel, 150) << QPoint(1, 0);
        // Line4, y 2640, between the start bar and the finish line.
        QTest::newRow("lane line") << QPoint(300, 2640 / twipsPerPixel) << QPoint(0, 1);
    }

    // A one-pixel line covers the device pixels of its one logical pixel, no more and no less,
    // along its length too.
    void aLineIsOneScaledPixelWide() {
        QFETCH(QPoint, onLine);
        QFETCH(QPoint, across);
        verifyLineIsOneScaledPixelWide(m_shot, onLine, across);
    }
};

QTEST_MAIN(SprintaroScaleTest)
#include "tst_sprintaro_scale.moc"
