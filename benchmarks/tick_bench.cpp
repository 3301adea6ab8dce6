// The cost of one move on the offscreen platform, handler plus the repaint of what changed, beside
// an event round with nothing to do and a repaint of the whole window of the same game: each
// game's own benchmarks (game_benchmark.h), run alike.
//
// Usage: tick_bench [Google Benchmark options]
#include "bench_games.h"
#include "game_benchmark.h"
#include "table_row.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int repetitions = 5;
constexpr double minimumSecondsPerRepetition = 0.2;

benchmark::internal::Benchmark* addTickBenchmark(const char* name,
                                                 void (*function)(benchmark::State&)) {
    return benchmark::RegisterBenchmark(name, function)
        ->Repetitions(repetitions)
        ->MinTime(minimumSecondsPerRepetition)
        ->Unit(benchmark::kMicrosecond);
}

// Keeps the median of each benchmark's repetitions and prints nothing: ./bench prints one table.
class MedianCollector final : public benchmark::BenchmarkReporter {
public:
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
    const bench::TickMedians& medians() const { return m_medians; }

private:
    bench::TickMedians m_medians;
    bool m_failed = false;
};

} // namespace

int main(int argc, char* argv[]) {
    // The cost of the work itself, without a display server in between.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    for (const bench::GameBenchmark& game : bench::games)
        game.addTickBenchmarks(addTickBenchmark);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    if (collector.failed())
        return 1;
    for (const bench::GameBenchmark& game : bench::games)
        game.printTickRows(collector.medians());
    return 0;
}
