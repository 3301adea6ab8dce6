// What a game gives the benchmarks: its races for the race probe, and its own benchmarks of one
// move for the tick bench with the rows that it makes of their medians. A game's
// add_game(BENCHMARK sources...) names the sources that define NAME::benchmark(), in the game's
// namespace, which is named as its program; the build lists them all in bench_games.h.
#pragma once

#include "race_figures.h"
#include "table_row.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace form {
class Program;
}

namespace bench {

// A game started on the run time with its window shown and painted, for whole races.
class RacingGame {
public:
    virtual ~RacingGame() = default;

    virtual void setPaced(bool paced) = 0;
    // One race from the seed, from the start line back to it.
    virtual RaceFigures race(std::uint64_t seed) = 0;
    virtual form::Program& program() = 0;
};

// The median of a benchmark's repetitions, and its counters.
struct TickMedian {
    double microseconds = 0;
    benchmark::UserCounters counters;
};
// By the benchmark's name.
using TickMedians = std::map<std::string, TickMedian, std::less<>>;

// "12.34 us", "123.4 us": as the tick rows give a time.
inline std::string microseconds(double value) {
    return fixed(value, value < 10 ? 2 : 1) + " us";
}

// Registers a benchmark with the repetitions and the unit that every one is run with.
using AddTickBenchmark = benchmark::internal::Benchmark* (*)(const char* name,
                                                             void (*function)(benchmark::State&));

struct GameBenchmark {
    std::string_view title; // as the rows name the game: add_game's TITLE, GAME_TITLE
    // Needs a QApplication.
    std::unique_ptr<RacingGame> (*startForRaces)(bool paced);
    void (*addTickBenchmarks)(AddTickBenchmark add);
    // Prints the game's rows of the table from the medians of its benchmarks.
    void (*printTickRows)(const TickMedians& medians);
};

} // namespace bench
