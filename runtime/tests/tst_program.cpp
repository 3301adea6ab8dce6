// The program: its start, its events, its pumps, its pace, its run-time error and its end.
#include "command_button.h"
#include "form.h"
#include "h_scroll_bar.h"
#include "image.h"
#include "numbers.h"
#include "program.h"
#include "qt_access.h"
#include "qt_face.h"
#include "tests/std_string.h"
#include "tests/test_form.h"
#include "text_box.h"
#include "timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
// The pass of a pumping loop at which a test faults.
constexpr int triggerPass = 10;
// Returned by runToEnd() when the program did not end by itself.
constexpr int cutOff = 99;

// Runs the program as a game's main() does, until it ends; a run that does not end by itself is
// cut off, so that a fault fails the test instead of hanging it.
int runToEnd(form::Program& program, form::Form& window) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(cutOff); });
    guard.start(20s);
    return program.run(window);
}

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

} // namespace

class TestProgram final : public QObject {
    Q_OBJECT

private slots:
    // Load runs before the window first shows, and what it sets is there when the window opens.
    void loadIsRaisedBeforeTheWindowFirstShows();

    // A hidden or disabled button runs no handler, however it is clicked.
    void aHiddenOrDisabledButtonTakesNoClick_data();
    void aHiddenOrDisabledButtonTakesNoClick();

    // Paced, a timer shorter than a frame ticks at most once in each displayed frame.
    void aPacedShortTimerTicksAtMostOncePerFrame();

    // Paced, a pump returns at most once in each displayed frame, so every pass is shown.
    void aPacedPumpReturnsAtMostOncePerFrame();

    // A run-time error shows a German report of what happened, runs no handler while the report
    // waits, and then ends the program, also when the faulty handler ran inside a pump.
    void aRunTimeErrorIsReportedAndEndsTheProgram_data();
    void aRunTimeErrorIsReportedAndEndsTheProgram();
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

void TestProgram::aPacedShortTimerTicksAtMostOncePerFrame() {
    constexpr int ticks = 60;
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(true);
    TestForm t;
    QElapsedTimer clock;
    QList<qint64> tickTimes;
    t.Takt.onTimer([&] {
        tickTimes.append(clock.nsecsElapsed());
        if (tickTimes.size() == ticks)
            t.Takt.setEnabled(false);
    });
    program.start(t.window);

    clock.start();
    t.Takt.setEnabled(true);
    // Waited for without an event loop of its own, which a quit left over from a program that
    // ended before would end at once.
    QVERIFY(QTest::qWaitFor([&] { return tickTimes.size() == ticks; }, 20'000));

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

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
