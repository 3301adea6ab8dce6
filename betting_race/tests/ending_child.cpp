// Ovalo as a program of its own, paced as the game runs, ended in the middle of a race: by a click
// on "E N D E" or by closing the window, after as many passes as a seed draws.
//
//     ending_child ende|close SEED
//
// Prints "click NS pass N racing|idle at CARS" when it ends the program (NS: the steady clock, in
// nanoseconds, which every process on the machine shares; CARS: the four positions), then
// "left NS at CARS" once the program's run has returned; the exit status is the run's.
#include "program.h"
#include "qt_access.h"
#include "qt_face.h"
#include "rennbahn.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

// Within the longest race that is likely at all: every race lasts at least 189 passes, and one in
// about forty ends before 350. One that ends first is followed by the next, and the count goes on.
constexpr int latestPass = 350;

QByteArray positions(const ovalo::Rennbahn& r) {
    return QByteArray::number(r.Car1.Left()) + ',' + QByteArray::number(r.Car2.Left()) + ',' +
           QByteArray::number(r.Car3.Left()) + ',' + QByteArray::number(r.Car4.Left());
}

long long steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Counts the passes that reach the screen: a paint of the window after the cars have moved.
class PassCounter final : public QObject {
public:
    PassCounter(ovalo::Rennbahn& rennbahn, int endingPass, std::function<void(int)> atEndingPass)
        : m_rennbahn(rennbahn)
        , m_endingPass(endingPass)
        , m_atEndingPass(std::move(atEndingPass))
        , m_shown(positions(rennbahn)) {
        windowOf(rennbahn.window)->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == windowOf(m_rennbahn.window) && event->type() == QEvent::Paint) {
            const QByteArray now = positions(m_rennbahn);
            if (now != m_shown && ++m_passes == m_endingPass)
                m_atEndingPass(m_passes);
            m_shown = now;
        }
        return false;
    }

    ovalo::Rennbahn& m_rennbahn;
    int m_endingPass;
    std::function<void(int)> m_atEndingPass;
    int m_passes = 0;
    QByteArray m_shown;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ovalo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ovalo"));
    const QStringList arguments = QApplication::arguments();
    bool seeded = false;
    const quint64 seed = arguments.size() == 3 ? arguments[2].toULongLong(&seeded) : 0;
    if (!seeded || (arguments[1] != u"ende" && arguments[1] != u"close")) {
        std::fputs("usage: ending_child ende|close SEED\n", stderr);
        return 2;
    }
    const bool byEnde = arguments[1] == u"ende";
    std::mt19937_64 draw(seed);
    const int endingPass = std::uniform_int_distribution(1, latestPass)(draw);

    form::Program program{std::make_unique<form::qt::QtFace>()}; // paced, as the game runs
    ovalo::Rennbahn rennbahn;
    // Somewhere within a frame after the pass has been shown, so that the end meets the race
    // loop in its pump as well as in its wait for the next frame.
    const int delayMilliseconds =
        std::uniform_int_distribution(0, program.frameClock().framePeriodMilliseconds() - 1)(draw);

    PassCounter counter(rennbahn, endingPass, [&](int pass) {
        QTimer::singleShot(
            delayMilliseconds, Qt::PreciseTimer, windowOf(rennbahn.window), [&, pass] {
                const bool racing = !rennbahn.StartRace.Enabled() && !rennbahn.Eintragen.Visible();
                const QByteArray cars = positions(rennbahn);
                const long long clicked = steadyNanoseconds();
                if (byEnde)
                    QTest::mouseClick(widgetOf(rennbahn.Beenden), Qt::LeftButton);
                else
                    windowOf(rennbahn.window)->close();
                std::printf("click %lld pass %d %s at %s\n", clicked, pass,
                            racing ? "racing" : "idle", cars.constData());
                std::fflush(stdout);
            });
    });
    // The players start race after race, settling in between, until the program ends.
    QTimer::singleShot(0, windowOf(rennbahn.window), [&] {
        while (!program.isEnding()) {
            QTest::mouseClick(widgetOf(rennbahn.StartRace), Qt::LeftButton);
            if (!program.isEnding())
                QTest::mouseClick(widgetOf(rennbahn.Eintragen), Qt::LeftButton);
        }
    });
    const int status = program.run(rennbahn.window);
    const long long left = steadyNanoseconds();
    std::printf("left %lld at %s\n", left, positions(rennbahn).constData());
    return status;
}
