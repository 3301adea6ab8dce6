// The program's own rules, on the headless face: how it ends, how timers hand over, and its
// random numbers.
#include "command_button.h"
#include "form.h"
#include "headless_face.h"
#include "program.h"
#include "random_sequence.h"
#include "timer.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>

namespace {

// More passes than any test loop makes before it is ended; reaching it means ending failed.
constexpr int maxPasses = 100'000;
// The pass of a pumping loop at which a test ends the program.
constexpr int triggerPass = 10;

// A program on the headless face, whose user the test is.
struct HeadlessProgram {
    HeadlessProgram() {
        auto owned = std::make_unique<form::HeadlessFace>(shown);
        face = owned.get();
        program = std::make_unique<form::Program>(std::move(owned));
    }
    Q_DISABLE_COPY_MOVE(HeadlessProgram)

    std::ostringstream shown;
    form::HeadlessFace* face = nullptr;
    std::unique_ptr<form::Program> program;
};

// A small form of the kind the games build: buttons and timers.
struct TestForm {
    TestForm() = default;
    Q_DISABLE_COPY_MOVE(TestForm)

    // clang-format off
    form::Form window{{.name = "Testform", .caption = "Testform", .left = 1500, .top = 1500, .width = 6000, .height = 3000}};

    form::CommandButton Schleife{window, {.name = "Schleife", .left = 120,  .top = 120, .width = 1500, .height = 495, .caption = "Schleife", .tabIndex = 0}};
    form::CommandButton Knopf   {window, {.name = "Knopf",    .left = 1800, .top = 120, .width = 1500, .height = 495, .caption = "E N D E", .tabIndex = 1}};
    form::Timer         Takt    {window, {.name = "Takt",     .interval = 1}};
    form::Timer         Zaehler {window, {.name = "Zaehler",  .interval = 1}};
    // clang-format on
};

enum class Ending { EndButton, TimerHandler };

QList<float> nextRandoms(int count) {
    QList<float> values;
    for (int i = 0; i < count; ++i)
        values.append(form::nextRandom());
    return values;
}

// The system clock as the run time reads it for a seed.
std::uint64_t clockNanoseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestProgramRules final : public QObject {
    Q_OBJECT

private slots:
    // Ending from a handler run inside a pump stops the loop that pumped, at that very pump, and
    // the event loop with it.
    void endingInsideAPumpStopsThePumpingLoop_data();
    void endingInsideAPumpStopsThePumpingLoop();

    // End the program never returns: nothing after it in the handler runs.
    void endProgramNeverReturns();

    // A timer disabled in its own handler raises no further event, and the next one takes over.
    void aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent();

    // Unseeded, every program start draws the same random numbers.
    void unseededRandomNumbersAreTheSameAtEveryStart();

    // Seeding from the clock gives another sequence than the unseeded one, chosen by the time of
    // the call to the nanosecond.
    void seedingFromTheClockGivesAnotherSequence();
};

void TestProgramRules::endingInsideAPumpStopsThePumpingLoop_data() {
    QTest::addColumn<Ending>("ending");

    QTest::newRow("E N D E clicked") << Ending::EndButton;
    QTest::newRow("timer handler ends") << Ending::TimerHandler;
}

void TestProgramRules::endingInsideAPumpStopsThePumpingLoop() {
    QFETCH(Ending, ending);
    HeadlessProgram p;
    TestForm t;
    int passes = 0;
    int passesAtEnd = -1;
    bool afterLoop = false;
    bool afterEnd = false;

    const auto end = [&] {
        passesAtEnd = passes;
        form::endProgram();
        afterEnd = true;
    };
    t.Knopf.onClick(end);
    t.Takt.onTimer(end);
    t.Schleife.onClick([&] {
        t.Schleife.setEnabled(false);
        while (passes < maxPasses) {
            ++passes;
            if (passes == triggerPass && ending == Ending::TimerHandler)
                t.Takt.setEnabled(true);
            form::pumpEvents();
        }
        afterLoop = true;
    });
    // The player clicks the end button while the loop pumps.
    p.face->onPass([&] {
        if (passes == triggerPass && ending == Ending::EndButton)
            t.Knopf.click();
    });
    p.face->whenIdle([&] { t.Schleife.click(); });

    QCOMPARE(p.program->run(t.window), 0);

    QVERIFY(p.program->isEnding());
    QVERIFY(passesAtEnd >= triggerPass);
    QCOMPARE(passes, passesAtEnd);
    QVERIFY(!afterLoop);
    QVERIFY(!afterEnd);
}

void TestProgramRules::endProgramNeverReturns() {
    HeadlessProgram p;
    TestForm t;
    bool afterEnd = false;
    bool actedAfterEnd = false;
    t.Knopf.onClick([&afterEnd] {
        form::endProgram();
        afterEnd = true;
    });
    p.face->whenIdle([&] { t.Knopf.click(); });
    p.face->whenIdle([&] { actedAfterEnd = true; });

    QCOMPARE(p.program->run(t.window), 0);

    QVERIFY(p.program->isEnding());
    QVERIFY(!afterEnd);
    QVERIFY(!actedAfterEnd);
}

void TestProgramRules::aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent() {
    HeadlessProgram p;
    TestForm t;
    int taktTicks = 0;
    int zaehlerTicks = 0;
    // A machine of phases, one timer each: each phase disables itself, then enables the next.
    t.Takt.onTimer([&] {
        ++taktTicks;
        t.Takt.setEnabled(false);
        t.Zaehler.setEnabled(true);
    });
    t.Zaehler.onTimer([&] {
        if (++zaehlerTicks == 10)
            t.Zaehler.setEnabled(false);
    });
    p.face->whenIdle([&] { t.Takt.setEnabled(true); });
    int frames = 0;
    p.face->onPass([&] {
        if (++frames == maxPasses)
            p.program->end();
    });

    QCOMPARE(p.program->run(t.window), 0);

    QCOMPARE(taktTicks, 1);
    QCOMPARE(zaehlerTicks, 10);
    QVERIFY(!t.Takt.Enabled());
}

void TestProgramRules::unseededRandomNumbersAreTheSameAtEveryStart() {
    QList<float> firstStart;
    {
        HeadlessProgram p;
        firstStart = nextRandoms(20);
    }
    QList<float> secondStart;
    {
        HeadlessProgram p;
        secondStart = nextRandoms(20);
    }

    QCOMPARE(secondStart, firstStart);
    form::RandomSequence unseeded;
    for (const float value : firstStart)
        QCOMPARE(value, unseeded.next());
}

void TestProgramRules::seedingFromTheClockGivesAnotherSequence() {
    QList<float> unseeded;
    {
        HeadlessProgram p;
        unseeded = nextRandoms(20);
    }
    HeadlessProgram p;

    // The readings around the call lie well under a microsecond apart; where the clock was set
    // between them or the test was held up for over a millisecond, the call is made again.
    constexpr std::uint64_t widestSpan = 1'000'000;
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    bool bracketed = false;
    for (int tries = 0; tries < 100 && !bracketed; ++tries) {
        before = clockNanoseconds();
        form::seedFromClock();
        after = clockNanoseconds();
        bracketed = before <= after && after - before <= widestSpan;
    }
    QVERIFY(bracketed);
    const QList<float> seeded = nextRandoms(20);

    QVERIFY(seeded != unseeded);
    // Two calls may read the same time on a coarse clock, so the sequence is traced to its seed
    // instead: the clock's reading at the call, to the nanosecond. Seeds a nanosecond apart draw
    // different sequences, so runs started at different times differ.
    QList<std::uint64_t> seeds;
    for (std::uint64_t seed = before; seed <= after; ++seed) {
        form::RandomSequence candidate;
        candidate.seed(seed);
        if (std::ranges::all_of(seeded, [&](float value) { return candidate.next() == value; }))
            seeds.append(seed);
    }
    QVERIFY2(seeds.size() == 1,
             qPrintable(u"%1 seeds between %2 and %3"_qs.arg(seeds.size()).arg(before).arg(after)));
}

QTEST_MAIN(TestProgramRules)
#include "tst_program_rules.moc"
