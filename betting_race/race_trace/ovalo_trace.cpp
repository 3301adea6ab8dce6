// Ovalo's race for the race trace: stakes typed into the four boxes, a race from the seed, and the
// payout.
//
//   race_trace ovalo SEED STAKE1 STAKE2 STAKE3 STAKE4
#include "headless_face.h"
#include "program.h"
#include "race_trace.h"
#include "rennbahn.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace ovalo {
namespace {

// Stakes typed into the four boxes, a race, and the payout.
int traceRace(std::uint64_t seed, std::span<const std::string_view> stakes) {
    auto owned = std::make_unique<form::HeadlessFace>(std::cerr);
    form::HeadlessFace& face = *owned;
    form::Program program(std::move(owned));
    ovalo::Rennbahn f;
    const auto positions = [&] {
        return std::array<float, 4>{f.Car1.Left(), f.Car2.Left(), f.Car3.Left(), f.Car4.Left()};
    };
    int pass = 0;
    face.onPass([&] { race_trace::printPositions("Durchgang", ++pass, positions()); });
    face.whenIdle([&] {
        std::printf("Ziellinie %.9g\n", static_cast<double>(f.ZielLinie.X1()));
        race_trace::printPositions("Start", 0, positions());
        // After Load, which seeds from the clock.
        program.randomSequence().seed(seed);
        f.Einsatz1.enterText(std::string(stakes[0]));
        f.Einsatz2.enterText(std::string(stakes[1]));
        f.Einsatz3.enterText(std::string(stakes[2]));
        f.Einsatz4.enterText(std::string(stakes[3]));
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

} // namespace

race_trace::Game raceTrace() {
    return {"ovalo", "EINSATZ1 EINSATZ2 EINSATZ3 EINSATZ4", 4, &traceRace};
}

} // namespace ovalo
