// A one-line text box that the user types into.
#pragma once

#include "control.h"
#include "form.h"

#include <QLineEdit>

#include <memory>

namespace form {

struct TextBoxSpec {
    QString name{};
    float left = 0, top = 0, width = 0, height = 0;
    QString text{};
    bool enabled = true;
    int tabIndex = -1;
    QString description{}; // what assistive technology calls the control
};

class TextBox final : public Control, private HeldChange {
public:
    TextBox(Form& form, TextBoxSpec spec);

    const QString& Text() const { return m_text; }
    void setText(const QString& text);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    QLineEdit* widget() const { return m_edit.get(); }

private:
    void applyHeldChange() override;

    QString m_text;
    bool m_enabled;
    bool m_textHeld = true; // set by a handler, not yet shown
    bool m_showing = false;
    std::unique_ptr<QLineEdit> m_edit;
};

} // namespace form
