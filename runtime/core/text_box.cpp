#include "text_box.h"

#include "form.h"

namespace form {

TextBox::TextBox(Form& form, TextBoxSpec spec)
    : StandardControl(form, std::string(spec.name), {spec.left, spec.top, spec.width, spec.height},
                      spec.tabIndex, std::string(spec.description))
    , m_text(spec.text)
    , m_enabled(spec.enabled)
    , m_takesNumbers(spec.takesNumbers) {
    form.addStandard(this);
}

void TextBox::setEnabled(bool enabled) {
    // At once, not when the change is shown: the focus must not sit on a locked box while the
    // handler runs on.
    if (!enabled)
        releaseFocus();
    m_enabled = enabled;
    changed();
}

void TextBox::setText(const std::string& text) {
    m_text = text;
    m_textToShow = true;
    changed();
}

} // namespace form
