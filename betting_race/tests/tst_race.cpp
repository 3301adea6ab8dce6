// The race run inside a click on the flag button.
#include "pump_watch.h"
#include "qt_access.h"
#include "running_game.h"
#include "tests/std_string.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

constexpr float finishLine = 9480;
constexpr float longestStep = 49;

// Passes that a race needs at the least: every step the longest, from the start to the line.
constexpr int fewestPasses = 189;

bool isWhole(float twips) {
    return std::floor(twips) == twips;
}

} // namespace

class RaceTest final : public QObject {
    Q_OBJECT

private slots:
    // No race ends early or overshoots: the arrived cars stand between the line and one step past.
    void everyRaceLastsAtLeast189PassesAndEndsJustPastTheLine() {
        RunningGame game;
        for (int race = 0; race < 30; ++race) {
            QList<float> before = game.positions();
            QStringList faults;
            PumpWatch watch([&] {
                const QList<float> now = game.positions();
                for (int k = 0; k < 4; ++k) {
                    const float step = now[k] - before[k];
                    if (step < 0 || step > longestStep || !isWhole(now[k]))
                        faults.append(QStringLiteral("car %1 from %2 to %3")
                                          .arg(k + 1)
                                          .arg(before[k])
                                          .arg(now[k]));
                }
                before = now;
            });
            game.runRace();
            watch.stop();

            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u", ")));
            QVERIFY2(watch.pumps() >= fewestPasses, qPrintable(QString::number(watch.pumps())));
            int arrived = 0;
            for (const float left : game.positions()) {
                QVERIFY(isWhole(left));
                if (left >= finishLine) {
                    ++arrived;
                    QVERIFY2(left <= finishLine + longestStep, qPrintable(QString::number(left)));
                }
            }
            QVERIFY(arrived >= 1);
            QVERIFY(game.rennbahn.Eintragen.Visible());
            game.enterWinnings();
        }
    }

    void aCarExactlyOnTheLineHasArrived_data() {
        QTest::addColumn<int>("car");
        for (int k = 1; k <= 4; ++k)
            QTest::addRow("car %d", k) << k;
    }

    // Reaching the line counts as arriving, for every car: the race is over before any move.
    void aCarExactlyOnTheLineHasArrived() {
        QFETCH(int, car);
        RunningGame game;
        game.car(car).setLeft(finishLine);
        const QList<float> placed = game.positions();
        PumpWatch watch;
        game.runRace();
        QCOMPARE(watch.pumps(), 0);
        QCOMPARE(game.positions(), placed);
        QVERIFY(game.rennbahn.Eintragen.Visible());
        QVERIFY(!game.rennbahn.StartRace.Enabled());
    }

    // A pass moves all four cars before the finish test, so several can arrive in one pass.
    void aRaceCanEndWithSeveralCarsPastTheLine() {
        // About one race in twenty ends so; a thousand without one would mean a pass cut short.
        constexpr int races = 1000;
        RunningGame game;
        int severalArrived = 0;
        for (int race = 0; race < races && severalArrived == 0; ++race) {
            game.runRace();
            severalArrived = std::ranges::count_if(game.positions(),
                                                   [](float left) { return left >= finishLine; });
            if (severalArrived < 2)
                severalArrived = 0;
            game.enterWinnings();
        }
        QVERIFY(severalArrived >= 2);
    }

    // While the cars run, no second race, no settlement and no change of stake can begin.
    void theFlagTheStakesAndTheSettlementAreLockedWhileTheCarsRun() {
        RunningGame game;
        auto& r = game.rennbahn;
        game.typeStakes({"10", "20", "30", "40"});
        int unlockedPumps = 0;
        PumpWatch watch([&] {
            bool unlocked = r.StartRace.Enabled() || r.Eintragen.Visible();
            for (int k = 1; k <= 4; ++k)
                unlocked = unlocked || game.stake(k).Enabled();
            if (unlocked)
                ++unlockedPumps;
        });
        bool triedDuringTheRace = false;
        QTimer::singleShot(0, windowOf(r.window), [&] {
            triedDuringTheRace = !r.Eintragen.Visible();
            QTest::keyClick(widgetOf(game.stake(1)), Qt::Key_7);
            QTest::mouseClick(widgetOf(r.Eintragen), Qt::LeftButton);
        });
        game.runRace();
        watch.stop();

        QVERIFY(watch.pumps() >= fewestPasses);
        QCOMPARE(unlockedPumps, 0);
        QVERIFY(triedDuringTheRace);
        QCOMPARE(game.stake(1).Text(), "10");
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(game.fortune(k).Text(), "1000");
        // The race is over: only the settlement is open.
        QVERIFY(r.Eintragen.Visible());
        QVERIFY(!r.StartRace.Enabled());
        for (int k = 1; k <= 4; ++k)
            QVERIFY(!game.stake(k).Enabled());
    }

    // The four cars are equal: each leads about a quarter of many races.
    void everyCarLeadsAboutAQuarterOfTheRaces() {
        constexpr int races = 1000;
        // Chi-square with 3 degrees of freedom, exceeded by chance once in a thousand sequences:
        // seeded from the clock, a fair game would fail one run in a thousand. A fixed seed runs
        // the same thousand races every time.
        constexpr double bound = 16.27;
        constexpr std::uint64_t seed = 1;
        RunningGame game;
        game.program.randomSequence().seed(seed);
        std::array<int, 4> leads{};
        int ties = 0;
        QList<int> passes;
        for (int race = 0; race < races; ++race) {
            PumpWatch watch;
            game.runRace();
            watch.stop();
            passes.append(watch.pumps());
            const QList<float> lefts = game.positions();
            const float lead = *std::ranges::max_element(lefts);
            if (lefts.count(lead) == 1)
                ++leads[lefts.indexOf(lead)];
            else
                ++ties;
            game.enterWinnings();
        }
        const double expected = (races - ties) / 4.0;
        double chiSquare = 0;
        for (const int count : leads)
            chiSquare += (count - expected) * (count - expected) / expected;
        std::ranges::sort(passes);
        qInfo("leads %d %d %d %d, ties %d, chi-square %.2f; passes min %d median %d max %d",
              leads[0], leads[1], leads[2], leads[3], ties, chiSquare, passes.first(),
              passes[passes.size() / 2], passes.last());
        QVERIFY2(chiSquare < bound, qPrintable(QString::number(chiSquare)));
    }

    void endingDuringARaceStopsTheCarsAtOnce_data() {
        QTest::addColumn<bool>("byEnde");
        QTest::addRow("E N D E clicked") << true;
        QTest::addRow("window closed") << false;
    }

    // Ending the program in the middle of a race leaves the loop at its pump; no car moves on.
    // Last in this file: an ended program has left every event loop, which stays so for the
    // process.
    void endingDuringARaceStopsTheCarsAtOnce() {
        QFETCH(bool, byEnde);
        constexpr int pumpsBeforeTheEnd = 20;
        RunningGame game;
        auto& r = game.rennbahn;
        QList<float> atTheEnd;
        int pumps = 0;
        PumpWatch watch([&] {
            if (++pumps == pumpsBeforeTheEnd) {
                atTheEnd = game.positions();
                if (byEnde)
                    RunningGame::click(r.Beenden);
                else
                    windowOf(r.window)->close();
            }
        });
        game.runRace();
        watch.stop();

        QVERIFY(!atTheEnd.isEmpty());
        QVERIFY(game.program.isEnding());
        QVERIFY(!windowOf(r.window)->isVisible());
        QCOMPARE(game.positions(), atTheEnd);
        QCOMPARE(watch.pumps(), pumpsBeforeTheEnd);
        QVERIFY(!r.Eintragen.Visible());
    }
};

QTEST_MAIN(RaceTest)
#include "tst_race.moc"
