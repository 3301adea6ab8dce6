// A one-line text box that the user types into.
#pragma once

#include "standard_control.h"

#include <string_view>
#include <utility>

namespace form {

struct TextBoxSpec {
    std::string_view name{};
    float left = 0, top = 0, width = 0, height = 0;
    std::string_view text{};
    bool enabled = true;
    int tabIndex = -1;
    std::string_view description{}; // what assistive technology calls the control
    // The box is for a number: a face whose keyboard is drawn on the screen offers digits.
    bool takesNumbers = false;
};

class TextBox final : public StandardControl {
public:
    TextBox(Form& form, TextBoxSpec spec);

    const std::string& Text() const { return m_text; }
    void setText(const std::string& text);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool takesNumbers() const { return m_takesNumbers; }

    // What the user typed or pasted, or a screen reader set: the box's text at once, also while
    // a handler pumps. Kept whole, however long.
    void enterText(std::string text) { m_text = std::move(text); }
    // Whether a handler has set the text since it was last shown; the platform shows it then.
    bool textToShow() const { return m_textToShow; }

    void accept(StandardControlVisitor& visitor) override { visitor.visit(*this); }
    bool canTakeFocus() const override { return m_enabled; }
    std::optional<std::string> shown() override {
        m_textToShow = false;
        return std::nullopt;
    }

private:
    std::string m_text;
    bool m_enabled;
    bool m_takesNumbers;
    bool m_textToShow = true;
};

} // namespace form
