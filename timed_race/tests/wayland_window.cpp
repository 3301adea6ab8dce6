// Sprintaro on Wayland (desktop/tests/wayland_game.cpp): three clicks count down and start the
// race; the start button is free again after the ceremony. The game has no end button: the
// player closes the window.
#include "form1.h"
#include "qt_access.h"
#include "wayland_game.h"

#include <QTest>
#include <QWidget>

namespace sprintaro {
namespace {

using form::qt::widgetOf;
using form::qt::windowOf;

class RacingForm1 final : public wayland::RacingWindow {
public:
    form::Form& form() override { return m_form1.window; }
    void startRace() override {
        for (int click = 0; click < 3; ++click)
            QTest::mouseClick(widgetOf(m_form1.B_Start), Qt::LeftButton);
    }
    bool raceIsOver() const override { return m_form1.B_Start.Enabled(); }
    void end() override { windowOf(m_form1.window)->close(); }

private:
    Form1 m_form1;
};

} // namespace

wayland::Game waylandGame() {
    return {
        {.name = GAME_NAME, .displayName = GAME_TITLE, .id = GAME_ID},
        QSize(734, 303),
        []() -> std::unique_ptr<wayland::RacingWindow> { return std::make_unique<RacingForm1>(); }};
}

} // namespace sprintaro
