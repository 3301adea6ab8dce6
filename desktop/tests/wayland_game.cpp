// One of the games as a program of its own, started as its main() starts it, for a compositor
// without a seat: the program clicks its own controls (wayland_game.h, each game's own), runs one
// paced race to its end and ends as a player ends it.
//
//     wayland_game NAME    plays the game
//     wayland_game         lists the games, a line each: NAME WIDTHxHEIGHT of the client area
//
// Prints "window WIDTHxHEIGHT" once the window is on screen, then "race SECONDS s, FRAMES frames
// painted, display at RATE Hz"; the exit status is the run's. What goes wrong is said on the error
// output, with status 1.
#include "launch.h"
#include "make_face.h"
#include "program.h"
#include "qt_access.h"
#include "wayland_games.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string_view>

using form::qt::windowOf;

namespace {

// Far beyond the opening of a window and a race on a loaded machine.
constexpr int cutOffMilliseconds = 60'000;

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
int play(const wayland::Game& of, int argc, char* argv[]) {
    return form::runProgram(form::makeFace(argc, argv, of.identity), [&of] {
        std::unique_ptr<wayland::RacingWindow> game = of.makeWindow();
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
    const std::string_view name = argc == 2 ? argv[1] : "";
    for (const wayland::Game& game : wayland::games) {
        if (name == game.identity.name)
            return play(game, argc, argv);
    }
    if (argc != 1) {
        std::fputs("usage: wayland_game [NAME]\n", stderr);
        return 2;
    }
    for (const wayland::Game& game : wayland::games)
        std::printf("%s %dx%d\n", game.identity.name.c_str(), game.clientArea.width(),
                    game.clientArea.height());
    return 0;
}
