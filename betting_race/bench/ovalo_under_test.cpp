#include "ovalo_under_test.h"

#include "qt_access.h"
#include "stopwatch.h"

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

namespace bench {

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

constexpr int cars = 4;
// Far more draws than any race makes: a race ends within some hundreds of passes.
constexpr int drawLimit = 100000;
// Eight draws of 24 bits in a row match by chance with a probability of 2^-192.
constexpr int drawsCompared = 8;

bool sameFuture(form::RandomSequence a, form::RandomSequence b) {
    for (int i = 0; i < drawsCompared; ++i) {
        if (a.next() != b.next())
            return false;
    }
    return true;
}

// How many numbers were drawn to get from one state of the sequence to the other. Every pass
// draws one number per car, so this counts the passes without repeating the rules of the game.
int drawsBetween(form::RandomSequence from, const form::RandomSequence& to) {
    for (int draws = 0; draws < drawLimit; ++draws) {
        if (sameFuture(from, to))
            return draws;
        from.next();
    }
    throw std::runtime_error("the race drew more numbers than any race can");
}

} // namespace

OvaloUnderTest::OvaloUnderTest(bool paced)
    : m_watch(m_rennbahn.window,
              {&m_rennbahn.Car1, &m_rennbahn.Car2, &m_rennbahn.Car3, &m_rennbahn.Car4}) {
    m_program.setPaced(paced);
    m_program.start(m_rennbahn.window);
    if (!QTest::qWaitForWindowExposed(windowOf(m_rennbahn.window)) || !m_watch.waitForFirstPaint())
        throw std::runtime_error("the window of Ovalo was never painted");
}

RaceFigures OvaloUnderTest::race(std::uint64_t seed) {
    m_program.randomSequence().seed(seed);
    const form::RandomSequence before = m_program.randomSequence();
    m_watch.resetCounts();
    const Stopwatch stopwatch;
    widgetOf(m_rennbahn.StartRace)->click();
    RaceFigures figures;
    figures.wallSeconds = stopwatch.wallSeconds();
    figures.cpuSeconds = stopwatch.cpuSeconds();
    if (m_program.isEnding())
        throw std::runtime_error("Ovalo ended during a race");
    figures.moves = drawsBetween(before, m_program.randomSequence()) / cars;
    figures.newPositionPaints = m_watch.newPositions();
    figures.repeatedPaints = m_watch.repeats();
    widgetOf(m_rennbahn.Eintragen)->click();
    QCoreApplication::processEvents();
    return figures;
}

void OvaloUnderTest::repaintWholeWindow() {
    windowOf(m_rennbahn.window)->update();
    QCoreApplication::processEvents();
}

} // namespace bench
