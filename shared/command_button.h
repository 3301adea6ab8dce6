// A push button with a caption or a picture on its face.
#pragma once

#include "control.h"
#include "form.h"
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

// The setters store the value and pass the button to the form's changeWidget; applyHeldChange
// copies the stored values to the widget. The getters read the stored values, not the widget.
class CommandButton final : public Control, private HeldChange {
public:
    CommandButton(Form& form, CommandButtonSpec spec);

    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);

    void onClick(Handler handler) { m_onClick = std::move(handler); }

    QPushButton* widget() const { return m_button.get(); }

private:
    void click();
    void applyHeldChange() override;

    QString m_caption;
    bool m_enabled;
    bool m_visible;
    // Has the form as its Qt parent but is owned here, so it must be destroyed before the form's
    // QWidget part, which deletes the children it still has.
    std::unique_ptr<QPushButton> m_button;
    Handler m_onClick;
};

} // namespace form
