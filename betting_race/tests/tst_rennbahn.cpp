// The window of Ovalo as the players find it.
#include "qt_access.h"
#include "running_game.h"
#include "sprites.h"
#include "tests/caption_room.h"
#include "tests/std_string.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using form::qt::widgetOf;
using form::qt::windowOf;

class RennbahnTest final : public QObject {
    Q_OBJECT

private slots:
    // A fresh start offers stakes at 1000 each, cars on the start and the flag button ready.
    void aNewGameStartsWithEmptyStakesFullFortunesAndCarsOnTheStart() {
        RunningGame game;
        auto& r = game.rennbahn;
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(game.fortune(k).Text(), "1000");
            QVERIFY(!game.fortune(k).Enabled());
            QCOMPARE(game.stake(k).Text(), std::string());
            QVERIFY(game.stake(k).Enabled());
            QCOMPARE(game.car(k).Left(), 240.0f);
        }
        QVERIFY(widgetOf(r.Eintragen)->isHidden());
        QVERIFY(widgetOf(r.StartRace)->isVisible());
        QVERIFY(widgetOf(r.StartRace)->isEnabled());
        QVERIFY(widgetOf(r.Beenden)->isVisible());
        QVERIFY(widgetOf(r.Beenden)->isEnabled());
    }

    // Whatever face stands in for the forms' font, every caption shows whole.
    void everyCaptionFitsItsControl() {
        RunningGame game;
        auto& r = game.rennbahn;
        for (const form::Label* label : {&r.Label1, &r.Label2, &r.Label3, &r.Label4})
            QVERIFY2(fitsIn(form::qt::fontOf(*label), form::qt::toQString(label->Caption()),
                            form::qt::toQRect(label->pixelBounds())),
                     label->Caption().c_str());
        for (const form::CommandButton* button : {&r.Eintragen, &r.Beenden})
            QVERIFY2(fitsOn(*widgetOf(*button), form::qt::toQString(button->Caption())),
                     button->Caption().c_str());
    }

    // The first player can type a stake without clicking into a box first.
    void typedTextGoesIntoTheFirstStakeBox() {
        RunningGame game;
        QVERIFY(QTest::qWaitForWindowActive(windowOf(game.rennbahn.window)));
        QCOMPARE(QApplication::focusWidget(), widgetOf(game.stake(1)));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
        QCOMPARE(game.stake(1).Text(), "100");
    }

    // Tab walks the stake boxes in player order, then the two buttons, and skips the fortunes.
    void tabVisitsTheStakesTheFlagAndEndeInTurn() {
        RunningGame game;
        auto& r = game.rennbahn;
        QVERIFY(QTest::qWaitForWindowActive(windowOf(r.window)));
        const QList<QWidget*> expected = {widgetOf(game.stake(2)), widgetOf(game.stake(3)),
                                          widgetOf(game.stake(4)), widgetOf(r.StartRace),
                                          widgetOf(r.Beenden),     widgetOf(game.stake(1))};
        QCOMPARE(QApplication::focusWidget(), widgetOf(game.stake(1)));
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // A car shows at its pixel place, one sprite pixel on one screen pixel.
    void aCarIsDrawnAtItsPixelPlace() {
        RunningGame game;
        game.car(1).setLeft(1500);
        const QImage shot = windowOf(game.rennbahn.window)->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), 1.0);
        const QImage sprite = form::qt::imageOf(sprites::car(1));
        const QImage shown = shot.copy(1500 / 15, 2520 / 15, sprite.width(), sprite.height())
                                 .convertToFormat(sprite.format());
        QCOMPARE(shown, sprite);
    }

    // The finish line stays visible across a car that stands on it.
    void theFinishLineIsDrawnAcrossACar() {
        RunningGame game;
        constexpr int lineColumn = 9480 / 15;
        constexpr int carColumn = lineColumn - 33;
        game.car(1).setLeft(carColumn * 15);
        const QImage shot = windowOf(game.rennbahn.window)->grab().toImage();
        const QImage sprite = form::qt::imageOf(sprites::car(1));
        constexpr int carRow = 2520 / 15;
        int bodyPixelsUnderTheLine = 0;
        for (int y = 0; y < sprite.height(); ++y) {
            QCOMPARE(shot.pixelColor(lineColumn, carRow + y), QColor(Qt::black));
            if (sprite.pixelColor(33, y) != QColor(Qt::black))
                ++bodyPixelsUnderTheLine;
            // Beside the line the car itself shows.
            QCOMPARE(shot.pixel(lineColumn - 1, carRow + y), sprite.pixel(32, y));
            QCOMPARE(shot.pixel(lineColumn + 1, carRow + y), sprite.pixel(34, y));
        }
        QVERIFY(bodyPixelsUnderTheLine > 0);
    }
};

QTEST_MAIN(RennbahnTest)
#include "tst_rennbahn.moc"
