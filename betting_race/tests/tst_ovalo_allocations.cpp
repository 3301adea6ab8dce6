// A pass of Ovalo's race allocates nothing: only arithmetic and properties between two frames.
#include "allocation_tally.h"
#include "pump_watch.h"
#include "running_game.h"

#include <QTest>

#include <algorithm>
#include <vector>

using allocations::Tally;

namespace {

// The run time's pump, under both of its names: form::pumpEvents() and Program::pumpEvents().
constexpr const char* pumpFunctions[] = {"_ZN4form10pumpEventsEv",
                                         "_ZN4form7Program10pumpEventsEv"};

} // namespace

class OvaloAllocationTest final : public QObject {
    Q_OBJECT

private slots:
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

QTEST_MAIN(OvaloAllocationTest)
#include "tst_ovalo_allocations.moc"
