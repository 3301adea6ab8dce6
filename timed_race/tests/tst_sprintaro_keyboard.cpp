// Sprintaro played with the keyboard alone: every key goes to the control that has the focus.
#include "sprintaro_fixture.h"

#include "qt_access.h"
#include "tests/focused_keys.h"
#include "tests/std_string.h"

#include <QTest>

using form::qt::widgetOf;

class SprintaroKeyboardTest final : public QObject {
    Q_OBJECT

private slots:
    // Two races are counted down, sped up, watched and reset without a mouse: the space bar on
    // the start button, Tab to the speed bar and the arrows on it, and the focus back on the
    // button when the ceremony unlocks it.
    void twoRacesCanBePlayedWithTheKeyboardAlone() {
        Sprintaro s;
        QVERIFY(s.start());
        sprintaro::Form1& f = s.f;
        QWidget* button = widgetOf(f.B_Start);
        QWidget* speed = widgetOf(f.Speed);
        const int speedAtStart = f.Speed.Value();

        // The first race: the countdown, then a faster car while the race runs.
        for (const std::string& next : {sprintaro::fertig, sprintaro::los, sprintaro::los}) {
            PRESS_ON(button, Qt::Key_Space);
            QCOMPARE(f.B_Start.Caption(), next);
        }
        QVERIFY(f.Timer.Enabled());
        QVERIFY(!f.B_Start.Enabled());
        // The locked button has passed the focus on to the only other control that takes it.
        COMPARE_FOCUS(speed);
        QVERIFY(Sprintaro::runUntil([&f] { return f.Auto1.Left() > sprintaro::startPosition; }));
        QVERIFY(f.Timer.Enabled());
        PRESS_ON(speed, Qt::Key_Right);
        QCOMPARE(f.Speed.Value(), speedAtStart + 10);
        QVERIFY(f.Timer.Enabled());

        QVERIFY(s.runUntilTheStartButtonIsFree());
        QCOMPARE(s.enabledTimers(), 0);
        QCOMPARE(f.B_Start.Caption(), sprintaro::zuruecksetzen);
        QVERIFY(!f.Sieger.Caption().empty());
        PRESS_ON(button, Qt::Key_Space);
        QCOMPARE(f.B_Start.Caption(), sprintaro::aufDiePlaetze);
        QVERIFY(f.Sieger.Caption().empty());
        QVERIFY(!f.Zielflagge.Visible());

        // The second race: Tab to the speed bar, faster still, Shift+Tab back and the countdown.
        PRESS_ON(button, Qt::Key_Tab);
        PRESS_ON(speed, Qt::Key_Right);
        PRESS_ON(speed, Qt::Key_Right);
        QCOMPARE(f.Speed.Value(), speedAtStart + 30);
        PRESS_ON(speed, Qt::Key_Backtab);
        for (int step = 0; step < 3; ++step)
            PRESS_ON(button, Qt::Key_Space);
        QVERIFY(f.Timer.Enabled());
        QVERIFY(s.runUntilTheStartButtonIsFree());
        QCOMPARE(f.B_Start.Caption(), sprintaro::zuruecksetzen);
        QCOMPARE(f.Speed.Value(), speedAtStart + 30);
        PRESS_ON(button, Qt::Key_Space);
        QCOMPARE(f.B_Start.Caption(), sprintaro::aufDiePlaetze);
        COMPARE_FOCUS(button);
    }
};

QTEST_MAIN(SprintaroKeyboardTest)
#include "tst_sprintaro_keyboard.moc"
