// One of the games as a program of its own, started as its main() starts it, for a compositor
// without a seat: the program clicks its own controls, runs one paced race to its end and ends as
// a player ends it.
//
//     wayland_game ovalo|sprintaro
//
// Prints "window WIDTHxHEIGHT" once the window is on screen, then "race SECONDS s, FRAMES frames
// painted, display at RATE Hz"; the exit status is the run's. What goes wrong is said on the error
// output, with status 1.
#include "app_icons.h"
#include "form1.h"
#include "icon_set.h"
#include "program.h"
#include "rennbahn.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Far beyond the opening of a window and a race on a loaded machine.
constexpr int cutOffMilliseconds = 60'000;

// The race runs inside the flag's click; "E N D E" ends the game.
struct Ovalo {
    static constexpr const char* name = "ovalo";
    static constexpr const char* displayName = "Ovalo";
    static constexpr QStringView appId = icons::ovaloId;

    ovalo::Rennbahn rennbahn;
    form::Form& window = rennbahn.window;

    void startRace() { QTest::mouseClick(rennbahn.StartRace.widget(), Qt::LeftButton); }
    bool raceIsOver() const { return rennbahn.Eintragen.Visible(); }
    void end() { QTest::mouseClick(rennbahn.Beenden.widget(), Qt::LeftButton); }
};

// Three clicks count down and start the race; the start button is free again after the ceremony.
// The game has no end button: the player closes the window.
struct Sprintaro {
    static constexpr const char* name = "sprintaro";
    static constexpr const char* displayName = "Sprintaro";
    static constexpr QStringView appId = icons::sprintaroId;

    sprintaro::Form1 form1;
    form::Form& window = form1.window;

    void startRace() {
        for (int click = 0; click < 3; ++click)
            QTest::mouseClick(form1.B_Start.widget(), Qt::LeftButton);
    }
    bool raceIsOver() const { return form1.B_Start.Enabled(); }
    void end() { window.close(); }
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

template <typename Game> int play() {
    QApplication::setApplicationName(QString::fromLatin1(Game::name));
    QApplication::setApplicationDisplayName(QString::fromLatin1(Game::displayName));
    QApplication::setDesktopFileName(Game::appId.toString());
    QApplication::setWindowIcon(icons::applicationIcon(Game::appId));
    form::Program program; // paced, as the game runs
    Game game;
    QTimer::singleShot(0, &game.window, [&] {
        if (!runUntil([&] { return game.window.windowHandle()->isExposed(); }))
            return fail("The window was never shown.");
        std::printf("window %dx%d\n", game.window.width(), game.window.height());
        PaintCounter counter(game.window);
        QElapsedTimer race;
        race.start();
        game.startRace();
        if (!runUntil([&] { return game.raceIsOver(); }))
            return fail("The race did not end.");
        std::printf("race %.2f s, %d frames painted, display at %g Hz\n", race.elapsed() / 1e3,
                    counter.paints, game.window.screen()->refreshRate());
        std::fflush(stdout);
        game.end();
    });
    return program.run(game.window);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString game = arguments.value(1);
    if (arguments.size() == 2 && game == QLatin1String(Ovalo::name))
        return play<Ovalo>();
    if (arguments.size() == 2 && game == QLatin1String(Sprintaro::name))
        return play<Sprintaro>();
    std::fputs("usage: wayland_game ovalo|sprintaro\n", stderr);
    return 2;
}
