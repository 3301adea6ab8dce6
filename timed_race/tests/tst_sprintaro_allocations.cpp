// The ticks of both games allocate nothing: only arithmetic and properties between two frames.
#include "allocation_count.h"
#include "pump_watch.h"
#include "running_game.h"
#include "sprintaro_fixture.h"

// Both games name their handlers' header alike; this is Sprintaro's.
#include "../timed_race/handlers.h"
#include "qt_access.h"
#include "tests/std_string.h"

#include <QTest>

#include <algorithm>
#include <vector>

using form::qt::widgetOf;

namespace {

// The run time's pump, under both of its names: form::pumpEvents() and Program::pumpEvents().
constexpr const char* pumpFunctions[] = {"_ZN4form10pumpEventsEv",
                                         "_ZN4form7Program10pumpEventsEv"};

// What the counted stretches of one kind allocated, and where the first allocating one did.
struct Tally {
    int stretches = 0;
    int allocating = 0;
    int allocations = 0;
    int first = 0; // the number of the first allocating stretch
    QStringList where;

    void add(int allocationsInStretch, const QStringList& whereInStretch) {
        ++stretches;
        if (allocationsInStretch == 0)
            return;
        if (allocating++ == 0) {
            first = stretches;
            where = whereInStretch;
        }
        allocations += allocationsInStretch;
    }
    // Says how many and, on the test's output, where.
    QString report(const char* kind) const {
        const QString summary = QStringLiteral("%1 allocations in %2 of %3 %4, first in number %5")
                                    .arg(allocations)
                                    .arg(allocating)
                                    .arg(stretches)
                                    .arg(QLatin1String(kind))
                                    .arg(first);
        if (allocations > 0)
            qWarning("%s:\n  %s", qPrintable(summary), qPrintable(where.join(u"\n  ")));
        return summary;
    }
};

QStringList whereAll() {
    QStringList where;
    for (int i = 0; i < allocations::stacksKept(); ++i)
        where.append(allocations::describe(allocations::stack(i)));
    return where;
}

enum class Phase { Race, RunOut, Ceremony };

using TimerHandler = void (*)(sprintaro::Form1&);

// Runs a race as a user starts it; the timers do the rest.
bool runSprintaroRace(Sprintaro& s) {
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(widgetOf(s.f.B_Start), Qt::LeftButton);
    const bool over = Sprintaro::runUntil([&s] { return s.f.B_Start.Enabled(); });
    QTest::mouseClick(widgetOf(s.f.B_Start), Qt::LeftButton);
    return over;
}

} // namespace

Q_DECLARE_METATYPE(Phase)

class AllocationTest final : public QObject {
    Q_OBJECT

private slots:
    void everyTickOfASprintaroRaceAllocatesNothing_data() {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<bool>("paced");
        for (const bool paced : {true, false}) {
            const char* pace = paced ? "paced" : "unpaced";
            QTest::addRow("race ticks, %s", pace) << Phase::Race << paced;
            QTest::addRow("run-out ticks, %s", pace) << Phase::RunOut << paced;
            QTest::addRow("the ceremony tick, %s", pace) << Phase::Ceremony << paced;
        }
    }

    // A tick of any phase, the one that hands over to the next phase included, draws, moves,
    // compares and switches timers without asking for memory; what it repaints is held by the
    // form and sent after it.
    void everyTickOfASprintaroRaceAllocatesNothing() {
        QFETCH(Phase, phase);
        QFETCH(bool, paced);
        Sprintaro s;
        s.program.setPaced(paced);
        QVERIFY(s.start());
        // The fastest race: the phases are the same at every speed.
        widgetOf(s.f.Speed)->setValue(widgetOf(s.f.Speed)->maximum());

        form::Timer* timers[] = {&s.f.Timer, &s.f.Zieleinfahrt, &s.f.Siegerehrung};
        const TimerHandler handlers[] = {sprintaro::Timer_Timer, sprintaro::Zieleinfahrt_Timer,
                                         sprintaro::Siegerehrung_Timer};
        const int p = static_cast<int>(phase);
        bool counting = false;
        Tally tally;
        // The run time raises this in place of the game's handler and runs it the same way: the
        // count brackets exactly the game's handler.
        timers[p]->onTimer([&s, &tally, &counting, handler = handlers[p]] {
            if (!counting) {
                handler(s.f);
                return;
            }
            allocations::start();
            handler(s.f);
            const int allocated = allocations::stop();
            tally.add(allocated, allocated ? whereAll() : QStringList());
        });

        // The first race makes what lasts: Qt's caches, the capacities of the run time.
        QVERIFY(runSprintaroRace(s));
        counting = true;
        QVERIFY(runSprintaroRace(s));
        counting = false;

        QVERIFY(tally.stretches > 0);
        if (phase == Phase::Ceremony)
            QCOMPARE(tally.stretches, 1);
        QVERIFY2(tally.allocations == 0, qPrintable(tally.report("ticks")));
    }

    // A pass of the race loop, the four moves, the finish test and the loop itself, allocates
    // nothing. The pump between two passes is Qt's: its repaints and its event delivery allocate,
    // and are told apart by the pump on their call stacks.
    void aPassOfAnOvaloRaceAllocatesNothing() {
        std::vector<allocations::Code> pump;
        for (const char* name : pumpFunctions) {
            pump.push_back(allocations::codeOf(name));
            QVERIFY2(!pump.back().isEmpty(), name);
        }
        const auto insideAPump = [&pump](allocations::Stack stack) {
            return std::ranges::any_of(
                pump, [stack](allocations::Code code) { return allocations::calls(stack, code); });
        };
        RunningGame game;
        game.typeStakes({"10", "20", "30", "40"});
        game.runRace();
        game.enterWinnings();

        game.typeStakes({"10", "20", "30", "40"});
        Tally passes;
        int pumpAllocations = 0;
        int cutOff = 0;
        bool counting = false;
        // From the end of one pump's timer to the start of the next: the rest of that pump, a
        // whole pass, and the beginning of the next pump.
        PumpWatch watch([&] {
            const int allocated = allocations::stop();
            if (counting) {
                int inPass = 0;
                QStringList where;
                for (int i = 0; i < allocations::stacksKept(); ++i) {
                    const allocations::Stack stack = allocations::stack(i);
                    if (insideAPump(stack)) {
                        ++pumpAllocations;
                    } else if (stack.size() == allocations::maxDepth) {
                        ++cutOff; // the pump may lie beyond the frames kept
                    } else {
                        ++inPass;
                        where.append(allocations::describe(stack));
                    }
                }
                if (allocated > allocations::stacksKept())
                    inPass += allocated - allocations::stacksKept(); // unseen: counted against
                passes.add(inPass, where);
            }
            counting = true;
            allocations::start();
        });
        game.runRace();
        allocations::stop();
        watch.stop();

        qInfo("%d passes; the pumps between them allocated %d times", passes.stretches,
              pumpAllocations);
        QVERIFY(passes.stretches >= 188);
        QCOMPARE(cutOff, 0);
        // The stacks were read: a pump that repaints four moved cars allocates in Qt.
        QVERIFY(pumpAllocations > 0);
        QVERIFY2(passes.allocations == 0, qPrintable(passes.report("passes")));
    }
};

QTEST_MAIN(AllocationTest)
#include "tst_allocations.moc"
