// Sprintaro's entry for ./bench: its races for the race probe, and the cost of one tick of the
// race timer beside an empty event round and a repaint of the whole window.
#include "game_benchmark.h"
#include "sprintaro_under_test.h"

#include <QCoreApplication>

#include <memory>

namespace sprintaro {
namespace {

using bench::microseconds;
using bench::SprintaroUnderTest;

// Each iteration raises one tick and then runs the event loop, so the repaint that the moved cars
// ask for falls inside the measured time.
void raceTick(benchmark::State& state) {
    SprintaroUnderTest game(/*paced=*/false);
    // Read after the constructor has waited for the first paint, so that paint is not counted.
    const int paintsBefore = game.paintWatch().paints();
    for (auto _ : state) {
        game.raceTick();
        QCoreApplication::processEvents();
        // A finished race has turned the run-out timer on, and its ticks would run in the event
        // rounds measured next. The cars go back with the clock stopped.
        if (game.raceHasEnded()) {
            state.PauseTiming();
            game.restartRaceTicks();
            state.ResumeTiming();
        }
    }
    // Divided by the iterations: 1000 paints in 1000 ticks give 1.00.
    state.counters["paints"] = benchmark::Counter(game.paintWatch().paints() - paintsBefore,
                                                  benchmark::Counter::kAvgIterations);
}

// Raises no tick, so it shows how much of the race tick's time is the event round itself.
void emptyEventRound(benchmark::State& state) {
    SprintaroUnderTest game(/*paced=*/false);
    for (auto _ : state)
        QCoreApplication::processEvents();
}

void wholeRepaint(benchmark::State& state) {
    SprintaroUnderTest game(/*paced=*/false);
    for (auto _ : state)
        game.repaintWholeWindow();
}

std::unique_ptr<bench::RacingGame> startForRaces(bool paced) {
    return std::make_unique<SprintaroUnderTest>(paced);
}

// printTickRows() looks the medians up by these names, so a name has to change in both places.
void addTickBenchmarks(bench::AddTickBenchmark add) {
    add("sprintaro_race_tick", raceTick);
    add("sprintaro_empty_event_round", emptyEventRound);
    add("sprintaro_whole_repaint", wholeRepaint);
}

void printTickRows(const bench::TickMedians& medians) {
    using bench::fixed;
    using bench::printRow;
    const bench::TickMedian& tick = medians.at("sprintaro_race_tick");
    const bench::TickMedian& repaint = medians.at("sprintaro_whole_repaint");
    // The ratio is tick over repaint: 20 µs beside 80 µs prints as 0.25x.
    printRow("One race tick + its paint, " GAME_TITLE " (Timer_Timer)",
             microseconds(tick.microseconds) + ", " + fixed(tick.counters.at("paints"), 2) +
                 " paints",
             "whole-window repaint " + microseconds(repaint.microseconds),
             fixed(tick.microseconds / repaint.microseconds, 2) + "x the repaint");
    printRow("  reference: empty event round, " GAME_TITLE,
             microseconds(medians.at("sprintaro_empty_event_round").microseconds), "", "");
}

} // namespace

bench::GameBenchmark benchmark() {
    return {GAME_TITLE, startForRaces, addTickBenchmarks, printTickRows};
}

} // namespace sprintaro
