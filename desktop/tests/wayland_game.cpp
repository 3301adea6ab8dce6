// One of the games as a program of its own, started as its main() starts it, for a compositor
// without a seat: the program clicks its own controls, runs one paced race to its end and ends as
// a player ends it.
//
//     wayland_game ovalo|sprintaro
//
// Prints "window WIDTHxHEIGHT" once the window is on screen, then "race SECONDS s, FRAMES frames
// painted, display at RATE Hz"; the exit status is the run's. What goes wrong is said on the error
// output, with status 1.
#include "form1.h"
#include "launch.h"
#include "make_face.h"
#include "program.h"
#include "qt_access.h"
#include "rennbahn.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string_view>

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

// Far beyond the opening of a window and a race on a loaded machine.
constexpr int cutOffMilliseconds = 60'000;

// The race runs inside the flag's click; "E N D E" ends the game.
struct Ovalo final : form::ProgramWindow {
    static form::ProgramIdentity identity() { return {"ovalo", "Ovalo", "de.rennspiele.Ovalo"}; }

    ovalo::Rennbahn rennbahn;
    form::Form& form() override { return rennbahn.window; }

    void startRace() { QTest::mouseClick(widgetOf(rennbahn.StartRace), Qt::LeftButton); }
    bool raceIsOver() const { return rennbahn.Eintragen.Visible(); }
    void end() { QTest::mouseClick(widgetOf(rennbahn.Beenden), Qt::LeftButton); }
};

// Three clicks count down and start the race; the start button is free again after the ceremony.
// The game has no end button: the player closes the window.
struct Sprintaro final : form::ProgramWindow {
    static form::ProgramIdentity identity() {
        return {"sprintaro", "Sprintaro", "de.rennspiele.Sprintaro"};
    }

    sprintaro::Form1 form1;
    form::Form& form() override { return form1.window; }

    void startRace() {
        for (int click = 0; click < 3; ++click)
            QTest::mouseClick(widgetOf(form1.B_Start), Qt::LeftButton);
    }
    bool raceIsOver() const { return form1.B_Start.Enabled(); }
    void end() { windowOf(form1.window)->close(); }
};

// Lets the event loop deliver what comes, timer ticks and the compositor's messages, until the
// condition holds; false at the cut-off.
template <typename Condition> bool runUntil(Condition condition) {
    const QDeadlineTimer deadline(cutOffMilliseconds);
    QTimer wakeUp; // so that the wait below ends at the cut-off even when nothing else comes
    wakeUp.setSingleShot(true);
    wakeUp.start(cutOffMilliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    QCoreApplication::exit(1);
}

// Started as the game's main() starts it, paced; the game plays once the event loop runs.
template <typename Game> int play(int argc, char* argv[]) {
    return form::runProgram(form::makeFace(argc, argv, Game::identity()), [] {
        auto game = std::make_unique<Game>();
        QWidget* window = windowOf(game->form());
        QTimer::singleShot(0, window, [&game = *game, window] {
            if (!runUntil([&] { return window->windowHandle()->isExposed(); }))
                return fail("The window was never shown.");
            std::printf("window %dx%d\n", window->width(), window->height());
            PaintCounter counter(*window);
            QElapsedTimer race;
            race.start();
            game.startRace();
            if (!runUntil([&] { return game.raceIsOver(); }))
                return fail("The race did not end.");
            std::printf("race %.2f s, %d frames painted, display at %g Hz\n", race.elapsed() / 1e3,
                        counter.paints, window->screen()->refreshRate());
            std::fflush(stdout);
            game.end();
        });
        return game;
    });
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string_view game = argc == 2 ? argv[1] : "";
    if (game == "ovalo")
        return play<Ovalo>(argc, argv);
    if (game == "sprintaro")
        return play<Sprintaro>(argc, argv);
    std::fputs("usage: wayland_game ovalo|sprintaro\n", stderr);
    return 2;
}
