// A push button with a caption or a picture on its face.
#pragma once

#include "control.h"
#include "program.h"

#include <QImage>
#include <QPushButton>

#include <memory>

namespace form {

struct CommandButtonSpec {
    QString name{};
    float left = 0, top = 0, width = 0, height = 0;
    QString caption{};
    QImage picture{};
    bool enabled = true;
    bool visible = true;
    int tabIndex = -1;
    QString description{}; // what assistive technology calls the control
};

class CommandButton final : public Control {
public:
    CommandButton(Form& form, CommandButtonSpec spec);

    QString Caption() const { return m_button->text(); }
    void setCaption(const QString& caption) { m_button->setText(caption); }
    bool Enabled() const { return m_button->isEnabled(); }
    void setEnabled(bool enabled) { m_button->setEnabled(enabled); }
    bool Visible() const { return !m_button->isHidden(); }
    void setVisible(bool visible) { m_button->setHidden(!visible); }

    void onClick(Handler handler) { m_onClick = std::move(handler); }

    QPushButton* widget() const { return m_button.get(); }

private:
    void click();

    std::unique_ptr<QPushButton> m_button;
    Handler m_onClick;
};

} // namespace form
