// How a program's events end and hand over, the same on every face: ending inside a pump stops
// the loop that pumped, End never returns, and a timer disabled in its own handler ticks no more.
#include "program.h"
#include "tests/face_under_test.h"
#include "tests/test_form.h"

#include <QTest>

#include <memory>

namespace {

// More passes than any test loop makes before it is ended; reaching it means ending failed.
constexpr int maxPasses = 100'000;
// The pass of a pumping loop at which a test ends the program.
constexpr int triggerPass = 10;

enum class Ending { EndButton, WindowClosed, TimerHandler };

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestEventRules final : public QObject {
    Q_OBJECT

public:
    TestEventRules()
        : m_face(makeFaceUnderTest()) {}

private slots:
    // Ending from a handler run inside a pump, or closing the window while it pumps, stops the
    // loop that pumped at that very pump, and the event loop with it; nothing runs after.
    void endingInsideAPumpStopsThePumpingLoop_data();
    void endingInsideAPumpStopsThePumpingLoop();

    // End the program never returns: nothing after it in the handler runs, nor the handler of
    // what the user does next.
    void endProgramNeverReturns();

    // A timer disabled in its own handler raises no further event, and the next one takes over.
    void aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent_data();
    void aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent();

private:
    std::unique_ptr<FaceUnderTest> m_face;
};

void TestEventRules::endingInsideAPumpStopsThePumpingLoop_data() {
    QTest::addColumn<Ending>("ending");

    QTest::newRow("E N D E clicked") << Ending::EndButton;
    QTest::newRow("window closed") << Ending::WindowClosed;
    QTest::newRow("timer handler ends") << Ending::TimerHandler;
}

void TestEventRules::endingInsideAPumpStopsThePumpingLoop() {
    QFETCH(Ending, ending);
    form::Program program(m_face->makeFace());
    program.setPaced(false);
    TestForm t;
    int passes = 0;
    int passesAtEnd = -1;
    bool afterLoop = false;
    bool afterEnd = false;

    const auto end = [&] {
        passesAtEnd = passes;
        form::endProgram();
        afterEnd = true;
    };
    t.Knopf.onClick(end);
    t.Takt.onTimer(end);
    const auto trigger = [&] {
        switch (ending) {
        case Ending::EndButton:
            m_face->soon([&] { m_face->click(t.Knopf); });
            break;
        case Ending::WindowClosed:
            m_face->soon([&] {
                passesAtEnd = passes;
                m_face->closeWindow(t.window);
            });
            break;
        case Ending::TimerHandler:
            t.Takt.setEnabled(true);
            break;
        }
    };
    t.Schleife.onClick([&] {
        t.Schleife.setEnabled(false);
        while (passes < maxPasses) {
            ++passes;
            if (passes == triggerPass)
                trigger();
            form::pumpEvents();
        }
        afterLoop = true;
    });
    m_face->soon([&] { m_face->click(t.Schleife); });

    QCOMPARE(m_face->runToEnd(program, t.window), 0);

    QVERIFY(program.isEnding());
    QVERIFY(passesAtEnd >= triggerPass);
    QCOMPARE(passes, passesAtEnd);
    QVERIFY(!afterLoop);
    QVERIFY(!afterEnd);
    // Nothing of the program runs on once it has ended.
    int looks = 0;
    QVERIFY(m_face->runUntil([&looks] { return ++looks >= 10; }));
    QCOMPARE(passes, passesAtEnd);
}

void TestEventRules::endProgramNeverReturns() {
    form::Program program(m_face->makeFace());
    TestForm t;
    bool afterEnd = false;
    bool handledAfterEnd = false;
    t.Knopf.onClick([&afterEnd] {
        form::endProgram();
        afterEnd = true;
    });
    t.Schleife.onClick([&handledAfterEnd] { handledAfterEnd = true; });
    m_face->soon([&] { m_face->click(t.Knopf); });
    m_face->soon([&] { m_face->click(t.Schleife); });

    QCOMPARE(m_face->runToEnd(program, t.window), 0);

    QVERIFY(program.isEnding());
    QVERIFY(!afterEnd);
    QVERIFY(!handledAfterEnd);
}

void TestEventRules::aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent_data() {
    QTest::addColumn<bool>("paced");

    QTest::newRow("unpaced") << false;
    QTest::newRow("paced") << true;
}

void TestEventRules::aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent() {
    QFETCH(bool, paced);
    form::Program program(m_face->makeFace());
    program.setPaced(paced);
    TestForm t;
    int taktTicks = 0;
    int zaehlerTicks = 0;
    // A machine of phases, one timer each: each phase disables itself, then enables the next.
    t.Takt.onTimer([&] {
        ++taktTicks;
        t.Takt.setEnabled(false);
        t.Zaehler.setEnabled(true);
    });
    t.Zaehler.onTimer([&zaehlerTicks] { ++zaehlerTicks; });
    program.start(t.window);
    QVERIFY(m_face->waitUntilOpen(t.window));

    t.Takt.setEnabled(true);
    QVERIFY(m_face->runUntil([&zaehlerTicks] { return zaehlerTicks >= 10; }));

    QCOMPARE(taktTicks, 1);
    QVERIFY(!t.Takt.Enabled());
    QVERIFY(t.Zaehler.Enabled());
}

QTEST_MAIN(TestEventRules)
#include "tst_event_rules.moc"
