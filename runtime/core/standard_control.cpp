/*
 * Keeps what standard controls share and forwards to the form: a text box being locked calls
 * releaseFocus first, then changes its state and calls changed.
 */
#include "standard_control.h"

#include "form.h"

namespace form {

StandardControl::StandardControl(Form& form, std::string name, TwipsRect box, int tabIndex,
                                 std::string description)
    : Control(form, std::move(name))
    , m_box(box)
    , m_tabIndex(tabIndex)
    , m_description(std::move(description)) {}

void StandardControl::changed() {
    m_form.changeStandard(this);
}

void StandardControl::releaseFocus() {
    m_form.releaseFocus(*this);
}

} // namespace form
