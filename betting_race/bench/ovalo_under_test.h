// Ovalo started on the run time for a benchmark, its races counted move by move.
#pragma once

#include "game_benchmark.h"
#include "paint_watch.h"
#include "program.h"
#include "qt_face.h"
#include "race_figures.h"
#include "rennbahn.h"

#include <cstdint>

namespace bench {

class OvaloUnderTest final : public RacingGame {
public:
    // Needs a QApplication; shows the window and waits until it has painted.
    explicit OvaloUnderTest(bool paced);
    Q_DISABLE_COPY_MOVE(OvaloUnderTest)

    void setPaced(bool paced) override { m_program.setPaced(paced); }

    // One race from the start line: the click on the flag, which runs the race to its end; then
    // "Gewinne eintragen" with no stakes puts the cars back and leaves the fortunes as they were.
    RaceFigures race(std::uint64_t seed) override;
    // Runs what is queued, as a pass of the race does after its moves.
    void pump() { form::pumpEvents(); }
    void repaintWholeWindow();

    form::Program& program() override { return m_program; }
    const PaintWatch& paintWatch() const { return m_watch; }

private:
    // Declared first: the window is made within the program and goes before it.
    form::Program m_program{std::make_unique<form::qt::QtFace>()};
    ovalo::Rennbahn m_rennbahn;
    PaintWatch m_watch;
};

} // namespace bench
