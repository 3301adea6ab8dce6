// The start button: the countdown that starts a race, and the reset that follows one.
#include "qt_access.h"
#include "sprintaro_fixture.h"
#include "tests/std_string.h"

#include <QPushButton>
#include <QTest>

using form::qt::widgetOf;

namespace {

const std::string firstStep = "Auf die Plätze...";
const std::string secondStep = "...fertig...";
const std::string thirdStep = "...LOS!!!";
const std::string reset = "Zurücksetzen";

} // namespace

class StartButtonTest final : public QObject {
    Q_OBJECT

private slots:
    // The first two clicks only change the caption; the third starts the race and locks the button.
    void threeClicksCountDownAndTheThirdStartsTheRace() {
        Sprintaro s;
        QVERIFY(s.start());
        sprintaro::Form1& f = s.f;
        QTest::mouseClick(widgetOf(f.B_Start), Qt::LeftButton);
        QCOMPARE(f.B_Start.Caption(), secondStep);
        QVERIFY(f.B_Start.Enabled());
        QCOMPARE(s.enabledTimers(), 0);
        QTest::mouseClick(widgetOf(f.B_Start), Qt::LeftButton);
        QCOMPARE(f.B_Start.Caption(), thirdStep);
        QVERIFY(f.B_Start.Enabled());
        QCOMPARE(s.enabledTimers(), 0);
        QTest::mouseClick(widgetOf(f.B_Start), Qt::LeftButton);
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
        for (const std::string& next : {secondStep, thirdStep}) {
            QVERIFY(widgetOf(f.B_Start)->hasFocus());
            QTest::keyClick(widgetOf(f.B_Start), Qt::Key_Space);
            QCOMPARE(f.B_Start.Caption(), next);
            QCOMPARE(s.enabledTimers(), 0);
        }
        QVERIFY(widgetOf(f.B_Start)->hasFocus());
        QTest::keyClick(widgetOf(f.B_Start), Qt::Key_Space);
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
        QPushButton* button = widgetOf(s.f.B_Start);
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
            QVERIFY(!s.f.Sieger.Caption().empty());
            QVERIFY(press());
            QCOMPARE(s.f.B_Start.Caption(), firstStep);
            QVERIFY(s.f.Sieger.Caption().empty());
        }
    }

    // After a race the reset puts every car back, hides the flag and clears the winner's name,
    // keeps the speed, and the next race needs the whole countdown again.
    void resetAfterARaceRestoresTheStartButKeepsTheSpeed() {
        Sprintaro s;
        QVERIFY(s.start());
        sprintaro::Form1& f = s.f;
        widgetOf(f.Speed)->setValue(120);
        s.clickThroughTheCountdown();
        QVERIFY(s.runUntilTheStartButtonIsFree());
        QCOMPARE(f.B_Start.Caption(), reset);
        QVERIFY(f.Zielflagge.Visible());
        QVERIFY(!f.Sieger.Caption().empty());
        for (const form::Image* car : s.cars())
            QVERIFY(car->Left() > 7080);

        QTest::mouseClick(widgetOf(f.B_Start), Qt::LeftButton);
        QCOMPARE(f.B_Start.Caption(), firstStep);
        QVERIFY(f.B_Start.Enabled());
        QVERIFY(f.Sieger.Caption().empty());
        QVERIFY(!f.Zielflagge.Visible());
        for (const form::Image* car : s.cars())
            COMPARE_TWIPS(car->Left(), 300.0f);
        QCOMPARE(f.Speed.Value(), 120);
        QCOMPARE(s.enabledTimers(), 0);

        QTest::mouseClick(widgetOf(f.B_Start), Qt::LeftButton);
        QCOMPARE(f.B_Start.Caption(), secondStep);
        QCOMPARE(s.enabledTimers(), 0);
    }
};

QTEST_MAIN(StartButtonTest)
#include "tst_sprintaro_start_button.moc"
