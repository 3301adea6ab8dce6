// Ovalo played with the keyboard alone: every key goes to the control that has the focus.
#include "running_game.h"
#include "settlement.h"
#include "tests/focused_keys.h"

#include <QTest>

#include <algorithm>
#include <array>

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
        QVERIFY(QTest::qWaitForWindowActive(&r.window));
        std::array<double, 4> fortunes;
        fortunes.fill(startingFortune);

        const QList<QList<int>> stakesOfGame = {{100, 50, 0, 0}, {20, 0, 0, 70}};
        for (const QList<int>& stakes : stakesOfGame) {
            // Each player types a stake or passes with Tab; the fortunes are skipped.
            QList<QWidget*> boxes;
            for (int k = 1; k <= 4; ++k)
                boxes.append(game.stake(k).widget());
            for (int k = 0; k < 4; ++k) {
                if (stakes[k] != 0)
                    TYPE_INTO(boxes[k], QString::number(stakes[k]));
                PRESS_ON(boxes[k], Qt::Key_Tab);
            }
            for (int k = 1; k <= 4; ++k)
                QCOMPARE(game.stake(k).Text(),
                         stakes[k - 1] ? QString::number(stakes[k - 1]) : QString());

            // The race runs inside the key press on the flag.
            PRESS_ON(r.StartRace.widget(), Qt::Key_Space);
            QVERIFY(r.Eintragen.Visible());
            QVERIFY(std::ranges::any_of(game.positions(),
                                        [](float left) { return left >= finishLine; }));
            const QStringList expected = settledFortunes(fortunes, stakes, game.positions());

            PRESS_ON(r.Eintragen.widget(), Qt::Key_Space);
            QCOMPARE(game.fortuneTexts(), expected);
            QVERIFY(!r.Eintragen.Visible());
            COMPARE_FOCUS(game.stake(1).widget());
            for (int k = 0; k < 4; ++k)
                fortunes[k] = expected[k].toDouble();
        }

        // From the first stake box, Tab passes the other three and the flag to "E N D E".
        const QList<QWidget*> beforeEnde = {game.stake(1).widget(), game.stake(2).widget(),
                                            game.stake(3).widget(), game.stake(4).widget(),
                                            r.StartRace.widget()};
        for (QWidget* next : beforeEnde)
            PRESS_ON(next, Qt::Key_Tab);
        PRESS_ON(r.Beenden.widget(), Qt::Key_Space);
        QVERIFY(game.program.isEnding());
        QVERIFY(!r.window.isVisible());
    }
};

QTEST_MAIN(OvaloKeyboardTest)
#include "tst_ovalo_keyboard.moc"
