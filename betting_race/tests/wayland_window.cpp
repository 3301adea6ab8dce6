// Ovalo on Wayland (desktop/tests/wayland_game.cpp): the race runs inside the flag's click;
// "E N D E" ends the game.
#include "qt_access.h"
#include "rennbahn.h"
#include "wayland_game.h"

#include <QTest>

namespace ovalo {
namespace {

using form::qt::widgetOf;

class RacingRennbahn final : public wayland::RacingWindow {
public:
    form::Form& form() override { return m_rennbahn.window; }
    void startRace() override { QTest::mouseClick(widgetOf(m_rennbahn.StartRace), Qt::LeftButton); }
    bool raceIsOver() const override { return m_rennbahn.Eintragen.Visible(); }
    void end() override { QTest::mouseClick(widgetOf(m_rennbahn.Beenden), Qt::LeftButton); }

private:
    Rennbahn m_rennbahn;
};

} // namespace

wayland::Game waylandGame() {
    return {{.name = GAME_NAME, .displayName = GAME_TITLE, .id = GAME_ID},
            QSize(739, 338),
            []() -> std::unique_ptr<wayland::RacingWindow> {
                return std::make_unique<RacingRennbahn>();
            }};
}

} // namespace ovalo
