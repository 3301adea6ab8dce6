// Replays one race of a game on the headless face from a seed and prints where every car stands
// after every pass. Two builds of the run time print the same lines exactly when they compute the
// same race, to the last bit of every position.
//
//   race_trace ovalo SEED STAKE1 STAKE2 STAKE3 STAKE4
//   race_trace sprintaro SEED

#include "form1.h"
#include "headless_face.h"
#include "program.h"
#include "rennbahn.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Nine significant digits tell every single apart.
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

// Stakes typed into the four boxes, a race, and the payout.
int traceOvalo(std::uint64_t seed, const std::array<std::string, 4>& stakes) {
    auto owned = std::make_unique<form::HeadlessFace>(std::cerr);
    form::HeadlessFace& face = *owned;
    form::Program program(std::move(owned));
    ovalo::Rennbahn f;
    const auto positions = [&] {
        return std::array<float, 4>{f.Car1.Left(), f.Car2.Left(), f.Car3.Left(), f.Car4.Left()};
    };
    int pass = 0;
    face.onPass([&] { printPositions("Durchgang", ++pass, positions()); });
    face.whenIdle([&] {
        std::printf("Ziellinie %.9g\n", static_cast<double>(f.ZielLinie.X1()));
        printPositions("Start", 0, positions());
        // After Load, which seeds from the clock.
        program.randomSequence().seed(seed);
        f.Einsatz1.enterText(stakes[0]);
        f.Einsatz2.enterText(stakes[1]);
        f.Einsatz3.enterText(stakes[2]);
        f.Einsatz4.enterText(stakes[3]);
        f.StartRace.click();
    });
    face.whenIdle([&] {
        f.Eintragen.click();
        std::printf("Vermögen: %s %s %s %s\n", f.Vermoegen1.Text().c_str(),
                    f.Vermoegen2.Text().c_str(), f.Vermoegen3.Text().c_str(),
                    f.Vermoegen4.Text().c_str());
    });
    return program.run(f.window);
}

// The countdown, the race at the speed the bar starts with, the run-out and the ceremony.
int traceSprintaro(std::uint64_t seed) {
    auto owned = std::make_unique<form::HeadlessFace>(std::cerr);
    form::HeadlessFace& face = *owned;
    form::Program program(std::move(owned));
    sprintaro::Form1 f;
    int tick = 0;
    face.onPass([&] {
        printPositions("Takt", ++tick,
                       {f.Auto1.Left(), f.Auto2.Left(), f.Auto3.Left(), f.Auto4.Left()});
        std::printf("  Timer %d Zieleinfahrt %d Siegerehrung %d Zielflagge %d\n", f.Timer.Enabled(),
                    f.Zieleinfahrt.Enabled(), f.Siegerehrung.Enabled(), f.Zielflagge.Visible());
    });
    face.whenIdle([&] {
        std::printf("Ziellinie %.9g Speed %d\n", static_cast<double>(f.Ziellinie.X1()),
                    f.Speed.Value());
        program.randomSequence().seed(seed);
    });
    for (int click = 0; click < 3; ++click) {
        face.whenIdle([&] {
            std::printf("Klick: %s\n", f.B_Start.Caption().c_str());
            f.B_Start.click();
        });
    }
    face.whenIdle([&] { std::printf("Sieger: %s\n", f.Sieger.Caption().c_str()); });
    return program.run(f.window);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string_view game = argc > 1 ? argv[1] : "";
    const std::optional<std::uint64_t> seed = argc > 2 ? seedFrom(argv[2]) : std::nullopt;
    if (seed && game == "ovalo" && argc == 7)
        return traceOvalo(*seed, {argv[3], argv[4], argv[5], argv[6]});
    if (seed && game == "sprintaro" && argc == 3)
        return traceSprintaro(*seed);
    std::cerr << "Aufruf: race_trace ovalo STARTWERT EINSATZ1 EINSATZ2 EINSATZ3 EINSATZ4\n"
                 "        race_trace sprintaro STARTWERT\n";
    return 2;
}
