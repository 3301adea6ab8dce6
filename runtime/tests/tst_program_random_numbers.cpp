// The program's random numbers: the same at every start, another sequence once seeded from the
// clock.
#include "headless_face.h"
#include "program.h"
#include "random_sequence.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>

namespace {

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

class TestProgramRandomNumbers final : public QObject {
    Q_OBJECT

private slots:
    // Unseeded, every program start draws the same random numbers.
    void unseededRandomNumbersAreTheSameAtEveryStart();

    // Seeding from the clock gives another sequence than the unseeded one, chosen by the time of
    // the call to the nanosecond.
    void seedingFromTheClockGivesAnotherSequence();
};

void TestProgramRandomNumbers::unseededRandomNumbersAreTheSameAtEveryStart() {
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

void TestProgramRandomNumbers::seedingFromTheClockGivesAnotherSequence() {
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

QTEST_MAIN(TestProgramRandomNumbers)
#include "tst_program_random_numbers.moc"
