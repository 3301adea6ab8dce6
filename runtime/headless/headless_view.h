// The window of a form on a machine with no display: it keeps what a window keeps besides its
// pixels: whether it is open and where the keyboard focus is. Given a canvas, it paints there.
#pragma once

#include "face.h"
#include "form_painter.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace form {

class Canvas;
class HeadlessFace;

class HeadlessView final : public FormView {
public:
    // What a screen reader would say goes to the stream, a line each.
    HeadlessView(HeadlessFace& face, Form& form, std::ostream& spoken, Canvas* canvas);
    ~HeadlessView() override;

    // A standard control is all data here: there is no widget to make or show for it.
    void addStandard(StandardControl&) override {}
    void showStandard(StandardControl&) override {}
    void restack() override { m_repaints.addWindow(); }
    void repaint(const PixelRect& pixels) override { m_repaints.add(pixels); }
    void removeDrawn(const DrawnControl&) override {}
    // Paints what has changed since the last paint, if there is a canvas.
    void paint();

    // No assistive technology reads the drawn controls here.
    void announce(const DrawnControl&, AccessibleEvent) override {}
    void say(const std::string& text) override;

    void focus(StandardControl& control) override;
    void focusWindow() override;
    // Where the focus is here, which the form is told of as it moves.
    StandardControl* focused() const { return m_focused; }
    bool windowFocused() const { return m_open && !m_focused; }

    void open(const std::vector<StandardControl*>& tabOrder) override;
    void close() override;

private:
    void moveFocus(StandardControl* control);

    HeadlessFace& m_face;
    Form& m_form;
    std::ostream& m_spoken;
    Canvas* m_canvas;
    Repaints m_repaints;
    StandardControl* m_focused = nullptr;
    bool m_open = false;
};

} // namespace form
