#include "headless_view.h"

#include "form.h"
#include "standard_control.h"

#include <ostream>

namespace form {

HeadlessView::HeadlessView(const Form& form, std::ostream& spoken)
    : m_form(form)
    , m_spoken(spoken) {}

void HeadlessView::say(const std::string& text) {
    m_spoken << m_form.caption() << " sagt: " << text << '\n';
}

void HeadlessView::focus(StandardControl& control) {
    if (m_open && control.canTakeFocus())
        m_focused = &control;
}

void HeadlessView::open(const std::vector<StandardControl*>&) {
    m_open = true;
}

void HeadlessView::close() {
    m_open = false;
    m_focused = nullptr;
}

} // namespace form
