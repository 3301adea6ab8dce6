// Replays one race of a game on the headless face from a seed and prints where every car stands
// after every pass. Two builds of the run time print the same lines exactly when they compute the
// same race, to the last bit of every position. Each game's own driver plays its race
// (race_trace.h); the build lists the games (race_trace_games.h).
//
//   race_trace GAME SEED ARGUMENTS...

#include "race_trace.h"
#include "race_trace_games.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

namespace race_trace {

void printPositions(const char* what, int number, const std::array<float, 4>& positions) {
    std::printf("%s %d:", what, number);
    for (const float position : positions)
        std::printf(" %.9g", static_cast<double>(position));
    std::printf("\n");
}

std::optional<std::uint64_t> seedFrom(std::string_view text) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

} // namespace race_trace

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const std::optional<std::uint64_t> seed =
        arguments.size() > 1 ? race_trace::seedFrom(arguments[1]) : std::nullopt;
    for (const race_trace::Game& game : race_trace::games) {
        if (seed && arguments[0] == game.name && arguments.size() == 2 + game.argumentCount)
            return game.trace(*seed, std::span(arguments).subspan(2));
    }
    const char* call = "Aufruf:";
    for (const race_trace::Game& game : race_trace::games) {
        std::cerr << call << " race_trace " << game.name << " STARTWERT";
        if (!game.arguments.empty())
            std::cerr << ' ' << game.arguments;
        std::cerr << '\n';
        call = "       ";
    }
    return 2;
}
