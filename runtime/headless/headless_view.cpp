/*
 * Every change of focus, from focus(), focusWindow(), open() or close(), runs through moveFocus(),
 * which stores it and then tells the form; painting does nothing without a canvas.
 */
#include "headless_view.h"

#include "form.h"
#include "headless_face.h"
#include "standard_control.h"

#include <ostream>

namespace form {

HeadlessView::HeadlessView(HeadlessFace& face, Form& form, std::ostream& spoken, Canvas* canvas)
    : m_face(face)
    , m_form(form)
    , m_spoken(spoken)
    , m_canvas(canvas)
    , m_repaints(form) {}

HeadlessView::~HeadlessView() {
    m_face.viewGone(*this);
}

void HeadlessView::paint() {
    if (m_canvas)
        m_repaints.paint(*m_canvas);
}

void HeadlessView::say(const std::string& text) {
    m_spoken << m_form.caption() << " sagt: " << text << '\n';
}

void HeadlessView::focus(StandardControl& control) {
    // Otherwise the focus stays where it was and the form is told nothing.
    if (m_open && control.canTakeFocus())
        moveFocus(&control);
}

void HeadlessView::focusWindow() {
    moveFocus(nullptr);
}

void HeadlessView::moveFocus(StandardControl* control) {
    m_focused = control;
    m_form.focusMoved(m_focused, windowFocused());
}

void HeadlessView::open(const std::vector<StandardControl*>&) {
    // Set before the focus moves, so that windowFocused() already reports true to the form.
    m_open = true;
    moveFocus(nullptr);
    if (m_canvas) {
        m_repaints.open();
        paint();
    }
}

void HeadlessView::close() {
    // Cleared first, so that the form hears that neither a control nor the window has the focus.
    m_open = false;
    moveFocus(nullptr);
}

} // namespace form
