// The window of a form in the browser: the drawn controls on the page's canvas, the standard
// controls as the page's own elements above it, and the canvas's fallback content that a screen
// reader reads of the drawn ones.
#pragma once

#include "face.h"
#include "form_painter.h"
#include "web_canvas.h"

#include <unordered_map>
#include <vector>

namespace form::web {

// Where the page's focus is when no control has it (face.js, FocusPlace).
enum class FocusPlace { Window = -1, Outside = -2 };

class WebFormView final : public FormView {
public:
    explicit WebFormView(Form& form);
    ~WebFormView() override;

    // The view of the form that the page shows, if there is one.
    static WebFormView* opened();

    Form& form() const { return m_form; }
    // The standard control by its number on the page.
    StandardControl& control(int index) const;

    void addStandard(StandardControl& control) override;
    void showStandard(StandardControl& control) override;
    void restack() override { m_repaints.addWindow(); }
    void repaint(const PixelRect& pixels) override { m_repaints.add(pixels); }
    void removeDrawn(const DrawnControl& control) override;
    void announce(const DrawnControl& control, AccessibleEvent event) override;
    void say(const std::string& text) override;
    void focus(StandardControl& control) override;
    void focusWindow() override;
    // The page's focus has moved, by the run time or not: to the control of that number, or to a
    // place of FocusPlace.
    void focusMoved(int place);
    void open(const std::vector<StandardControl*>& tabOrder) override;
    void close() override;

    // Paints what the handlers have changed since the last paint.
    void paint() { m_repaints.paint(m_canvas); }
    // The page's canvas has new device pixels (a zoom, another screen).
    void repaintWindow() { m_repaints.addWindow(); }

private:
    class ElementMaker;
    int indexOf(const StandardControl* control) const;

    Form& m_form;
    WebCanvas m_canvas;
    Repaints m_repaints;
    std::vector<StandardControl*> m_controls;
    std::unordered_map<const DrawnControl*, int> m_spoken;
};

} // namespace form::web
