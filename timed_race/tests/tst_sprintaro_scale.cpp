// Sprintaro on a high-DPI screen: run with QT_SCALE_FACTOR=2, the window is drawn at twice its
// size.
#include "sprintaro_fixture.h"

#include <QTest>

#include <array>
#include <memory>

namespace {

constexpr int twipsPerPixel = 15;
constexpr int scale = 2;
constexpr QRgb black = 0xFF000000;

// Nothing when each pixel of the sprite shows as a block of scale × scale device pixels of its
// colour, the block of sprite pixel (0, 0) at the device pixel `at`; else the first that does not.
QString scaledMismatch(const QImage& shot, const QImage& sprite, QPoint at) {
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

QPoint pixelPlaceOf(const form::Image& image) {
    return {qRound(image.Left() / twipsPerPixel), qRound(image.Top() / twipsPerPixel)};
}

} // namespace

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
        QCOMPARE(m_game->f.window.devicePixelRatioF(), double(scale));
        const QPixmap grabbed = m_game->f.window.grab();
        QCOMPARE(grabbed.devicePixelRatio(), double(scale));
        m_shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    }
    void cleanupTestCase() { m_game.reset(); }

    // The window keeps its logical size, 11010 × 4545 twips, and is drawn at twice as many
    // device pixels each way.
    void theWindowScalesAsAWhole() {
        const QSize logical(11010 / twipsPerPixel, 4545 / twipsPerPixel);
        QCOMPARE(m_game->f.window.size(), logical);
        QCOMPARE(m_shot.size(), logical * scale);
    }

    void everySpritePixelIsABlockOfIdenticalDevicePixels_data() {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QImage>("sprite");
        for (int k = sprites::firstCarNumber; k <= sprites::lastCarNumber; ++k)
            QTest::addRow("Auto%d", k) << k - 1 << sprites::car(k);
        QTest::newRow("Zielflagge") << 4 << sprites::flag();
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
        const QPoint along(across.y(), across.x());
        // The black device pixels across the line, counted from the first of its logical pixel.
        const auto blackAcross = [&](QPoint device) {
            QList<int> steps;
            for (int step = -scale; step < 2 * scale; ++step)
                if (m_shot.pixel(device + across * step) == black)
                    steps.append(step);
            return steps;
        };
        QList<int> expected;
        for (int step = 0; step < scale; ++step)
            expected.append(step);
        for (int row = 0; row < scale; ++row)
            QCOMPARE(blackAcross(onLine * scale + along * row), expected);
    }
};

QTEST_MAIN(SprintaroScaleTest)
#include "tst_sprintaro_scale.moc"
