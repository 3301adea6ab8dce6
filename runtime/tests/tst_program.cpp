// The program: its start, its events, its pumps, its pace, its run-time error and its end.
#include "command_button.h"
#include "form.h"
#include "h_scroll_bar.h"
#include "image.h"
#include "numbers.h"
#include "program.h"
#include "qt_access.h"
#include "qt_face.h"
#include "tests/solid_picture.h"
#include "tests/std_string.h"
#include "text_box.h"
#include "timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

using form::qt::widgetOf;
using form::qt::windowOf;

using namespace std::chrono_literals;

namespace {

// More passes than any test loop makes before it is ended; reaching it means ending failed.
constexpr int maxPasses = 100'000;
// The pass of a pumping loop at which a test ends the program or faults.
constexpr int triggerPass = 10;
// Returned by runToEnd() when the program did not end by itself.
constexpr int cutOff = 99;

// A small form of the kind the games build: buttons, timers and a picture.
struct TestForm {
    TestForm() = default;
    Q_DISABLE_COPY_MOVE(TestForm)

    // clang-format off
    form::Form window{{.name = "Testform", .caption = "Testform", .left = 1500, .top = 1500, .width = 6000, .height = 3000}};

    form::CommandButton Schleife{window, {.name = "Schleife", .left = 120,  .top = 120, .width = 1500, .height = 495, .caption = "Schleife", .tabIndex = 0}};
    form::CommandButton Knopf   {window, {.name = "Knopf",    .left = 1800, .top = 120, .width = 1500, .height = 495, .caption = "E N D E", .tabIndex = 1}};
    form::Timer         Takt    {window, {.name = "Takt",     .interval = 1}};
    form::Timer         Zaehler {window, {.name = "Zaehler",  .interval = 1}};
    form::Timer         Dritter {window, {.name = "Dritter",  .interval = 1}};
    form::CommandButton Weiter  {window, {.name = "Weiter",   .left = 3480, .top = 120, .width = 1500, .height = 495, .caption = "Weiter", .visible = false, .tabIndex = 2}};
    form::Image         Bild    {window, {.name = "Bild",     .left = 240,  .top = 1200, .width = 450, .height = 300, .picture = solidPicture(30, 20, {0xFF, 0, 0})}};
    // clang-format on
};

// A form whose tab indexes differ from the order its controls are made in.
struct TabForm {
    TabForm() = default;
    Q_DISABLE_COPY_MOVE(TabForm)

    // clang-format off
    form::Form window{{.name = "Tabform", .caption = "Tabform", .left = 1500, .top = 1500, .width = 6000, .height = 3000}};

    form::CommandButton Weiter   {window, {.name = "Weiter",    .left = 120,  .top = 120,  .width = 1500, .height = 495, .caption = "Weiter", .tabIndex = 3}};
    form::TextBox       Gesperrt {window, {.name = "Gesperrt",  .left = 120,  .top = 720,  .width = 855,  .height = 375, .enabled = false, .tabIndex = 0}};
    form::CommandButton Versteckt{window, {.name = "Versteckt", .left = 1800, .top = 120,  .width = 1500, .height = 495, .caption = "Versteckt", .visible = false, .tabIndex = 1}};
    form::TextBox       Eingabe  {window, {.name = "Eingabe",   .left = 1200, .top = 720,  .width = 855,  .height = 375, .tabIndex = 2}};
    form::HScrollBar    Tempo    {window, {.name = "Tempo",     .left = 120,  .top = 1320, .width = 2400, .height = 255, .min = 1, .max = 300, .value = 50, .tabIndex = 4}};
    form::TextBox       Anzeige  {window, {.name = "Anzeige",   .left = 2400, .top = 720,  .width = 855,  .height = 375, .enabled = false, .tabIndex = 5}};
    // clang-format on
};

// Runs the program as a game's main() does, until it ends; a run that does not end by itself is
// cut off, so that a fault fails the test instead of hanging it.
int runToEnd(form::Program& program, form::Form& window) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(cutOff); });
    guard.start(20s);
    return program.run(window);
}

// Lets the event loop run until a plain Qt timer has ticked the given number of times: long
// enough for the run time's own timers to have ticked as often, had they been allowed to.
void processEventsForTicks(int ticks) {
    QTimer ticker;
    ticker.setInterval(1);
    int seen = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&seen] { ++seen; });
    ticker.start();
    QVERIFY(QTest::qWaitFor([&seen, ticks] { return seen >= ticks; }));
}

enum class Ending { EndButton, WindowClosed, TimerHandler };
enum class ClickWay { Mouse, SpaceKey, Programmatic };
enum class Fault { Overflow, InvalidOperation, InfiniteText };
enum class FaultyHandler { Click, ClickInsidePump, PacedTimer };

void clickBy(ClickWay way, QPushButton* button) {
    switch (way) {
    case ClickWay::Mouse:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case ClickWay::SpaceKey:
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case ClickWay::Programmatic:
        button->click();
        break;
    }
}

QList<float> nextRandoms(int count) {
    QList<float> values;
    for (int i = 0; i < count; ++i)
        values.append(form::nextRandom());
    return values;
}

// The system clock as the run time reads it for a seed.
std::uint64_t clockNanoseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

} // namespace

class TestProgram final : public QObject {
    Q_OBJECT

private slots:
    // Load runs before the window first shows, and what it sets is there when the window opens.
    void loadIsRaisedBeforeTheWindowFirstShows();

    // At start the focus is on the control with the lowest tab index that is shown and enabled.
    void theFocusStartsOnTheLowestShownEnabledTabIndex();

    // Tab walks the shown, enabled controls in tab index order, whatever order they were made in.
    void tabWalksTheShownEnabledControlsInTabIndexOrder();

    // A control that a handler opens takes the focus from one that a handler closed.
    void theFocusMovesToAControlThatAHandlerOpens();

    // A hidden or disabled button runs no handler, however it is clicked.
    void aHiddenOrDisabledButtonTakesNoClick_data();
    void aHiddenOrDisabledButtonTakesNoClick();

    // Ending from a handler run inside a pump stops the loop that pumped, at that very pump.
    void endingInsideAPumpStopsThePumpingLoop_data();
    void endingInsideAPumpStopsThePumpingLoop();

    // End the program never returns: nothing after it in the handler runs.
    void endProgramNeverReturns();

    // A timer disabled in its own handler raises no further event, and the next one takes over.
    void aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent_data();
    void aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent();

    // Paced, a timer shorter than a frame ticks at most once in each displayed frame.
    void aPacedShortTimerTicksAtMostOncePerFrame();

    // Paced, a pump returns at most once in each displayed frame, so every pass is shown.
    void aPacedPumpReturnsAtMostOncePerFrame();

    // A run-time error shows a German report of what happened, runs no handler while the report
    // waits, and then ends the program, also when the faulty handler ran inside a pump.
    void aRunTimeErrorIsReportedAndEndsTheProgram_data();
    void aRunTimeErrorIsReportedAndEndsTheProgram();

    // Unseeded, every program start draws the same random numbers.
    void unseededRandomNumbersAreTheSameAtEveryStart();

    // Seeding from the clock gives another sequence than the unseeded one, chosen by the time of
    // the call to the nanosecond.
    void seedingFromTheClockGivesAnotherSequence();
};

void TestProgram::loadIsRaisedBeforeTheWindowFirstShows() {
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    TestForm t;
    int loads = 0;
    bool visibleInLoad = true;
    t.window.onLoad([&] {
        ++loads;
        visibleInLoad = windowOf(t.window)->isVisible();
        t.Knopf.setCaption("Geladen");
    });

    program.start(t.window);

    QCOMPARE(loads, 1);
    QVERIFY(!visibleInLoad);
    QVERIFY(windowOf(t.window)->isVisible());
    QCOMPARE(t.Knopf.Caption(), "Geladen");
}

void TestProgram::theFocusStartsOnTheLowestShownEnabledTabIndex() {
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    TabForm t;

    program.start(t.window);
    QVERIFY(QTest::qWaitForWindowActive(windowOf(t.window)));

    QCOMPARE(QApplication::focusWidget(), widgetOf(t.Eingabe));
}

void TestProgram::tabWalksTheShownEnabledControlsInTabIndexOrder() {
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    TabForm t;
    program.start(t.window);
    QVERIFY(QTest::qWaitForWindowActive(windowOf(t.window)));

    QList<QWidget*> walked;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget());
    }

    const QList<QWidget*> expected{widgetOf(t.Weiter), widgetOf(t.Tempo), widgetOf(t.Eingabe)};
    QCOMPARE(walked, expected);
}

void TestProgram::theFocusMovesToAControlThatAHandlerOpens() {
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    TestForm t;
    // The focused button closes itself and opens another at once.
    t.Schleife.onClick([&] {
        t.Schleife.setEnabled(false);
        t.Weiter.setVisible(true);
    });
    // The focused button closes itself, and a timer opens it again later.
    t.Weiter.onClick([&] {
        t.Weiter.setEnabled(false);
        t.Takt.setEnabled(true);
    });
    t.Takt.onTimer([&] {
        t.Takt.setEnabled(false);
        t.Schleife.setEnabled(true);
    });
    program.start(t.window);
    QVERIFY(QTest::qWaitForWindowActive(windowOf(t.window)));
    QCOMPARE(QApplication::focusWidget(), widgetOf(t.Schleife));

    QTest::keyClick(widgetOf(t.Schleife), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), widgetOf(t.Weiter));

    QTest::keyClick(widgetOf(t.Weiter), Qt::Key_Space);
    QVERIFY(QApplication::focusWidget() != widgetOf(t.Weiter));
    QTRY_VERIFY(widgetOf(t.Schleife)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), widgetOf(t.Schleife));
}

void TestProgram::aHiddenOrDisabledButtonTakesNoClick_data() {
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<ClickWay>("way");

    QTest::newRow("hidden, mouse") << true << ClickWay::Mouse;
    QTest::newRow("hidden, space key") << true << ClickWay::SpaceKey;
    QTest::newRow("hidden, programmatic") << true << ClickWay::Programmatic;
    QTest::newRow("disabled, mouse") << false << ClickWay::Mouse;
    QTest::newRow("disabled, space key") << false << ClickWay::SpaceKey;
    QTest::newRow("disabled, programmatic") << false << ClickWay::Programmatic;
}

void TestProgram::aHiddenOrDisabledButtonTakesNoClick() {
    QFETCH(bool, hidden);
    QFETCH(ClickWay, way);
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    TestForm t;
    int clicks = 0;
    t.Knopf.onClick([&clicks] { ++clicks; });
    program.start(t.window);

    if (hidden)
        t.Knopf.setVisible(false);
    else
        t.Knopf.setEnabled(false);
    clickBy(way, widgetOf(t.Knopf));
    QCOMPARE(clicks, 0);

    // The same click reaches the handler once the button is shown and enabled again.
    t.Knopf.setVisible(true);
    t.Knopf.setEnabled(true);
    clickBy(way, widgetOf(t.Knopf));
    QCOMPARE(clicks, 1);
}

void TestProgram::endingInsideAPumpStopsThePumpingLoop_data() {
    QTest::addColumn<Ending>("ending");

    QTest::newRow("E N D E clicked") << Ending::EndButton;
    QTest::newRow("window closed") << Ending::WindowClosed;
    QTest::newRow("timer handler ends") << Ending::TimerHandler;
}

void TestProgram::endingInsideAPumpStopsThePumpingLoop() {
    QFETCH(Ending, ending);
    form::Program program{std::make_unique<form::qt::QtFace>()};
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
            QTimer::singleShot(0, windowOf(t.window),
                               [&] { QTest::mouseClick(widgetOf(t.Knopf), Qt::LeftButton); });
            break;
        case Ending::WindowClosed:
            QTimer::singleShot(0, windowOf(t.window), [&] {
                passesAtEnd = passes;
                windowOf(t.window)->close();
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
    QTimer::singleShot(0, windowOf(t.window),
                       [&] { QTest::mouseClick(widgetOf(t.Schleife), Qt::LeftButton); });

    QCOMPARE(runToEnd(program, t.window), 0);

    QVERIFY(program.isEnding());
    QVERIFY(!windowOf(t.window)->isVisible());
    QVERIFY(passesAtEnd >= triggerPass);
    QCOMPARE(passes, passesAtEnd);
    QVERIFY(!afterLoop);
    QVERIFY(!afterEnd);
    processEventsForTicks(10);
    QCOMPARE(passes, passesAtEnd);
}

void TestProgram::endProgramNeverReturns() {
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    TestForm t;
    bool afterEnd = false;
    t.Knopf.onClick([&afterEnd] {
        form::endProgram();
        afterEnd = true;
    });
    QTimer::singleShot(0, windowOf(t.window),
                       [&] { QTest::mouseClick(widgetOf(t.Knopf), Qt::LeftButton); });

    QCOMPARE(runToEnd(program, t.window), 0);

    QVERIFY(program.isEnding());
    QVERIFY(!windowOf(t.window)->isVisible());
    QVERIFY(!afterEnd);
}

void TestProgram::aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent_data() {
    QTest::addColumn<bool>("paced");

    QTest::newRow("unpaced") << false;
    QTest::newRow("paced") << true;
}

void TestProgram::aTimerDisabledInItsOwnHandlerRaisesNoFurtherEvent() {
    QFETCH(bool, paced);
    form::Program program{std::make_unique<form::qt::QtFace>()};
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

    t.Takt.setEnabled(true);
    QVERIFY(QTest::qWaitFor([&zaehlerTicks] { return zaehlerTicks >= 10; }));

    QCOMPARE(taktTicks, 1);
    QVERIFY(!t.Takt.Enabled());
    QVERIFY(t.Zaehler.Enabled());
}

void TestProgram::aPacedShortTimerTicksAtMostOncePerFrame() {
    constexpr int ticks = 60;
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(true);
    TestForm t;
    QElapsedTimer clock;
    QList<qint64> tickTimes;
    QEventLoop loop;
    t.Takt.onTimer([&] {
        tickTimes.append(clock.nsecsElapsed());
        if (tickTimes.size() == ticks) {
            t.Takt.setEnabled(false);
            loop.quit();
        }
    });
    program.start(t.window);

    clock.start();
    t.Takt.setEnabled(true);
    QTimer::singleShot(20s, &loop, [&loop] { loop.exit(cutOff); });
    QCOMPARE(loop.exec(), 0);

    // Ticks in different frames: the first and the last lie more than ticks - 2 frames apart.
    const double framePeriod = 1e9 / program.frameClock().framesPerSecond();
    const double span = static_cast<double>(tickTimes.last() - tickTimes.first());
    QVERIFY2(span > (ticks - 2) * framePeriod,
             qPrintable(u"%1 ticks within %2 frames"_qs.arg(ticks).arg(span / framePeriod)));
}

void TestProgram::aPacedPumpReturnsAtMostOncePerFrame() {
    constexpr int pumps = 60;
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(true);
    TestForm t;
    QElapsedTimer clock;
    QList<qint64> returnTimes;
    t.Schleife.onClick([&] {
        t.Schleife.setEnabled(false);
        for (int i = 0; i < pumps; ++i) {
            form::pumpEvents();
            returnTimes.append(clock.nsecsElapsed());
        }
    });
    program.start(t.window);

    clock.start();
    QTest::mouseClick(widgetOf(t.Schleife), Qt::LeftButton);

    QCOMPARE(returnTimes.size(), pumps);
    const double framePeriod = 1e9 / program.frameClock().framesPerSecond();
    const double span = static_cast<double>(returnTimes.last() - returnTimes.first());
    QVERIFY2(span > (pumps - 2) * framePeriod,
             qPrintable(u"%1 pumps within %2 frames"_qs.arg(pumps).arg(span / framePeriod)));
}

void TestProgram::aRunTimeErrorIsReportedAndEndsTheProgram_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<FaultyHandler>("handler");
    QTest::addColumn<QString>("reported");

    QTest::newRow("overflow") << Fault::Overflow << FaultyHandler::Click << u"Überlauf"_qs;
    QTest::newRow("invalid operation")
        << Fault::InvalidOperation << FaultyHandler::Click << u"Ungültige Rechenoperation"_qs;
    QTest::newRow("infinity as text")
        << Fault::InfiniteText << FaultyHandler::Click << u"Überlauf"_qs;
    QTest::newRow("overflow inside a pump")
        << Fault::Overflow << FaultyHandler::ClickInsidePump << u"Überlauf"_qs;
    QTest::newRow("overflow in one of several paced timers")
        << Fault::Overflow << FaultyHandler::PacedTimer << u"Überlauf"_qs;
}

void TestProgram::aRunTimeErrorIsReportedAndEndsTheProgram() {
    QFETCH(Fault, fault);
    QFETCH(FaultyHandler, handler);
    QFETCH(QString, reported);
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(handler == FaultyHandler::PacedTimer);
    TestForm t;
    const float leftBefore = t.Bild.Left();
    bool afterFault = false;
    bool afterLoop = false;
    int passes = 0;
    int ticksAfterFault = 0;

    // The faulty handler first starts a timer, which must not tick while the report waits.
    const auto faulty = [&] {
        t.Zaehler.setEnabled(true);
        switch (fault) {
        case Fault::Overflow:
            t.Bild.setLeft(1e39);
            break;
        case Fault::InvalidOperation:
            t.Bild.setLeft(std::numeric_limits<double>::quiet_NaN());
            break;
        case Fault::InfiniteText:
            t.Knopf.setCaption(form::numberToText(std::numeric_limits<double>::infinity()));
            break;
        }
        afterFault = true;
    };
    t.Zaehler.onTimer([&ticksAfterFault] { ++ticksAfterFault; });
    t.Dritter.onTimer([&ticksAfterFault] { ++ticksAfterFault; });
    t.Knopf.onClick(faulty);
    t.Takt.onTimer(faulty);
    t.Schleife.onClick([&] {
        t.Schleife.setEnabled(false);
        while (passes < maxPasses) {
            ++passes;
            if (passes == triggerPass)
                QTimer::singleShot(0, windowOf(t.window),
                                   [&] { QTest::mouseClick(widgetOf(t.Knopf), Qt::LeftButton); });
            form::pumpEvents();
        }
        afterLoop = true;
    });

    // Reads the report once it shows, keeps it open for a while, then confirms it.
    QString reportText;
    int reportTicks = 0;
    QTimer reader;
    reader.setInterval(1);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        reportText = box->text();
        if (++reportTicks == 40) {
            reader.stop();
            box->button(QMessageBox::Ok)->click();
        }
    });
    reader.start();
    QTimer::singleShot(0, windowOf(t.window), [&] {
        switch (handler) {
        case FaultyHandler::Click:
            QTest::mouseClick(widgetOf(t.Knopf), Qt::LeftButton);
            break;
        case FaultyHandler::ClickInsidePump:
            QTest::mouseClick(widgetOf(t.Schleife), Qt::LeftButton);
            break;
        case FaultyHandler::PacedTimer:
            t.Takt.setEnabled(true);
            t.Dritter.setEnabled(true);
            break;
        }
    });

    QCOMPARE(runToEnd(program, t.window), 0);

    QVERIFY2(reportText.contains(reported), qPrintable(reportText));
    QCOMPARE(reportTicks, 40);
    QCOMPARE(ticksAfterFault, 0);
    QVERIFY(program.isEnding());
    QVERIFY(!windowOf(t.window)->isVisible());
    QVERIFY(!afterFault);
    QCOMPARE(t.Bild.Left(), leftBefore);
    QCOMPARE(t.Knopf.Caption(), "E N D E");
    if (handler == FaultyHandler::ClickInsidePump) {
        QVERIFY(!afterLoop);
        QCOMPARE(passes, triggerPass);
    }
}

void TestProgram::unseededRandomNumbersAreTheSameAtEveryStart() {
    QList<float> firstStart;
    {
        form::Program program{std::make_unique<form::qt::QtFace>()};
        firstStart = nextRandoms(20);
    }
    QList<float> secondStart;
    {
        form::Program program{std::make_unique<form::qt::QtFace>()};
        secondStart = nextRandoms(20);
    }

    QCOMPARE(secondStart, firstStart);
    form::RandomSequence unseeded;
    for (const float value : firstStart)
        QCOMPARE(value, unseeded.next());
}

void TestProgram::seedingFromTheClockGivesAnotherSequence() {
    QList<float> unseeded;
    {
        form::Program program{std::make_unique<form::qt::QtFace>()};
        unseeded = nextRandoms(20);
    }
    form::Program program{std::make_unique<form::qt::QtFace>()};

    // The readings around the call lie well under a microsecond apart; where the clock was set
    // between them or the test was held up for over a millisecond, the call is made again.
    constexpr std::uint64_t widestSpan = 1'000'000;
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    bool bracketed = false;
    for (int tries = 0; tries < 100 && !bracketed; ++tries) {
        before = clockNanoseconds();
        form::seedFromClock();
        after = clockNanoseconds();
        bracketed = before <= after && after - before <= widestSpan;
    }
    QVERIFY(bracketed);
    const QList<float> seeded = nextRandoms(20);

    QVERIFY(seeded != unseeded);
    // Two calls may read the same time on a coarse clock, so the sequence is traced to its seed
    // instead: the clock's reading at the call, to the nanosecond. Seeds a nanosecond apart draw
    // different sequences, so runs started at different times differ.
    QList<std::uint64_t> seeds;
    for (std::uint64_t seed = before; seed <= after; ++seed) {
        form::RandomSequence candidate;
        candidate.seed(seed);
        if (std::ranges::all_of(seeded, [&](float value) { return candidate.next() == value; }))
            seeds.append(seed);
    }
    QVERIFY2(seeds.size() == 1,
             qPrintable(u"%1 seeds between %2 and %3"_qs.arg(seeds.size()).arg(before).arg(after)));
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
