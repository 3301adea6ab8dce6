// The run time's rules on the headless face: keys reach the form as the face would pass them on,
// the window is painted on a canvas of pixels, and the screen reader's news is read from the
// face's stream.
#include "command_button.h"
#include "headless_face.h"
#include "headless_view.h"
#include "program.h"
#include "standard_control.h"
#include "tests/face_under_test.h"
#include "tests/pixel_canvas.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <sstream>
#include <utility>

namespace {

// Far more frames than any test needs; reaching it means the condition never held.
constexpr int cutOffFrames = 100'000;

const form::HeadlessView& viewOf(const form::Form& form) {
    return static_cast<const form::HeadlessView&>(form.view());
}

class HeadlessFaceUnderTest final : public FaceUnderTest {
public:
    std::unique_ptr<form::Face> makeFace() override {
        m_canvas = std::make_unique<PixelCanvas>();
        m_shown.str({});
        auto face = std::make_unique<form::HeadlessFace>(m_shown, m_canvas.get());
        m_face = face.get();
        m_soon.clear();
        m_face->onPass([this] { passed(); });
        return face;
    }

    bool waitUntilOpen(form::Form&) override { return true; }

    bool runUntil(const std::function<bool()>& condition) override {
        for (int frame = 0; frame < cutOffFrames && !condition(); ++frame)
            m_face->deliverFrame();
        return condition();
    }

    int runToEnd(form::Program& program, form::Form& form) override {
        m_passes = 0;
        const int status = program.run(form);
        return m_passes > cutOffFrames ? cutOffStatus : status;
    }

    void soon(std::function<void()> action) override {
        m_soon.push_back(std::move(action));
        // At rest, no pass comes before the user's next action.
        m_face->whenIdle([this] { takeSoonActions(); });
    }

    void click(form::CommandButton& button) override { button.click(); }

    // The face's window has no title bar: closing it is what the others' do, ending the program.
    void closeWindow(form::Form& form) override { form.program().end(); }

    void pressTab(form::Form& form, form::TabDirection direction) override { form.tab(direction); }

    void pressSpace(form::Form& form) override {
        if (auto* button = dynamic_cast<form::CommandButton*>(viewOf(form).focused()))
            button->click();
    }

    void pressAlt(form::Form& form, char letter) override {
        const auto& shortcuts = form.shortcuts();
        const auto shortcut = std::ranges::find_if(shortcuts, [letter](const auto& shortcut) {
            return std::toupper(static_cast<unsigned char>(shortcut.keys.letter)) ==
                   std::toupper(static_cast<unsigned char>(letter));
        });
        if (shortcut != shortcuts.end())
            form.program().raise(shortcut->handler);
    }

    std::string focusedName(const form::Form& form) const override {
        if (const form::StandardControl* focused = viewOf(form).focused())
            return focused->name();
        return viewOf(form).windowFocused() ? "Fenster" : "nichts";
    }

    QImage onScreen(const form::Form& form) override {
        return m_canvas->image().copy(toQRect(form.clientArea()));
    }

    QString listen() override {
        m_shown.str({});
        return {};
    }

    QStringList told(const form::Form& form) const override {
        // The face writes a line "CAPTION sagt: TEXT" for each news, among its messages.
        const std::string says = form.caption() + " sagt: ";
        QStringList news;
        std::istringstream lines(m_shown.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with(says))
                news << QString::fromStdString(line.substr(says.size()));
        }
        return news;
    }

private:
    void passed() {
        if (++m_passes > cutOffFrames)
            m_face->quitEventLoop();
        takeSoonActions();
    }

    void takeSoonActions() {
        for (std::deque<std::function<void()>> taken = std::exchange(m_soon, {});
             const auto& action : taken)
            action();
    }

    static QRect toQRect(const form::PixelRect& rect) {
        return QRect(rect.x, rect.y, rect.width, rect.height);
    }

    std::ostringstream m_shown;
    // Outlives the face, which paints on it until it is gone.
    std::unique_ptr<PixelCanvas> m_canvas;
    form::HeadlessFace* m_face = nullptr;
    std::deque<std::function<void()>> m_soon;
    int m_passes = 0;
};

} // namespace

std::unique_ptr<FaceUnderTest> makeFaceUnderTest() {
    return std::make_unique<HeadlessFaceUnderTest>();
}
