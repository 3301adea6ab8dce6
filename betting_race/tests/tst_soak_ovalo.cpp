// Ovalo soaked: two thousand games in one process, pacing off, every settlement checked.
#include "memory_use.h"
#include "message_catcher.h"
#include "numbers.h"
#include "qt_access.h"
#include "running_game.h"
#include "settlement.h"
#include "tests/std_string.h"

#include <QApplication>
#include <QTest>

#include <array>

using form::qt::widgetOf;

namespace {

constexpr int games = 2000;
// The early mark: by then every cache, pool and capacity that a game needs has been made.
constexpr int earlyGame = 100;
// What the process may gain from the early mark to the last game: allocator pages that happen to
// be touched late (under 100 KiB measured). A leak of 600 bytes a game would add more.
constexpr qint64 slackKiB = 1024;
constexpr double startingFortune = 1000;

// Stakes of every kind the rules take, with the value that they read from each.
struct Stake {
    QString text;
    double value;
};
const QList<Stake> stakes = {
    {"100", 100},       {"", 0},      {"abc", 0},       {"-40", -40},
    {"250", 250},       {"7", 7},     {" 12", 12},      {"1500", 1500},
    {"3x", 3},          {"+60", 60},  {"0", 0},         {"2.5", 2.5},
    {"0.1", 0.1},       {"999", 999}, {"-0.75", -0.75}, {"12.5e3", 12.5},
    {"33.333", 33.333}, {"  ", 0},    {"5000", 5000},   {"1", 1},
};

// Seventeen significant digits tell every double apart; QCOMPARE on doubles is fuzzy.
QString exact(double value) {
    return QString::number(value, 'g', 17);
}

} // namespace

class OvaloSoakTest final : public QObject {
    Q_OBJECT

private slots:
    // Game after game with stakes of every kind, each fortune stays its start plus its
    // settlements, and neither memory nor the number of widgets grows from the hundredth game on.
    void twoThousandGamesKeepEveryFortuneAndNoMemoryIsLost() {
        RunningGame game;
        std::array<double, 4> expected;
        expected.fill(startingFortune);
        qint64 earlyMemory = 0;
        qsizetype earlyWidgets = 0;
        int messages = 0;
        for (int g = 1; g <= games; ++g) {
            std::array<double, 4> staked;
            for (int k = 0; k < 4; ++k) {
                const Stake& stake = stakes[(g * (2 * k + 3) + k) % stakes.size()];
                QTest::keyClicks(widgetOf(game.stake(k + 1)), stake.text);
                staked[k] = stake.value;
            }
            game.runRace();
            QVERIFY(game.rennbahn.Eintragen.Visible());
            expected = settle(expected, staked, game.positions()).fortunes;
            // The next game reads each fortune from the text that this one wrote.
            for (double& fortune : expected)
                fortune = form::textToNumber(form::numberToText(fortune));
            MessageCatcher catcher;
            game.enterWinnings();
            messages += static_cast<int>(catcher.texts().size());
            for (int k = 0; k < 4; ++k) {
                const QString text = form::qt::toQString(game.fortune(k + 1).Text());
                if (form::textToNumber(game.fortune(k + 1).Text()) != expected[k])
                    QFAIL(qPrintable(QStringLiteral("game %1, player %2: %3, not %4")
                                         .arg(g)
                                         .arg(k + 1)
                                         .arg(text, exact(expected[k]))));
            }
            if (g == earlyGame) {
                earlyMemory = MemoryUse::now();
                earlyWidgets = QApplication::allWidgets().size();
            }
        }
        const qint64 lateMemory = MemoryUse::now();
        qInfo("%s after game %d: %lld KiB, after game %d: %lld KiB",
              qPrintable(MemoryUse::measure()), earlyGame, earlyMemory, games, lateMemory);
        QCOMPARE(messages, 0);
        QVERIFY(earlyMemory > 0);
        QVERIFY2(lateMemory - earlyMemory <= slackKiB,
                 qPrintable(QStringLiteral("grew by %1 KiB").arg(lateMemory - earlyMemory)));
        QCOMPARE(QApplication::allWidgets().size(), earlyWidgets);
        QVERIFY(!game.program.isEnding());
    }
};

QTEST_MAIN(OvaloSoakTest)
#include "tst_soak_ovalo.moc"
