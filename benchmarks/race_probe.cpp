// Races on the real X server, in this process: paced, what the window shows of every move and
// what the race costs the processor; then the same races unpaced, as fast as the machine goes.
//
// Usage: race_probe PACED_RACES UNPACED_REPEATS
#include "bench_games.h"
#include "game_benchmark.h"
#include "program.h"
#include "table_row.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// Under five per cent of one core during a paced race.
constexpr double cpuShareGoal = 0.05;
// Before a race, for the window's activation and its repaints to pass.
constexpr int settleMilliseconds = 300;

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The same seeds for paced and unpaced races, so that both run the same races.
std::uint64_t seedOf(int race) {
    return 0x5EEDu + std::uint64_t(race);
}

std::vector<bench::RaceFigures> races(bench::RacingGame& game, int count) {
    std::vector<bench::RaceFigures> figures;
    for (int race = 0; race < count; ++race)
        figures.push_back(game.race(seedOf(race)));
    return figures;
}

struct GameRaces {
    std::string name;
    double framesPerSecond = 0;
    std::vector<bench::RaceFigures> paced;
    std::vector<bench::RaceFigures> unpaced;
};

bench::RaceFigures total(const std::vector<bench::RaceFigures>& races) {
    bench::RaceFigures sum;
    for (const bench::RaceFigures& race : races) {
        sum.moves += race.moves;
        sum.newPositionPaints += race.newPositionPaints;
        sum.repeatedPaints += race.repeatedPaints;
        sum.wallSeconds += race.wallSeconds;
        sum.cpuSeconds += race.cpuSeconds;
    }
    return sum;
}

double medianWallSeconds(const std::vector<bench::RaceFigures>& races) {
    std::vector<double> seconds;
    for (const bench::RaceFigures& race : races)
        seconds.push_back(race.wallSeconds);
    return median(seconds);
}

void printFramesPerMove(const GameRaces& game) {
    using namespace bench;
    const RaceFigures sum = total(game.paced);
    const int lost = sum.moves - sum.newPositionPaints;
    printRow("Frames shown per move, paced race, " + game.name,
             fixed(double(sum.newPositionPaints) / sum.moves, 3) + " (" +
                 std::to_string(sum.newPositionPaints) + " of " + std::to_string(sum.moves) +
                 " moves)",
             std::to_string(lost) + " lost, " + std::to_string(sum.repeatedPaints) + " twice, at " +
                 fixed(game.framesPerSecond, 0) + " Hz",
             goalMet(lost == 0 && sum.repeatedPaints == 0, "1.0, none lost, none twice"));
}

void printCpuShare(const GameRaces& game) {
    using namespace bench;
    const RaceFigures sum = total(game.paced);
    const double share = sum.cpuSeconds / sum.wallSeconds;
    printRow("CPU time per second of paced race, " + game.name,
             fixed(100 * share, 2) + " % of a core",
             fixed(sum.cpuSeconds, 3) + " s in " + fixed(sum.wallSeconds, 1) + " s, " +
                 std::to_string(game.paced.size()) + " races",
             goalMet(share < cpuShareGoal, "< 5 %"));
}

void printUnpaced(const GameRaces& game) {
    using namespace bench;
    const double fast = medianWallSeconds(game.unpaced);
    const double slow = medianWallSeconds(game.paced);
    printRow("Whole race with pacing off, " + game.name,
             fixed(1000 * fast, 1) + " ms (median of " + std::to_string(game.unpaced.size()) + ")",
             "paced " + fixed(1000 * slow, 0) + " ms, same races",
             fixed(fast / slow, 3) + "x the paced race");
}

GameRaces raceGame(const bench::GameBenchmark& entry, int pacedRaces, int repeats) {
    const std::unique_ptr<bench::RacingGame> game = entry.startForRaces(/*paced=*/true);
    QTest::qWait(settleMilliseconds);
    GameRaces result{std::string(entry.title),
                     game->program().frameClock().framesPerSecond(),
                     races(*game, pacedRaces),
                     {}};
    game->setPaced(false);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const auto some = races(*game, pacedRaces);
        result.unpaced.insert(result.unpaced.end(), some.begin(), some.end());
    }
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int pacedRaces = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    bench::printFact("Qt", qVersion());
    try {
        // One program at a time: each game is made, raced and gone before the next.
        std::vector<GameRaces> games;
        for (const bench::GameBenchmark& entry : bench::games)
            games.push_back(raceGame(entry, pacedRaces, repeats));
        for (const auto print : {printFramesPerMove, printCpuShare, printUnpaced}) {
            for (const GameRaces& game : games)
                print(game);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "race_probe: %s\n", error.what());
        return 1;
    }
    return 0;
}
