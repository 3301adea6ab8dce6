// What every control has: its name on the form, and the form it sits on.
#pragma once

#include <string>

namespace form {

class Form;

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return m_name; }
    Form& form() const { return m_form; }

protected:
    Control(Form& form, std::string name)
        : m_form(form)
        , m_name(std::move(name)) {}
    ~Control() = default;

    Form& m_form;

private:
    std::string m_name;
};

} // namespace form
