// The face of a machine with no display. Its user is the program that drives it: a user who waits
// until the window has come to rest (no frames running) before acting, and who watches every pass
// of the program, each pump of a running handler and each frame.
#pragma once

#include "face.h"
#include "headless_frame_clock.h"

#include <deque>
#include <functional>
#include <iosfwd>

namespace form {

class Canvas;
class HeadlessView;

class HeadlessFace final : public Face {
public:
    // Messages, reports of errors and what a screen reader would say go to the stream. Given a
    // canvas, the window is painted on it as on a display: when it opens, after every pump, frame
    // and action of the user, and before a message.
    explicit HeadlessFace(std::ostream& shown, Canvas* canvas = nullptr);

    // The user's next action, taken once the program has come to rest; the event loop ends when
    // the program is at rest and the user has nothing left to do.
    void whenIdle(std::function<void()> action);
    // Called after every pump of a running handler and after every frame.
    void onPass(std::function<void()> observer) { m_onPass = std::move(observer); }

    std::unique_ptr<FormView> viewFor(Form& form) override;
    FrameClock& frameClock() override { return m_clock; }

    void processEvents() override;
    int runEventLoop() override;
    void quitEventLoop() override { m_quitting = true; }

    void showMessage(const std::string& title, const std::string& text) override;
    void showError(const std::string& title, const std::string& text) override;

    // Delivers one frame to the clock's listeners and reports the pass.
    void deliverFrame();

    // For the view of the form while it lasts.
    void viewGone(const HeadlessView& view);

private:
    void passed();
    void paint();

    std::ostream& m_shown;
    Canvas* m_canvas;
    HeadlessView* m_view = nullptr;
    HeadlessFrameClock m_clock{*this};
    std::deque<std::function<void()>> m_idleActions;
    std::function<void()> m_onPass;
    bool m_quitting = false;
    int m_exitStatus = 0;
};

} // namespace form
