// The cost of one move on the offscreen platform, handler plus the repaint of what changed, beside
// an event round with nothing to do and a repaint of the whole window of the same game.
//
// Usage: tick_bench [Google Benchmark options]
#include "ovalo_under_test.h"
#include "sprintaro_under_test.h"
#include "table_row.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

constexpr int repetitions = 5;
constexpr double minimumSecondsPerRepetition = 0.2;

void sprintaroRaceTick(benchmark::State& state) {
    bench::SprintaroUnderTest game(/*paced=*/false);
    const int paintsBefore = game.paintWatch().paints();
    for (auto _ : state) {
        game.raceTick();
        QCoreApplication::processEvents();
        if (game.raceHasEnded()) {
            state.PauseTiming();
            game.restartRaceTicks();
            state.ResumeTiming();
        }
    }
    state.counters["paints"] = benchmark::Counter(game.paintWatch().paints() - paintsBefore,
                                                  benchmark::Counter::kAvgIterations);
}

void sprintaroEmptyEventRound(benchmark::State& state) {
    bench::SprintaroUnderTest game(/*paced=*/false);
    for (auto _ : state)
        QCoreApplication::processEvents();
}

void sprintaroWholeRepaint(benchmark::State& state) {
    bench::SprintaroUnderTest game(/*paced=*/false);
    for (auto _ : state)
        game.repaintWholeWindow();
}

// A pass cannot be cut out of a race, which runs inside the click: a whole race is timed and
// divided by its passes.
void ovaloRace(benchmark::State& state) {
    bench::OvaloUnderTest game(/*paced=*/false);
    std::uint64_t seed = 1;
    std::int64_t passes = 0;
    for (auto _ : state) {
        const bench::RaceFigures race = game.race(seed++);
        state.SetIterationTime(race.wallSeconds);
        passes += race.moves;
    }
    state.counters["passes"] =
        benchmark::Counter(double(passes), benchmark::Counter::kAvgIterations);
}

void ovaloEmptyPump(benchmark::State& state) {
    bench::OvaloUnderTest game(/*paced=*/false);
    for (auto _ : state)
        game.pump();
}

void ovaloWholeRepaint(benchmark::State& state) {
    bench::OvaloUnderTest game(/*paced=*/false);
    for (auto _ : state)
        game.repaintWholeWindow();
}

void registerAll() {
    const auto add = [](const char* name, void (*function)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, function)
            ->Repetitions(repetitions)
            ->MinTime(minimumSecondsPerRepetition)
            ->Unit(benchmark::kMicrosecond);
    };
    add("sprintaro_race_tick", sprintaroRaceTick);
    add("sprintaro_empty_event_round", sprintaroEmptyEventRound);
    add("sprintaro_whole_repaint", sprintaroWholeRepaint);
    add("ovalo_race", ovaloRace)->UseManualTime();
    add("ovalo_empty_pump", ovaloEmptyPump);
    add("ovalo_whole_repaint", ovaloWholeRepaint);
}

// Keeps the median of each benchmark's repetitions and prints nothing: ./bench prints one table.
class MedianCollector final : public benchmark::BenchmarkReporter {
public:
    struct Median {
        double microseconds = 0;
        benchmark::UserCounters counters;
    };

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                m_failed = true;
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_medians[run.run_name.function_name] = {seconds * 1e6, run.counters};
        }
    }

    bool failed() const { return m_failed; }
    const Median& operator[](const std::string& name) const { return m_medians.at(name); }

private:
    std::map<std::string, Median> m_medians;
    bool m_failed = false;
};

std::string microseconds(double value) {
    return bench::fixed(value, value < 10 ? 2 : 1) + " us";
}

void printTable(const MedianCollector& medians) {
    using bench::fixed;
    using bench::printRow;
    const auto race = medians["ovalo_race"];
    const double passes = race.counters.at("passes");
    const double pass = race.microseconds / passes;
    const auto ovaloRepaint = medians["ovalo_whole_repaint"];
    printRow("One race pass + its paint, Ovalo (4 moves, pump)",
             microseconds(pass) + " (race of " + fixed(passes, 0) + " passes)",
             "whole-window repaint " + microseconds(ovaloRepaint.microseconds),
             fixed(pass / ovaloRepaint.microseconds, 2) + "x the repaint");
    printRow("  reference: unpaced pump, nothing queued, Ovalo",
             microseconds(medians["ovalo_empty_pump"].microseconds), "", "");

    const auto tick = medians["sprintaro_race_tick"];
    const auto sprintaroRepaint = medians["sprintaro_whole_repaint"];
    printRow("One race tick + its paint, Sprintaro (Timer_Timer)",
             microseconds(tick.microseconds) + ", " + fixed(tick.counters.at("paints"), 2) +
                 " paints",
             "whole-window repaint " + microseconds(sprintaroRepaint.microseconds),
             fixed(tick.microseconds / sprintaroRepaint.microseconds, 2) + "x the repaint");
    printRow("  reference: empty event round, Sprintaro",
             microseconds(medians["sprintaro_empty_event_round"].microseconds), "", "");
}

} // namespace

int main(int argc, char* argv[]) {
    // The cost of the work itself, without a display server in between.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    registerAll();
    MedianCollector medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    benchmark::Shutdown();
    if (medians.failed())
        return 1;
    printTable(medians);
    return 0;
}
