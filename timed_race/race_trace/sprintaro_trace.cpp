// Sprintaro's race for the race trace: the countdown, the race at the speed the bar starts with,
// the run-out and the ceremony.
//
//   race_trace sprintaro SEED
#include "form1.h"
#include "headless_face.h"
#include "program.h"
#include "race_trace.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace sprintaro {
namespace {

// The countdown, the race at the speed the bar starts with, the run-out and the ceremony.
int traceRace(std::uint64_t seed, std::span<const std::string_view>) {
    auto owned = std::make_unique<form::HeadlessFace>(std::cerr);
    form::HeadlessFace& face = *owned;
    form::Program program(std::move(owned));
    sprintaro::Form1 f;
    int tick = 0;
    face.onPass([&] {
        race_trace::printPositions(
            "Takt", ++tick, {f.Auto1.Left(), f.Auto2.Left(), f.Auto3.Left(), f.Auto4.Left()});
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

race_trace::Game raceTrace() {
    return {"sprintaro", "", 0, &traceRace};
}

} // namespace sprintaro
