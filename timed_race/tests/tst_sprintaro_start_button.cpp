// The start button: the countdown that starts a race, and the reset that follows one.
#include "sprintaro_fixture.h"

#include <QPushButton>
#include <QTest>

namespace {

const QString firstStep = QStringLiteral("Auf die Plätze...");
const QString secondStep = QStringLiteral("...fertig...");
const QString thirdStep = QStringLiteral("...LOS!!!");
const QString reset = QStringLiteral("Zurücksetzen");

} // namespace

class StartButtonTest final : public QObject {
    Q_OBJECT

private slots:
    // The first two clicks only change the caption; the third starts the race and locks the button.
    void threeClicksCountDownAndTheThirdStartsTheRace() {
        Sprintaro s;
        QVERIFY(s.start());
        sprintaro::Form1& f = s.f;
        QTest::mouseClick(f.B_Start.widget(), Qt::LeftButton);
        QCOMPARE(f.B_Start.Caption(), secondStep);
        QVERIFY(f.B_Start.Enabled());
        QCOMPARE(s.enabledTimers(), 0);
        QTest::mouseClick(f.B_Start.widget(), Qt::LeftButton);
        QCOMPARE(f.B_Start.Caption(), thirdStep);
        QVERIFY(f.B_Start.Enabled());
        QCOMPARE(s.enabledTimers(), 0);
        QTest::mouseClick(f.B_Start.widget(), Qt::LeftButton);
        QCOMPARE(f.B_Start.Caption(), thirdStep);
        QVERIFY(!f.B_Start.Enabled());
        QVERIFY(f.Timer.Enabled());
        QCOMPARE(s.enabledTimers(), 1);
        for (const form::Image* car : s.cars())
            COMPARE_TWIPS(car->Left(), 300.0f);
    }

    // With the focus on the button, the space bar counts down exactly as clicks do.
    void threeSpacePressesOnTheFocusedButtonCountDownLikeClicks() {
        Sprintaro s;
        QVERIFY(s.start());
        sprintaro::Form1& f = s.f;
        for (const QString& next : {secondStep, thirdStep}) {
            QVERIFY(f.B_Start.widget()->hasFocus());
            QTest::keyClick(f.B_Start.widget(), Qt::Key_Space);
            QCOMPARE(f.B_Start.Caption(), next);
            QCOMPARE(s.enabledTimers(), 0);
        }
        QVERIFY(f.B_Start.widget()->hasFocus());
        QTest::keyClick(f.B_Start.widget(), Qt::Key_Space);
        QCOMPARE(f.B_Start.Caption(), thirdStep);
        QVERIFY(!f.B_Start.Enabled());
        QVERIFY(f.Timer.Enabled());
        QCOMPARE(s.enabledTimers(), 1);
    }

    // A whole race and the next one can be played with the space bar alone: the focus comes back
    // to the button when the ceremony unlocks it.
    void racesCanBePlayedOneAfterAnotherWithTheSpaceBarAlone() {
        Sprintaro s;
        QVERIFY(s.start());
        QPushButton* button = s.f.B_Start.widget();
        const auto press = [button] {
            if (!button->hasFocus())
                return false;
            QTest::keyClick(button, Qt::Key_Space);
            return true;
        };
        for (int race = 1; race <= 2; ++race) {
            for (int step = 0; step < 3; ++step)
                QVERIFY(press());
            QVERIFY(s.f.Timer.Enabled());
            QVERIFY(Sprintaro::runUntil([button] { return button->isEnabled(); }));
            QCOMPARE(s.f.B_Start.Caption(), reset);
            QVERIFY(!s.f.Sieger.Caption().isEmpty());
            QVERIFY(press());
            QCOMPARE(s.f.B_Start.Caption(), firstStep);
            QVERIFY(s.f.Sieger.Caption().isEmpty());
        }
    }

    // After a race the reset puts every car back, hides the flag and clears the winner's name,
    // keeps the speed, and the next race needs the whole countdown again.
    void resetAfterARaceRestoresTheStartButKeepsTheSpeed() {
        Sprintaro s;
        QVERIFY(s.start());
        sprintaro::Form1& f = s.f;
        f.Speed.widget()->setValue(120);
        s.clickThroughTheCountdown();
        QVERIFY(s.runUntilTheStartButtonIsFree());
        QCOMPARE(f.B_Start.Caption(), reset);
        QVERIFY(f.Zielflagge.Visible());
        QVERIFY(!f.Sieger.Caption().isEmpty());
        for (const form::Image* car : s.cars())
            QVERIFY(car->Left() > 7080);

        QTest::mouseClick(f.B_Start.widget(), Qt::LeftButton);
        QCOMPARE(f.B_Start.Caption(), firstStep);
        QVERIFY(f.B_Start.Enabled());
        QVERIFY(f.Sieger.Caption().isEmpty());
        QVERIFY(!f.Zielflagge.Visible());
        for (const form::Image* car : s.cars())
            COMPARE_TWIPS(car->Left(), 300.0f);
        QCOMPARE(f.Speed.Value(), 120);
        QCOMPARE(s.enabledTimers(), 0);

        QTest::mouseClick(f.B_Start.widget(), Qt::LeftButton);
        QCOMPARE(f.B_Start.Caption(), secondStep);
        QCOMPARE(s.enabledTimers(), 0);
    }
};

QTEST_MAIN(StartButtonTest)
#include "tst_sprintaro_start_button.moc"
