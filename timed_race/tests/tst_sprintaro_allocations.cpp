// Sprintaro's ticks allocate nothing: only arithmetic and properties between two frames.
#include "allocation_tally.h"
#include "handlers.h"
#include "qt_access.h"
#include "sprintaro_fixture.h"

#include <QTest>

using allocations::Tally;
using allocations::whereAll;
using form::qt::widgetOf;

namespace {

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

class SprintaroAllocationTest final : public QObject {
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
};

QTEST_MAIN(SprintaroAllocationTest)
#include "tst_sprintaro_allocations.moc"
