#include "sprintaro_under_test.h"

#include "handlers.h"
#include "qt_access.h"
#include "stopwatch.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace bench {

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

// Far longer than the slowest paced race, which takes some seconds.
constexpr int raceTimeoutMilliseconds = 60000;

} // namespace

SprintaroUnderTest::SprintaroUnderTest(bool paced)
    : m_watch(m_form1.window, {&m_form1.Auto1, &m_form1.Auto2, &m_form1.Auto3, &m_form1.Auto4})
    , m_raceTick([this] { sprintaro::Timer_Timer(m_form1); }) {
    // The same handlers as the form's own, counted on their way.
    m_form1.Timer.onTimer([this] {
        ++m_raceTicks;
        sprintaro::Timer_Timer(m_form1);
    });
    m_form1.Zieleinfahrt.onTimer([this] {
        ++m_runOutTicks;
        sprintaro::Zieleinfahrt_Timer(m_form1);
    });
    m_form1.Siegerehrung.onTimer([this] {
        ++m_ceremonyTicks;
        sprintaro::Siegerehrung_Timer(m_form1);
        m_untilCeremony.quit();
    });
    m_program.setPaced(paced);
    m_program.start(m_form1.window);
    if (!QTest::qWaitForWindowExposed(windowOf(m_form1.window)) || !m_watch.waitForFirstPaint())
        throw std::runtime_error("the window of Sprintaro was never painted");
}

void SprintaroUnderTest::click() {
    widgetOf(m_form1.B_Start)->click();
}

RaceFigures SprintaroUnderTest::race(std::uint64_t seed) {
    if (m_form1.B_Start.Caption() != sprintaro::aufDiePlaetze)
        throw std::runtime_error("Sprintaro is not ready for a race");
    m_program.randomSequence().seed(seed);
    click();
    click();
    m_raceTicks = m_runOutTicks = m_ceremonyTicks = 0;
    m_watch.resetCounts();
    // A race that never reaches its ceremony fails the benchmark instead of hanging it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &m_untilCeremony, &QEventLoop::quit);
    watchdog.start(raceTimeoutMilliseconds);
    const Stopwatch stopwatch;
    click();
    m_untilCeremony.exec();
    watchdog.stop();
    RaceFigures figures;
    figures.wallSeconds = stopwatch.wallSeconds();
    figures.cpuSeconds = stopwatch.cpuSeconds();
    if (m_program.isEnding() || m_ceremonyTicks != 1)
        throw std::runtime_error("a race of Sprintaro did not reach its ceremony");
    // The winner's hop at the ceremony is a move too.
    figures.moves = m_raceTicks + m_runOutTicks + m_ceremonyTicks;
    // The ceremony's move is painted once its loop has been left.
    QCoreApplication::processEvents();
    figures.newPositionPaints = m_watch.newPositions();
    figures.repeatedPaints = m_watch.repeats();
    click(); // "Zurücksetzen"
    QCoreApplication::processEvents();
    return figures;
}

void SprintaroUnderTest::restartRaceTicks() {
    m_form1.Zieleinfahrt.setEnabled(false);
    m_form1.Zielflagge.setVisible(false);
    for (form::Image* car : {&m_form1.Auto1, &m_form1.Auto2, &m_form1.Auto3, &m_form1.Auto4})
        car->setLeft(sprintaro::startPosition);
    QCoreApplication::processEvents();
}

void SprintaroUnderTest::repaintWholeWindow() {
    windowOf(m_form1.window)->update();
    QCoreApplication::processEvents();
}

} // namespace bench
