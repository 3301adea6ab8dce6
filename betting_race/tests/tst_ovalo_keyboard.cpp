// Ovalo played with the keyboard alone: every key goes to the control that has the focus.
#include "rules.h"
#include "running_game.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

namespace {

constexpr double startingFortune = 1000;
constexpr float finishLine = 9480; // ZielLinie's x

// The fortunes that the rules give after one race, from the stakes and where the cars stand.
QStringList settledFortunes(const QList<double>& before, const QList<int>& stakes,
                            const QList<float>& positions) {
    const float lead = *std::ranges::max_element(positions);
    QStringList fortunes;
    for (int k = 0; k < 4; ++k) {
        const double fortune = positions[k] == lead ? before[k] + stakes[k] * ovalo::payoutFactor
                                                    : before[k] - stakes[k];
        fortunes.append(QString::number(fortune));
    }
    return fortunes;
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("nothing");
}

} // namespace

// Sends keys to the widget with the focus once it is the one expected: QTest would deliver them
// to any widget, focused or not.
#define PRESS_ON(expected, key)                                                                    \
    do {                                                                                           \
        QCOMPARE(focusName(), (expected)->objectName());                                           \
        QTest::keyClick(QApplication::focusWidget(), key);                                         \
    } while (false)
#define TYPE_INTO(expected, text)                                                                  \
    do {                                                                                           \
        QCOMPARE(focusName(), (expected)->objectName());                                           \
        QTest::keyClicks(QApplication::focusWidget(), text);                                       \
    } while (false)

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
        QList<double> fortunes(4, startingFortune);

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
            QCOMPARE(focusName(), game.stake(1).widget()->objectName());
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
