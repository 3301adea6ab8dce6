// What every control has: its name on the form, and the form it sits on.
#pragma once

#include <QString>
#include <QtGlobal>

namespace form {

class Form;

class Control {
public:
    Q_DISABLE_COPY_MOVE(Control)
    const QString& name() const { return m_name; }

protected:
    Control(Form& form, QString name)
        : m_form(form)
        , m_name(std::move(name)) {}
    ~Control() = default;

    Form& m_form;

private:
    QString m_name;
};

} // namespace form
