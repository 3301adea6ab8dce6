// What a game gives the run on Wayland (wayland_game): its program's identity, the size of its
// window's client area, and a window that plays one race by itself, for a compositor without a
// seat. A game's add_game(WAYLAND file) names the file that defines NAME::waylandGame(), in the
// game's namespace; the build lists them all in wayland_games.h.
#pragma once

#include "launch.h"

#include <QSize>

#include <memory>

namespace wayland {

class RacingWindow : public form::ProgramWindow {
public:
    // As a player starts it, by clicks on the window's own controls.
    virtual void startRace() = 0;
    virtual bool raceIsOver() const = 0;
    // As a player ends the game.
    virtual void end() = 0;
};

struct Game {
    form::ProgramIdentity identity; // as the game's main() gives it
    QSize clientArea;               // in logical pixels, as the window opens
    std::unique_ptr<RacingWindow> (*makeWindow)();
};

} // namespace wayland
