// Ovalo at a fractional scale: run with QT_SCALE_FACTOR=1.35 on an X server of its own, from
// which the test reads back what the window shows.
#include "qt_access.h"
#include "running_game.h"

#include <QScreen>
#include <QTest>

#include <cmath>

using form::qt::windowOf;

// How many device pixels of the window differ between the screen and a paint of the whole window,
// of those that the screen holds: with the window at the screen's top left corner, as much of it
// as the X server's screen (640 x 480 device pixels) shows, the start and most of the track.
int differingPixels(QWidget& window, double ratio) {
    const QImage shown =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != painted.size())
        return -1;
    const QRect compared =
        shown.rect().intersected(QRect(QPoint(0, 0), window.screen()->geometry().size() * ratio));
    int differing = 0;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        for (int x = compared.left(); x <= compared.right(); ++x)
            differing += shown.pixel(x, y) != painted.pixel(x, y);
    }
    return differing;
}

class OvaloFractionalScaleTest final : public QObject {
    Q_OBJECT

private slots:
    // A car painted over where it was leaves nothing of itself: after a race, the window as the
    // screen shows it, painted place by place while the cars ran, is what one paint of the whole
    // window gives, pixel for pixel.
    void aRaceLeavesNoSeams() {
        RunningGame game;
        QWidget* window = windowOf(game.rennbahn.window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->move(0, 0);
        QTRY_COMPARE(window->geometry().topLeft(), QPoint(0, 0));
        const double ratio = window->devicePixelRatioF();
        QVERIFY2(ratio != std::round(ratio), qPrintable(QString::number(ratio)));
        QVERIFY(window->screen()->geometry().width() * ratio > 600);
        game.runRace();
        // Until the screen shows the last of it, "Gewinne eintragen" among it.
        QTRY_COMPARE(differingPixels(*window, ratio), 0);
    }
};

QTEST_MAIN(OvaloFractionalScaleTest)
#include "tst_ovalo_fractional_scale.moc"
