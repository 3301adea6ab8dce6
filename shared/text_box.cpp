#include "text_box.h"

#include "form.h"

#include <limits>

namespace form {

TextBox::TextBox(Form& form, TextBoxSpec spec)
    : Control(form, std::move(spec.name))
    , m_edit(std::make_unique<QLineEdit>(&form)) {
    // Whatever the user types or pastes is kept whole, however long.
    m_edit->setMaxLength(std::numeric_limits<int>::max());
    setText(spec.text);
    // A locked box still shows its text plainly: the fortunes are read more than they are typed.
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::Text));
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     palette.color(QPalette::Active, QPalette::Window));
    m_edit->setPalette(palette);
    m_edit->setEnabled(spec.enabled);
    widget()->setAccessibleName(spec.description);
    form.place(m_edit.get(), name(), {spec.left, spec.top, spec.width, spec.height}, spec.tabIndex);
}

void TextBox::setEnabled(bool enabled) {
    if (!enabled)
        m_form.releaseFocus(m_edit.get());
    m_edit->setEnabled(enabled);
}

void TextBox::setText(const QString& text) {
    m_edit->setText(text);
    // A text longer than its box shows from its start, as it is read, not from its end.
    m_edit->setCursorPosition(0);
}

} // namespace form
