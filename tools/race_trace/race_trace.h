// What a game gives the race trace: its name, what follows the seed on the command line, and the
// replay of one race from that seed. A game's add_game(RACE_TRACE file) names the file that
// defines NAME::raceTrace(), in the game's namespace, which is named as its program; the build
// lists them all in race_trace_games.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace race_trace {

struct Game {
    std::string_view name;      // as the program is called
    std::string_view arguments; // what follows the seed, as the usage names it
    std::size_t argumentCount;  // how many follow the seed
    // Replays the race and prints it; the exit status.
    int (*trace)(std::uint64_t seed, std::span<const std::string_view> arguments);
};

// Where the four cars stand, with nine significant digits, which tell every single apart.
void printPositions(const char* what, int number, const std::array<float, 4>& positions);

std::optional<std::uint64_t> seedFrom(std::string_view text);

} // namespace race_trace
