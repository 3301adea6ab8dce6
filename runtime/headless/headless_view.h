// The window of a form on a machine with no display: it keeps what a window keeps besides its
// pixels: whether it is open and where the keyboard focus is.
#pragma once

#include "face.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace form {

class HeadlessView final : public FormView {
public:
    // What a screen reader would say goes to the stream, a line each.
    HeadlessView(const Form& form, std::ostream& spoken);

    // A standard control is all data here: there is no widget to make or show for it.
    void addStandard(StandardControl&) override {}
    void showStandard(StandardControl&) override {}
    // No pixels: the drawn controls are painted nowhere, so their order and places need nothing.
    void restack() override {}
    void repaint(const PixelRect&) override {}
    void removeDrawn(const DrawnControl&) override {}

    // No assistive technology reads the drawn controls here.
    void announce(const DrawnControl&, AccessibleEvent) override {}
    void say(const std::string& text) override;

    StandardControl* focusedControl() const override { return m_focused; }
    void focus(StandardControl& control) override;
    void focusWindow() override { m_focused = nullptr; }
    bool windowHasFocus() const override { return m_open && !m_focused; }

    void open(const std::vector<StandardControl*>& tabOrder) override;
    void close() override;

private:
    const Form& m_form;
    std::ostream& m_spoken;
    StandardControl* m_focused = nullptr;
    bool m_open = false;
};

} // namespace form
