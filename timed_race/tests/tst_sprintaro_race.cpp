// The race phases of Sprintaro: race ticks, run-out ticks and the award ceremony.
#include "sprintaro_fixture.h"

#include "handlers.h"
#include "qt_access.h"
#include "random_sequence.h"
#include "tests/std_string.h"

#include <QTest>

#include <cmath>
#include <limits>

using form::qt::widgetOf;

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

// Counts down to the race phase the way a user does.
void countDown(Sprintaro& s) {
    for (int click = 0; click < 3; ++click)
        sprintaro::B_Start_Click(s.f);
}

// Where a car has to stand so that a race step of v * r ends exactly on target.
float startForLanding(float target, double v, float r) {
    const double step = v * r;
    float left = static_cast<float>(target - step);
    for (int tries = 0; tries < 8; ++tries) {
        const float landing = static_cast<float>(step + left);
        if (landing == target)
            break;
        left = std::nextafter(left, landing < target ? infinity : -infinity);
    }
    return left;
}

// A position from `near` on where a step of v * r lands elsewhere if the product is rounded to
// single precision before the sum. Near the left edge a position keeps the low bits of the
// product that such a rounding would lose.
float whereOneRoundingShows(float near, double v, float r) {
    float left = near;
    for (int tries = 0; tries < 100000; ++tries) {
        if (static_cast<float>(v * r + left) !=
            static_cast<float>(static_cast<float>(v * r) + left))
            break;
        left = std::nextafter(left, infinity);
    }
    return left;
}

// What one drawn race shows at its end.
struct Outcome {
    bool finished = false;
    std::string winner;
    std::array<float, 4> positions;
};

Outcome firstRaceAfterAStart() {
    Sprintaro s;
    if (!s.start())
        return {};
    s.clickThroughTheCountdown();
    const bool finished = s.runUntilTheStartButtonIsFree();
    return {finished,
            s.f.Sieger.Caption(),
            {s.f.Auto1.Left(), s.f.Auto2.Left(), s.f.Auto3.Left(), s.f.Auto4.Left()}};
}

} // namespace

class RaceTest final : public QObject {
    Q_OBJECT

private slots:
    // Each race tick draws four numbers in car order and moves car k by Speed times the k-th
    // draw, with the speed read at that tick; product and sum are rounded once, on store.
    void raceTickMovesEachCarBySpeedTimesItsOwnDraw() {
        Sprintaro s;
        countDown(s);
        form::RandomSequence upcoming = s.program.randomSequence();
        for (const int v : {50, 300}) {
            widgetOf(s.f.Speed)->setValue(v);
            std::array<float, 4> expected;
            for (int k = 0; k < 4; ++k) {
                const float r = upcoming.next();
                const float left = whereOneRoundingShows(float(k + 1), v, r);
                QVERIFY(static_cast<float>(v * double(r) + left) !=
                        static_cast<float>(static_cast<float>(v * r) + left));
                s.cars()[k]->setLeft(left);
                expected[k] = static_cast<float>(v * double(r) + left);
            }
            sprintaro::Timer_Timer(s.f);
            for (int k = 0; k < 4; ++k)
                COMPARE_TWIPS(s.cars()[k]->Left(), expected[k]);
        }
        QVERIFY(s.f.Timer.Enabled());
        QVERIFY(!s.f.Zielflagge.Visible());
    }

    void raceTickTestsAreStrictAndTheFlagComesFirst_data() {
        QTest::addColumn<int>("car");
        QTest::addColumn<float>("landing");
        QTest::addColumn<bool>("flagShown");
        QTest::addColumn<bool>("raceOver");
        const float flagMark = 4890, finishMark = 6090;
        const float pastFlag = std::nextafter(flagMark, infinity);
        const float pastFinish = std::nextafter(finishMark, infinity);
        QTest::newRow("car 1 exactly at 4890 shows no flag") << 1 << flagMark << false << false;
        QTest::newRow("car 4 exactly at 4890 shows no flag") << 4 << flagMark << false << false;
        QTest::newRow("car 1 just past 4890 shows the flag") << 1 << pastFlag << true << false;
        QTest::newRow("car 3 just past 4890 shows the flag") << 3 << pastFlag << true << false;
        QTest::newRow("car 2 exactly at 6090 goes on racing") << 2 << finishMark << true << false;
        QTest::newRow("car 2 just past 6090 ends the race") << 2 << pastFinish << true << true;
        QTest::newRow("car 4 just past 6090 ends the race") << 4 << pastFinish << true << true;
        QTest::newRow("past both marks at once shows the flag and ends the race")
            << 1 << 6500.0f << true << true;
    }

    // A car exactly on a mark has not passed it; past the finish mark, the tick that ends the
    // race also shows the flag.
    void raceTickTestsAreStrictAndTheFlagComesFirst() {
        QFETCH(int, car);
        QFETCH(float, landing);
        QFETCH(bool, flagShown);
        QFETCH(bool, raceOver);
        Sprintaro s;
        countDown(s);
        form::RandomSequence upcoming = s.program.randomSequence();
        float r = 0;
        for (int k = 1; k <= car; ++k)
            r = upcoming.next();
        const float start = startForLanding(landing, s.f.Speed.Value(), r);
        COMPARE_TWIPS(double(s.f.Speed.Value()) * r + start, landing);
        s.cars()[car - 1]->setLeft(start);

        sprintaro::Timer_Timer(s.f);
        COMPARE_TWIPS(s.cars()[car - 1]->Left(), landing);
        QCOMPARE(s.f.Zielflagge.Visible(), flagShown);
        QCOMPARE(s.f.Timer.Enabled(), !raceOver);
        QCOMPARE(s.f.Zieleinfahrt.Enabled(), raceOver);
        QCOMPARE(s.f.Siegerehrung.Enabled(), false);
    }

    void runOutGoesOnUntilEveryCarIsPastTheLine_data() {
        QTest::addColumn<int>("car");
        QTest::addColumn<float>("start");
        QTest::addColumn<bool>("runOutOver");
        QTest::newRow("car 1 ending on 7080 keeps it going") << 1 << 7055.0f << false;
        QTest::newRow("car 4 ending on 7080 keeps it going") << 4 << 7055.0f << false;
        QTest::newRow("car 2 well short of 7080 keeps it going") << 2 << 6500.0f << false;
        QTest::newRow("the last car ending just past 7080 ends it") << 3 << 7055.5f << true;
    }

    // The run-out ends only once the left edge of every car is strictly past the finish line.
    void runOutGoesOnUntilEveryCarIsPastTheLine() {
        QFETCH(int, car);
        QFETCH(float, start);
        QFETCH(bool, runOutOver);
        Sprintaro s;
        countDown(s);
        s.f.Timer.setEnabled(false);
        s.f.Zieleinfahrt.setEnabled(true);
        for (form::Image* other : s.cars())
            other->setLeft(8000);
        s.cars()[car - 1]->setLeft(start);

        sprintaro::Zieleinfahrt_Timer(s.f);
        COMPARE_TWIPS(s.cars()[car - 1]->Left(), start + 25);
        QCOMPARE(s.f.Zieleinfahrt.Enabled(), !runOutOver);
        QCOMPARE(s.f.Siegerehrung.Enabled(), runOutOver);
        QCOMPARE(s.f.Timer.Enabled(), false);
        QVERIFY(s.f.Sieger.Caption().empty());
    }

    // Every run-out tick moves all cars by half the speed read at that tick, half twips included.
    void runOutMovesEveryCarByHalfTheCurrentSpeed() {
        Sprintaro s;
        countDown(s);
        s.f.Timer.setEnabled(false);
        s.f.Zieleinfahrt.setEnabled(true);
        const std::array<float, 4> before = {6200, 6300.5f, 6150.25f, 6400};
        for (int k = 0; k < 4; ++k)
            s.cars()[k]->setLeft(before[k]);

        sprintaro::Zieleinfahrt_Timer(s.f);
        for (int k = 0; k < 4; ++k)
            COMPARE_TWIPS(s.cars()[k]->Left(), before[k] + 25);
        widgetOf(s.f.Speed)->setValue(55);
        sprintaro::Zieleinfahrt_Timer(s.f);
        for (int k = 0; k < 4; ++k)
            COMPARE_TWIPS(s.cars()[k]->Left(), before[k] + 25 + 27.5f);
        QVERIFY(s.f.Zieleinfahrt.Enabled());
    }

    void ceremonyNamesTheCarFurthestAheadAndTiesGoToTheHighestNumber_data() {
        QTest::addColumn<float>("l1");
        QTest::addColumn<float>("l2");
        QTest::addColumn<float>("l3");
        QTest::addColumn<float>("l4");
        QTest::addColumn<int>("winner");
        QTest::addColumn<QString>("name");
        const QString rot = QStringLiteral("Fahrzeug 1 (ROT)");
        const QString gruen = QStringLiteral("Fahrzeug 2 (GRÜN)");
        const QString blau = QStringLiteral("Fahrzeug 3 (BLAU)");
        const QString orange = QStringLiteral("Fahrzeug 4 (ORANGE)");
        const float hair = std::nextafter(8100.0f, infinity);
        QTest::newRow("all four level: car 4")
            << 8000.f << 8000.f << 8000.f << 8000.f << 4 << orange;
        QTest::newRow("1 and 3 level ahead: car 3")
            << 8100.f << 8000.f << 8100.f << 8000.f << 3 << blau;
        QTest::newRow("1 and 2 level ahead: car 2")
            << 8100.f << 8100.f << 8000.f << 8000.f << 2 << gruen;
        QTest::newRow("2 and 4 level ahead: car 4")
            << 8000.f << 8100.f << 8000.f << 8100.f << 4 << orange;
        QTest::newRow("2 and 3 level ahead: car 3")
            << 8000.f << 8100.f << 8100.f << 8000.f << 3 << blau;
        QTest::newRow("car 1 alone ahead") << 8100.f << 8000.f << 8050.f << 7900.f << 1 << rot;
        QTest::newRow("car 1 ahead by a hair") << hair << 8100.f << 8100.f << 8100.f << 1 << rot;
        QTest::newRow("car 2 alone ahead") << 8050.f << 8100.5f << 8000.f << 8000.f << 2 << gruen;
        QTest::newRow("car 3 alone ahead") << 8050.f << 8000.f << 8100.25f << 8000.f << 3 << blau;
        QTest::newRow("car 4 alone ahead") << 8050.f << 8000.f << 8000.f << 8100.75f << 4 << orange;
    }

    // The ceremony moves the winner on by 50, names it and offers the reset, once.
    void ceremonyNamesTheCarFurthestAheadAndTiesGoToTheHighestNumber() {
        QFETCH(float, l1);
        QFETCH(float, l2);
        QFETCH(float, l3);
        QFETCH(float, l4);
        QFETCH(int, winner);
        QFETCH(QString, name);
        Sprintaro s;
        countDown(s);
        s.f.Timer.setEnabled(false);
        s.f.Siegerehrung.setEnabled(true);
        const std::array<float, 4> before = {l1, l2, l3, l4};
        for (int k = 0; k < 4; ++k)
            s.cars()[k]->setLeft(before[k]);

        sprintaro::Siegerehrung_Timer(s.f);
        for (int k = 0; k < 4; ++k)
            COMPARE_TWIPS(s.cars()[k]->Left(), k + 1 == winner ? before[k] + 50 : before[k]);
        QCOMPARE(s.f.Sieger.Caption(), form::qt::fromQString(name));
        QCOMPARE(s.f.B_Start.Caption(), "Zurücksetzen");
        QVERIFY(s.f.B_Start.Enabled());
        QCOMPARE(s.enabledTimers(), 0);
    }

    // Through a whole race at most one timer runs, and the button stays locked while one does.
    void atMostOneTimerRunsAndTheButtonStaysLockedThroughARace() {
        Sprintaro s;
        QVERIFY(s.start());
        sprintaro::Form1& f = s.f;
        for (int click = 0; click < 3; ++click) {
            QTest::mouseClick(widgetOf(f.B_Start), Qt::LeftButton);
            QVERIFY(s.enabledTimers() <= 1);
            QCOMPARE(f.B_Start.Enabled(), s.enabledTimers() == 0);
        }
        int raceTicks = 0, runOutTicks = 0, ceremonyTicks = 0;
        while (s.enabledTimers() > 0 && raceTicks + runOutTicks + ceremonyTicks < 10000) {
            if (f.Timer.Enabled()) {
                sprintaro::Timer_Timer(f);
                ++raceTicks;
            } else if (f.Zieleinfahrt.Enabled()) {
                sprintaro::Zieleinfahrt_Timer(f);
                ++runOutTicks;
            } else {
                sprintaro::Siegerehrung_Timer(f);
                ++ceremonyTicks;
            }
            QVERIFY(s.enabledTimers() <= 1);
            if (s.enabledTimers() == 1) {
                QVERIFY(!f.B_Start.Enabled());
                QCOMPARE(f.B_Start.Caption(), "...LOS!!!");
            }
        }
        QVERIFY(raceTicks > 0);
        QVERIFY(runOutTicks > 0);
        QCOMPARE(ceremonyTicks, 1);
        QCOMPARE(s.enabledTimers(), 0);
        QVERIFY(f.B_Start.Enabled());
    }

    // The flag is on screen from the tick that ends the race phase until the reset hides it.
    void flagShowsFromTheTickThatEndsTheRacePhaseUntilTheReset() {
        Sprintaro s;
        QVERIFY(s.start());
        sprintaro::Form1& f = s.f;
        const QRect flagPlace = form::qt::toQRect(f.Zielflagge.pixelBounds());
        const QImage flag = form::qt::imageOf(sprites::flag());
        QCOMPARE(flagPlace.size(), flag.size());
        const auto flagOnScreen = [&] { return s.grab().copy(flagPlace) == flag; };
        QVERIFY(!flagOnScreen());

        countDown(s);
        for (int tick = 0; f.Timer.Enabled() && tick < 10000; ++tick)
            sprintaro::Timer_Timer(f);
        QVERIFY(f.Zieleinfahrt.Enabled());
        QVERIFY(flagOnScreen());
        for (int tick = 0; f.Zieleinfahrt.Enabled() && tick < 10000; ++tick) {
            sprintaro::Zieleinfahrt_Timer(f);
            QVERIFY(f.Zielflagge.Visible());
        }
        QVERIFY(f.Siegerehrung.Enabled());
        sprintaro::Siegerehrung_Timer(f);
        QVERIFY(flagOnScreen());

        QTest::mouseClick(widgetOf(f.B_Start), Qt::LeftButton);
        QVERIFY(!flagOnScreen());
    }

    // Nothing seeds the random sequence: the first race after every start runs the same course.
    void firstRaceRunsTheSameCourseAfterEveryStart() {
        const Outcome first = firstRaceAfterAStart();
        const Outcome second = firstRaceAfterAStart();
        QVERIFY(first.finished);
        QVERIFY(second.finished);
        QVERIFY(first.winner.starts_with("Fahrzeug "));
        QCOMPARE(second.winner, first.winner);
        QCOMPARE(second.positions, first.positions);
    }
};

QTEST_MAIN(RaceTest)
#include "tst_sprintaro_race.moc"
