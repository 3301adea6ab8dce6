#include "headless_view.h"

#include "form.h"
#include "standard_control.h"

#include <algorithm>
#include <ostream>

namespace form {

HeadlessView::HeadlessView(const Form& form, std::ostream& spoken)
    : m_form(form)
    , m_spoken(spoken) {}

void HeadlessView::showStandard(StandardControl& control) {
    if (&control == m_focused && !control.canTakeFocus())
        focusNextAfter(control);
}

void HeadlessView::say(const std::string& text) {
    m_spoken << m_form.caption() << " sagt: " << text << '\n';
}

void HeadlessView::focus(StandardControl& control) {
    if (m_open && control.canTakeFocus())
        m_focused = &control;
}

void HeadlessView::open(const std::vector<StandardControl*>& tabOrder) {
    m_tabOrder = tabOrder;
    m_open = true;
}

void HeadlessView::close() {
    m_open = false;
    m_focused = nullptr;
}

void HeadlessView::focusNextAfter(const StandardControl& locked) {
    // As a desktop does: the next control in tab order that can take the focus, round from the
    // first; with none, the window itself keeps it.
    m_focused = nullptr;
    const auto from = std::find(m_tabOrder.begin(), m_tabOrder.end(), &locked);
    if (from == m_tabOrder.end())
        return;
    const auto offset = static_cast<std::size_t>(from - m_tabOrder.begin());
    for (std::size_t step = 1; step < m_tabOrder.size(); ++step) {
        StandardControl* next = m_tabOrder[(offset + step) % m_tabOrder.size()];
        if (next->canTakeFocus()) {
            m_focused = next;
            return;
        }
    }
}

} // namespace form
