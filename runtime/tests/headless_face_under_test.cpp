// The focus rules' user on the headless face: keys reach the form as the face would pass them on.
#include "command_button.h"
#include "headless_face.h"
#include "program.h"
#include "standard_control.h"
#include "tests/face_under_test.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace {

// Far more frames than any test needs; reaching it means the condition never held.
constexpr int cutOffFrames = 100'000;

class HeadlessFaceUnderTest final : public FaceUnderTest {
public:
    std::unique_ptr<form::Face> makeFace() override {
        auto face = std::make_unique<form::HeadlessFace>(std::cerr);
        m_face = face.get();
        return face;
    }

    bool waitUntilOpen(form::Form&) override { return true; }

    bool runUntil(const std::function<bool()>& condition) override {
        for (int frame = 0; frame < cutOffFrames && !condition(); ++frame)
            m_face->deliverFrame();
        return condition();
    }

    void pressTab(form::Form& form, form::TabDirection direction) override { form.tab(direction); }

    void pressSpace(form::Form& form) override {
        if (auto* button = dynamic_cast<form::CommandButton*>(form.view().focusedControl()))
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
        if (const form::StandardControl* focused = form.view().focusedControl())
            return focused->name();
        return form.view().windowHasFocus() ? "Fenster" : "nichts";
    }

private:
    form::HeadlessFace* m_face = nullptr;
};

} // namespace

std::unique_ptr<FaceUnderTest> makeFaceUnderTest() {
    return std::make_unique<HeadlessFaceUnderTest>();
}
