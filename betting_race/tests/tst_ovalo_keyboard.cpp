// Ovalo played with the keyboard alone: every key goes to the control that has the focus.
#include "pump_watch.h"
#include "qt_access.h"
#include "running_game.h"
#include "settlement.h"
#include "tests/focused_keys.h"
#include "tests/std_string.h"

#include <QTest>

#include <algorithm>
#include <array>

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

constexpr double startingFortune = 1000;
constexpr float finishLine = 9480; // ZielLinie's x

// The fortunes as the window shows them after the rules have settled one race.
QStringList settledFortunes(const std::array<double, 4>& before, const QList<int>& stakes,
                            const QList<float>& positions) {
    const Settlement after =
        settle(before, {double(stakes[0]), double(stakes[1]), double(stakes[2]), double(stakes[3])},
               positions);
    QStringList fortunes;
    for (const double fortune : after.fortunes)
        fortunes.append(QString::number(fortune));
    return fortunes;
}

} // namespace

class OvaloKeyboardTest final : public QObject {
    Q_OBJECT

private slots:
    // Two players stake, race and settle twice, and the game ends, without a mouse: Tab reaches
    // the stake boxes and the flag in turn, the race leaves the focus on "Gewinne eintragen" and
    // the settlement on the first stake box.
    void aWholeGameCanBePlayedWithTheKeyboardAlone() {
        RunningGame game;
        auto& r = game.rennbahn;
        QVERIFY(QTest::qWaitForWindowActive(windowOf(r.window)));
        std::array<double, 4> fortunes;
        fortunes.fill(startingFortune);

        const QList<QList<int>> stakesOfGame = {{100, 50, 0, 0}, {20, 0, 0, 70}};
        for (const QList<int>& stakes : stakesOfGame) {
            // Each player types a stake or passes with Tab; the fortunes are skipped.
            QList<QWidget*> boxes;
            for (int k = 1; k <= 4; ++k)
                boxes.append(widgetOf(game.stake(k)));
            for (int k = 0; k < 4; ++k) {
                if (stakes[k] != 0)
                    TYPE_INTO(boxes[k], QString::number(stakes[k]));
                PRESS_ON(boxes[k], Qt::Key_Tab);
            }
            for (int k = 1; k <= 4; ++k)
                QCOMPARE(game.stake(k).Text(),
                         stakes[k - 1] ? std::to_string(stakes[k - 1]) : std::string());

            // The race runs inside the key press on the flag.
            PRESS_ON(widgetOf(r.StartRace), Qt::Key_Space);
            QVERIFY(r.Eintragen.Visible());
            QVERIFY(std::ranges::any_of(game.positions(),
                                        [](float left) { return left >= finishLine; }));
            const QStringList expected = settledFortunes(fortunes, stakes, game.positions());

            PRESS_ON(widgetOf(r.Eintragen), Qt::Key_Space);
            QCOMPARE(game.fortuneTexts(), expected);
            QVERIFY(!r.Eintragen.Visible());
            COMPARE_FOCUS(widgetOf(game.stake(1)));
            for (int k = 0; k < 4; ++k)
                fortunes[k] = expected[k].toDouble();
        }

        // From the first stake box, Tab passes the other three and the flag to "E N D E".
        const QList<QWidget*> beforeEnde = {widgetOf(game.stake(1)), widgetOf(game.stake(2)),
                                            widgetOf(game.stake(3)), widgetOf(game.stake(4)),
                                            widgetOf(r.StartRace)};
        for (QWidget* next : beforeEnde)
            PRESS_ON(next, Qt::Key_Tab);
        PRESS_ON(widgetOf(r.Beenden), Qt::Key_Space);
        QVERIFY(game.program.isEnding());
        QVERIFY(!windowOf(r.window)->isVisible());
    }

    // A player who thinks the flag did nothing and presses the space bar or Enter again, at any
    // moment of the race, changes nothing: no control has the focus while the cars run, so the
    // key reaches neither "E N D E" nor a stake box, and the race goes on to its payout.
    void keysPressedDuringTheRaceChangeNothing() {
        RunningGame game;
        auto& r = game.rennbahn;
        QVERIFY(QTest::qWaitForWindowActive(windowOf(r.window)));
        TYPE_INTO(widgetOf(game.stake(1)), QStringLiteral("100"));
        for (int k = 1; k <= 4; ++k)
            PRESS_ON(widgetOf(game.stake(k)), Qt::Key_Tab);

        QStringList focusedDuringTheRace;
        PumpWatch watch([&] {
            focusedDuringTheRace.append(focusName());
            for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
                if (QWidget* focus = QApplication::focusWidget())
                    QTest::keyClick(focus, key);
            }
        });
        PRESS_ON(widgetOf(r.StartRace), Qt::Key_Space);
        watch.stop();

        QVERIFY(!game.program.isEnding());
        QVERIFY(windowOf(r.window)->isVisible());
        QVERIFY(watch.pumps() > 0);
        QCOMPARE(focusedDuringTheRace.count(windowOf(r.window)->objectName()),
                 focusedDuringTheRace.size());
        QVERIFY(r.Eintragen.Visible());
        QCOMPARE(game.stake(1).Text(), "100");
        const QStringList expected =
            settledFortunes({1000, 1000, 1000, 1000}, {100, 0, 0, 0}, game.positions());
        PRESS_ON(widgetOf(r.Eintragen), Qt::Key_Space);
        QCOMPARE(game.fortuneTexts(), expected);
    }

    // A player who does mean to stop in mid-race reaches "E N D E" with Tab, the only control
    // open then, and ends the game with the space bar.
    void tabDuringTheRaceReachesEndeWhichEndsTheGame() {
        RunningGame game;
        auto& r = game.rennbahn;
        QVERIFY(QTest::qWaitForWindowActive(windowOf(r.window)));
        for (int k = 1; k <= 4; ++k)
            PRESS_ON(widgetOf(game.stake(k)), Qt::Key_Tab);
        int pass = 0;
        QString focusAfterTab;
        PumpWatch watch([&] {
            // Some way into the race, as a player who has had enough.
            if (++pass == 50) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                focusAfterTab = focusName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            }
        });
        PRESS_ON(widgetOf(r.StartRace), Qt::Key_Space);
        watch.stop();
        QCOMPARE(focusAfterTab, widgetOf(r.Beenden)->objectName());
        QVERIFY(game.program.isEnding());
        QVERIFY(!windowOf(r.window)->isVisible());
        QVERIFY(!r.Eintragen.Visible());
    }
};

QTEST_MAIN(OvaloKeyboardTest)
#include "tst_ovalo_keyboard.moc"
