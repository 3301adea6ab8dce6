// Ovalo on a high-DPI screen: run with QT_SCALE_FACTOR=2, the window is drawn at twice its size.
#include "running_game.h"
#include "sprites.h"

#include <QTest>

#include <memory>
#include <optional>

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

// Where within the area the sprite shows scaled, if it does anywhere.
std::optional<QPoint> findScaled(const QImage& shot, const QImage& sprite, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (scaledMismatch(shot, sprite, {x, y}).isEmpty())
                return QPoint(x, y);
    return std::nullopt;
}

} // namespace

class OvaloScaleTest final : public QObject {
    Q_OBJECT

private:
    QImage m_shot;
    std::unique_ptr<RunningGame> m_game;

private slots:
    void initTestCase() {
        m_game = std::make_unique<RunningGame>();
        QCOMPARE(m_game->rennbahn.window.devicePixelRatioF(), double(scale));
        const QPixmap grabbed = m_game->rennbahn.window.grab();
        QCOMPARE(grabbed.devicePixelRatio(), double(scale));
        m_shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    }
    void cleanupTestCase() { m_game.reset(); }

    // The window keeps its logical size, 11085 × 5070 twips, and is drawn at twice as many
    // device pixels each way.
    void theWindowScalesAsAWhole() {
        const QSize logical(11085 / twipsPerPixel, 5070 / twipsPerPixel);
        QCOMPARE(m_game->rennbahn.window.size(), logical);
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
        const form::Image& image = m_game->car(car);
        const QPoint place(qRound(image.Left() / twipsPerPixel),
                           qRound(image.Top() / twipsPerPixel));
        const QString mismatch = scaledMismatch(m_shot, sprites::car(car), place * scale);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The flag on the start button is not blurred either; the style places it inside the button.
    void theFlagOnTheStartButtonIsABlockScaledSprite() {
        const QRect button = m_game->rennbahn.StartRace.widget()->geometry();
        const QRect area(button.topLeft() * scale, button.size() * scale);
        const auto found = findScaled(m_shot, sprites::flag(), area);
        QVERIFY2(found, "the flag is not found as a sharp sprite of doubled pixels");
        QVERIFY(area.contains(QRect(*found, sprites::flag().size() * scale)));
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

QTEST_MAIN(OvaloScaleTest)
#include "tst_ovalo_scale.moc"
