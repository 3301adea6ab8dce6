// Ovalo's entry for ./bench: its races for the race probe, and the cost of one pass of a race
// beside an empty pump and a repaint of the whole window.
#include "game_benchmark.h"
#include "ovalo_under_test.h"

#include <cstdint>
#include <memory>

namespace ovalo {
namespace {

using bench::microseconds;
using bench::OvaloUnderTest;

// A pass cannot be cut out of a race, which runs inside the click: a whole race is timed and
// divided by its passes.
void wholeRace(benchmark::State& state) {
    OvaloUnderTest game(/*paced=*/false);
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

void emptyPump(benchmark::State& state) {
    OvaloUnderTest game(/*paced=*/false);
    for (auto _ : state)
        game.pump();
}

void wholeRepaint(benchmark::State& state) {
    OvaloUnderTest game(/*paced=*/false);
    for (auto _ : state)
        game.repaintWholeWindow();
}

std::unique_ptr<bench::RacingGame> startForRaces(bool paced) {
    return std::make_unique<OvaloUnderTest>(paced);
}

void addTickBenchmarks(bench::AddTickBenchmark add) {
    add("ovalo_race", wholeRace)->UseManualTime();
    add("ovalo_empty_pump", emptyPump);
    add("ovalo_whole_repaint", wholeRepaint);
}

void printTickRows(const bench::TickMedians& medians) {
    using bench::fixed;
    using bench::printRow;
    const bench::TickMedian& race = medians.at("ovalo_race");
    const double passes = race.counters.at("passes");
    const double pass = race.microseconds / passes;
    const bench::TickMedian& repaint = medians.at("ovalo_whole_repaint");
    printRow("One race pass + its paint, " GAME_TITLE " (4 moves, pump)",
             microseconds(pass) + " (race of " + fixed(passes, 0) + " passes)",
             "whole-window repaint " + microseconds(repaint.microseconds),
             fixed(pass / repaint.microseconds, 2) + "x the repaint");
    printRow("  reference: unpaced pump, nothing queued, " GAME_TITLE,
             microseconds(medians.at("ovalo_empty_pump").microseconds), "", "");
}

} // namespace

bench::GameBenchmark benchmark() {
    return {GAME_TITLE, startForRaces, addTickBenchmarks, printTickRows};
}

} // namespace ovalo
