// Sprintaro soaked: two thousand races in one process, pacing off, the speed moved as they run.
#include "memory_use.h"
#include "qt_access.h"
#include "sprintaro_fixture.h"
#include "tests/std_string.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <array>

using form::qt::widgetOf;

namespace {

constexpr int races = 2000;
// The early mark: by then every cache, pool and capacity that a race needs has been made.
constexpr int earlyRace = 100;
// What the process may gain from the early mark to the last race: allocator pages that happen to
// be touched late (under 100 KiB measured). A leak of 600 bytes a race would add more.
constexpr qint64 slackKiB = 1024;
// Every this many rounds of the event loop (a tick and its repaint each) the speed moves.
constexpr int roundsPerSpeed = 7;
// The speeds set in turn, both ends and odd values among them.
constexpr std::array speeds = {50, 300, 55, 120, 299, 77, 180, 51, 250, 65, 210};

const QStringList winners = {
    QStringLiteral("Fahrzeug 1 (ROT)"), QStringLiteral("Fahrzeug 2 (GRÜN)"),
    QStringLiteral("Fahrzeug 3 (BLAU)"), QStringLiteral("Fahrzeug 4 (ORANGE)")};

} // namespace

class SprintaroSoakTest final : public QObject {
    Q_OBJECT

private slots:
    // Race after race, with the speed bar moved while the cars run, every race ends with a winner
    // named and its timers off, and neither memory nor the number of widgets grows from the
    // hundredth race on.
    void twoThousandRacesWithTheSpeedMovedEachEndWithAWinnerAndNoMemoryIsLost() {
        Sprintaro s;
        QVERIFY(s.start());
        qint64 earlyMemory = 0;
        qsizetype earlyWidgets = 0;
        std::size_t nextSpeed = 0;
        int speedMoves = 0;
        for (int race = 1; race <= races; ++race) {
            for (int click = 0; click < 3; ++click)
                QTest::mouseClick(widgetOf(s.f.B_Start), Qt::LeftButton);
            QVERIFY(s.f.Timer.Enabled());
            int rounds = 0;
            int movesThisRace = 0;
            const bool over = Sprintaro::runUntil([&] {
                if (++rounds % roundsPerSpeed == 0) {
                    widgetOf(s.f.Speed)->setValue(speeds[nextSpeed++ % speeds.size()]);
                    ++movesThisRace;
                }
                return s.f.B_Start.Enabled();
            });
            QVERIFY2(over, qPrintable(QStringLiteral("race %1 did not end").arg(race)));
            // The speed moved while the cars ran, not only between races.
            QVERIFY2(movesThisRace > 0, qPrintable(QStringLiteral("race %1").arg(race)));
            speedMoves += movesThisRace;
            if (!winners.contains(form::qt::toQString(s.f.Sieger.Caption())) ||
                s.enabledTimers() != 0 || s.f.B_Start.Caption() != sprintaro::zuruecksetzen ||
                !s.f.Zielflagge.Visible())
                QFAIL(qPrintable(QStringLiteral("race %1: winner \"%2\", %3 timers on")
                                     .arg(race)
                                     .arg(form::qt::toQString(s.f.Sieger.Caption()))
                                     .arg(s.enabledTimers())));
            const float line = s.f.Ziellinie.X1();
            QVERIFY(std::ranges::all_of(
                s.cars(), [line](const form::Image* car) { return car->Left() > line; }));
            QTest::mouseClick(widgetOf(s.f.B_Start), Qt::LeftButton);
            QCOMPARE(s.f.B_Start.Caption(), sprintaro::aufDiePlaetze);
            if (race == earlyRace) {
                earlyMemory = MemoryUse::now();
                earlyWidgets = QApplication::allWidgets().size();
            }
        }
        const qint64 lateMemory = MemoryUse::now();
        qInfo("%s after race %d: %lld KiB, after race %d: %lld KiB; the speed moved %d times",
              qPrintable(MemoryUse::measure()), earlyRace, earlyMemory, races, lateMemory,
              speedMoves);
        QVERIFY(earlyMemory > 0);
        QVERIFY2(lateMemory - earlyMemory <= slackKiB,
                 qPrintable(QStringLiteral("grew by %1 KiB").arg(lateMemory - earlyMemory)));
        QCOMPARE(QApplication::allWidgets().size(), earlyWidgets);
    }
};

QTEST_MAIN(SprintaroSoakTest)
#include "tst_soak_sprintaro.moc"
