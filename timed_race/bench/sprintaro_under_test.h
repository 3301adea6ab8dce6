// Sprintaro started on the run time for a benchmark, its races counted tick by tick.
#pragma once

#include "form1.h"
#include "game_benchmark.h"
#include "paint_watch.h"
#include "program.h"
#include "qt_face.h"
#include "race_figures.h"

#include <QEventLoop>

#include <cstdint>

namespace bench {

class SprintaroUnderTest final : public RacingGame {
public:
    // Needs a QApplication; shows the window and waits until it has painted.
    explicit SprintaroUnderTest(bool paced);
    Q_DISABLE_COPY_MOVE(SprintaroUnderTest)

    void setPaced(bool paced) override { m_program.setPaced(paced); }

    // One race at the speed shown: three clicks on the start button, then the timers until the
    // winner is named; then "Zurücksetzen" puts the cars back.
    RaceFigures race(std::uint64_t seed) override;

    // One tick of the race timer as the run time raises it, without its timer.
    void raceTick() { m_program.raise(m_raceTick); }
    // Whether the last tick ended the race and started the run-out.
    bool raceHasEnded() const { return m_form1.Zieleinfahrt.Enabled(); }
    // Back to the start line for more race ticks, the run-out stopped.
    void restartRaceTicks();
    void repaintWholeWindow();

    form::Program& program() override { return m_program; }
    const PaintWatch& paintWatch() const { return m_watch; }

private:
    void click();

    // Declared first, so that it outlives the form's timers.
    form::Program m_program{std::make_unique<form::qt::QtFace>()};
    sprintaro::Form1 m_form1;
    PaintWatch m_watch;
    form::Handler m_raceTick;
    QEventLoop m_untilCeremony;
    int m_raceTicks = 0;
    int m_runOutTicks = 0;
    int m_ceremonyTicks = 0;
};

} // namespace bench
