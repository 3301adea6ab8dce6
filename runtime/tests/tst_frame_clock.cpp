// The pace of a program on displays of any refresh rate, and on the move between screens. Runs on
// an X server whose outputs take any mode (the dummy_display script), through xcb.
#include "form.h"
#include "program.h"
#include "qt_access.h"
#include "qt_face.h"
#include "timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cmath>

using form::qt::windowOf;

using namespace std::chrono_literals;

namespace {

// The two outputs of the display, side by side and each as large as every mode made here.
const QString leftOutput = QStringLiteral("DUMMY0");
const QString rightOutput = QStringLiteral("DUMMY1");
constexpr QSize outputSize(640, 480);
// A mode's whole frame, blanking included: its pixel clock over this is its refresh rate.
constexpr QSize totalSize(800, 500);
// Closer than any two rates that the tests tell apart; a mode's pixel clock is whole hertz.
constexpr double rateTolerance = 1e-3;
// Ticks timed at a pace: ticks 4 % faster than it would span too few of its frames.
constexpr int timedTicks = 30;
// Returned by the event loop when the ticks did not come.
constexpr int cutOff = 99;

bool nearly(double rate, double expected) {
    return std::abs(rate - expected) < rateTolerance;
}

QString modeName(double refreshRate) {
    return u"%1x%2@%3"_qs.arg(outputSize.width()).arg(outputSize.height()).arg(refreshRate);
}

// Sets an output to a mode of the given refresh rate, as a user does with xrandr; a mode is made
// the first time it is asked for.
class Outputs final {
public:
    bool setRefreshRate(const QString& output, double refreshRate, QPoint position) {
        const QString mode = modeName(refreshRate);
        if (!m_modes.contains(mode)) {
            const double megahertz = refreshRate * totalSize.width() * totalSize.height() / 1e6;
            const QStringList timings{
                QString::number(megahertz, 'f', 6),       QString::number(outputSize.width()),
                QString::number(outputSize.width() + 16), QString::number(outputSize.width() + 80),
                QString::number(totalSize.width()),       QString::number(outputSize.height()),
                QString::number(outputSize.height() + 3), QString::number(outputSize.height() + 7),
                QString::number(totalSize.height())};
            if (!xrandr(QStringList{"--newmode", mode} + timings))
                return false;
            m_modes.insert(mode);
        }
        // The query lets the server see that an output it had left unused is in use now: until
        // then it tells its clients the output is not connected.
        return xrandr({"--addmode", output, mode}) &&
               xrandr({"--output", output, "--mode", mode, "--pos",
                       u"%1x%2"_qs.arg(position.x()).arg(position.y())}) &&
               xrandr({"--query"});
    }

private:
    static bool xrandr(const QStringList& arguments) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral("xrandr"), arguments);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QSet<QString> m_modes;
};

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// Lets Qt take in a change of the display: the named screen is there at that refresh rate.
bool screenShows(const QString& name, double refreshRate) {
    return QTest::qWaitFor([&] {
        const QScreen* screen = screenNamed(name);
        return screen && nearly(screen->refreshRate(), refreshRate);
    });
}

// A form with a timer shorter than any frame, as an animation has, on the left output.
struct ClockForm {
    ClockForm() = default;
    Q_DISABLE_COPY_MOVE(ClockForm)

    // clang-format off
    form::Form window{{.name = "Taktform", .caption = "Taktform", .left = 1500, .top = 1500, .width = 6000, .height = 3000}};

    form::Timer Takt{window, {.name = "Takt", .interval = 1}};
    // clang-format on
};

// Lets the timer tick timedTicks times; how many frames of the given pace lie between its first
// tick and its last, or -1 if the ticks did not come. In different frames, they span more than
// timedTicks - 2.
double framesSpannedByTicks(form::Timer& timer, double framesPerSecond) {
    QElapsedTimer clock;
    QList<qint64> tickTimes;
    QEventLoop loop;
    timer.onTimer([&] {
        tickTimes.append(clock.nsecsElapsed());
        if (tickTimes.size() == timedTicks) {
            timer.setEnabled(false);
            loop.quit();
        }
    });
    clock.start();
    timer.setEnabled(true);
    QTimer::singleShot(20s, &loop, [&loop] { loop.exit(cutOff); });
    if (loop.exec() != 0)
        return -1;
    const double span = static_cast<double>(tickTimes.last() - tickTimes.first());
    return span * framesPerSecond / 1e9;
}

} // namespace

class TestFrameClock final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // On a display of any refresh rate, frames come at that rate divided by the largest whole
    // number that keeps about 60 a second or more, and a short timer ticks no faster than that.
    void framesComeAtTheRefreshDividedDownToAboutSixty_data();
    void framesComeAtTheRefreshDividedDownToAboutSixty();

    // The pace is that of the screen the window is on: it changes when the window moves to a
    // screen of another refresh rate or when its own screen's rate changes, and not when another
    // screen's does.
    void thePaceFollowsTheWindowsScreen();

private:
    Outputs m_outputs;
};

void TestFrameClock::initTestCase() {
    QVERIFY2(screenNamed(leftOutput), "not on the dummy display: run through dummy_display");
}

// Both outputs at 60 Hz, side by side.
void TestFrameClock::init() {
    QVERIFY(m_outputs.setRefreshRate(leftOutput, 60, {0, 0}));
    QVERIFY(m_outputs.setRefreshRate(rightOutput, 60, {outputSize.width(), 0}));
    QVERIFY(screenShows(leftOutput, 60));
    QVERIFY(screenShows(rightOutput, 60));
}

void TestFrameClock::framesComeAtTheRefreshDividedDownToAboutSixty_data() {
    QTest::addColumn<double>("refreshRate");
    QTest::addColumn<double>("framesPerSecond");

    QTest::newRow("60 Hz") << 60.0 << 60.0;
    QTest::newRow("75 Hz") << 75.0 << 75.0;
    QTest::newRow("120 Hz") << 120.0 << 60.0;
    QTest::newRow("144 Hz") << 144.0 << 72.0;
    QTest::newRow("165 Hz") << 165.0 << 82.5;
    QTest::newRow("240 Hz") << 240.0 << 60.0;
    // A little under a multiple of 60 still divides by it.
    QTest::newRow("59.94 Hz") << 59.94 << 59.94;
    QTest::newRow("119.88 Hz") << 119.88 << 59.94;
    QTest::newRow("239.76 Hz") << 239.76 << 59.94;
    // Under twice 59 frames a second nothing divides: every refresh is a frame.
    QTest::newRow("50 Hz") << 50.0 << 50.0;
    QTest::newRow("100 Hz") << 100.0 << 100.0;
}

void TestFrameClock::framesComeAtTheRefreshDividedDownToAboutSixty() {
    QFETCH(double, refreshRate);
    QFETCH(double, framesPerSecond);
    QVERIFY(m_outputs.setRefreshRate(leftOutput, refreshRate, {0, 0}));
    QVERIFY(screenShows(leftOutput, refreshRate));
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(true);
    ClockForm t;
    program.start(t.window);
    QCOMPARE(windowOf(t.window)->screen()->name(), leftOutput);

    QVERIFY2(nearly(program.frameClock().framesPerSecond(), framesPerSecond),
             qPrintable(u"%1 frames a second"_qs.arg(program.frameClock().framesPerSecond())));
    const double frames = framesSpannedByTicks(t.Takt, framesPerSecond);
    QVERIFY2(frames > timedTicks - 2,
             qPrintable(u"%1 ticks within %2 frames"_qs.arg(timedTicks).arg(frames)));
}

void TestFrameClock::thePaceFollowsTheWindowsScreen() {
    QVERIFY(m_outputs.setRefreshRate(rightOutput, 144, {outputSize.width(), 0}));
    QVERIFY(screenShows(rightOutput, 144));
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(true);
    ClockForm t;
    program.start(t.window);
    const form::FrameClock& clock = program.frameClock();
    QCOMPARE(windowOf(t.window)->screen()->name(), leftOutput);
    QVERIFY(nearly(clock.framesPerSecond(), 60));

    const QPoint place = windowOf(t.window)->pos();
    windowOf(t.window)->move(place + QPoint(outputSize.width(), 0));
    QTRY_COMPARE(windowOf(t.window)->screen()->name(), rightOutput);
    QVERIFY(nearly(clock.framesPerSecond(), 72));
    const double frames = framesSpannedByTicks(t.Takt, 72);
    QVERIFY2(frames > timedTicks - 2,
             qPrintable(u"%1 ticks within %2 frames"_qs.arg(timedTicks).arg(frames)));

    QVERIFY(m_outputs.setRefreshRate(leftOutput, 75, {0, 0}));
    QVERIFY(screenShows(leftOutput, 75));
    QVERIFY(nearly(clock.framesPerSecond(), 72));

    QVERIFY(m_outputs.setRefreshRate(rightOutput, 165, {outputSize.width(), 0}));
    QVERIFY(screenShows(rightOutput, 165));
    QVERIFY(nearly(clock.framesPerSecond(), 82.5));

    windowOf(t.window)->move(place);
    QTRY_COMPARE(windowOf(t.window)->screen()->name(), leftOutput);
    QVERIFY(nearly(clock.framesPerSecond(), 75));
}

QTEST_MAIN(TestFrameClock)
#include "tst_frame_clock.moc"
