// A control that the platform shows with a control of its own: buttons, text boxes, scroll bars.
// It keeps its properties as data; a change reaches the platform when the handler that made it
// pumps, shows a message or returns (a tick must not wait on the platform).
#pragma once

#include "control.h"
#include "units.h"

#include <optional>
#include <string>

namespace form {

class CommandButton;
class HScrollBar;
class TextBox;

// What a face does with each kind of standard control: a face that leaves one out does not build.
class StandardControlVisitor {
public:
    virtual void visit(CommandButton& button) = 0;
    virtual void visit(TextBox& textBox) = 0;
    virtual void visit(HScrollBar& scrollBar) = 0;

protected:
    ~StandardControlVisitor() = default;
};

class StandardControl : public Control {
public:
    virtual void accept(StandardControlVisitor& visitor) = 0;

    const TwipsRect& box() const { return m_box; }
    PixelRect pixelBounds() const { return toPixels(m_box); }
    // Below 0, the control is no tab stop.
    int tabIndex() const { return m_tabIndex; }
    // What assistive technology calls the control.
    const std::string& description() const { return m_description; }

    virtual bool canTakeFocus() const = 0;
    // The face has shown the control's properties: what has changed is shown from now on. What a
    // screen reader is to be told of the change, if the control has the focus: a button's new
    // caption.
    virtual std::optional<std::string> shown() { return std::nullopt; }

protected:
    StandardControl(Form& form, std::string name, TwipsRect box, int tabIndex,
                    std::string description);
    ~StandardControl() = default;

    // Shows the change when the running handler pumps or returns, at once outside handlers.
    void changed();
    // Before the control is locked: the focus must not sit on it while the handler runs on.
    void releaseFocus();

private:
    TwipsRect m_box;
    int m_tabIndex;
    std::string m_description;
};

} // namespace form
