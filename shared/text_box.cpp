#include "text_box.h"

#include <QScopedValueRollback>

#include <limits>

namespace form {

TextBox::TextBox(Form& form, TextBoxSpec spec)
    : Control(form, std::move(spec.name))
    , m_text(std::move(spec.text))
    , m_enabled(spec.enabled)
    , m_edit(std::make_unique<QLineEdit>(&form)) {
    // Whatever the user types or pastes is kept whole, however long.
    m_edit->setMaxLength(std::numeric_limits<int>::max());
    // A locked box still shows its text plainly: the fortunes are read more than they are typed.
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::Text));
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     palette.color(QPalette::Active, QPalette::Window));
    m_edit->setPalette(palette);
    applyHeldChange();
    widget()->setAccessibleName(spec.description);
    form.place(m_edit.get(), name(), {spec.left, spec.top, spec.width, spec.height}, spec.tabIndex);
    // Every change of the widget's text, typed, pasted or made by a screen reader, is the box's
    // text at once, also while a handler pumps.
    QObject::connect(m_edit.get(), &QLineEdit::textChanged, [this](const QString& text) {
        if (!m_showing)
            m_text = text;
    });
}

void TextBox::setEnabled(bool enabled) {
    // At once, not when the change is sent: the focus must not sit on a locked box while the
    // handler runs on.
    if (!enabled)
        m_form.releaseFocus(m_edit.get());
    m_enabled = enabled;
    m_form.changeWidget(this);
}

void TextBox::setText(const QString& text) {
    m_text = text;
    m_textHeld = true;
    m_form.changeWidget(this);
}

void TextBox::applyHeldChange() {
    if (m_textHeld) {
        m_textHeld = false;
        // The change comes back through textChanged while setText still reads m_text.
        const QScopedValueRollback showing(m_showing, true);
        m_edit->setText(m_text);
        // A text longer than its box shows from its start, as it is read, not from its end.
        m_edit->setCursorPosition(0);
    }
    m_edit->setEnabled(m_enabled);
}

} // namespace form
