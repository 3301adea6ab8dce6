// What a platform gives the run time: a window for each form, an event loop and a frame clock.
// The run time keeps every property as data and tells the face what to show; the face tells the
// run time what the user did.
#pragma once

#include "units.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace form {

class DrawnControl;
class Form;
class FrameClock;
class StandardControl;

enum class AccessibleEvent { Shown, Hidden, NameChanged };

// The window of one form.
class FormView {
public:
    virtual ~FormView() = default;

    // A standard control has been made; the view makes what shows it, and shows it next.
    virtual void addStandard(StandardControl& control) = 0;
    // Shows what the standard control's properties say now, where they differ from what was shown
    // (CommandButton::captionToShow, TextBox::textToShow).
    virtual void showStandard(StandardControl& control) = 0;
    // The window colour of the platform's own look, where it has one.
    virtual std::optional<Color> platformWindowColour() const { return std::nullopt; }
    // The drawn controls' stacking order has changed.
    virtual void restack() = 0;
    // Marks logical pixels of the drawn controls for the next paint (PlacePainter, Repaints).
    virtual void repaint(const PixelRect& pixels) = 0;
    virtual void removeDrawn(const DrawnControl& control) = 0;

    // Tells assistive technology that what it reads of a drawn control has changed.
    virtual void announce(const DrawnControl& control, AccessibleEvent event) = 0;
    // Tells a listening screen reader the text, wherever the focus is.
    virtual void say(const std::string& text) = 0;

    // Moving the focus, the view tells the form where it went (Form::focusMoved), as it does
    // whenever the user or the platform moves it: the form never has to ask.
    virtual void focus(StandardControl& control) = 0;
    // Moves the focus on to the control as the Tab key does, where a platform may do more than
    // focus it (a text box of Qt selects its text).
    virtual void tabTo(StandardControl& control) { focus(control); }
    // Keeps the focus on the window itself, where no key reaches a control.
    virtual void focusWindow() = 0;

    // Shows the window, the standard controls in tab order as given.
    virtual void open(const std::vector<StandardControl*>& tabOrder) = 0;
    virtual void close() = 0;
};

// The platform of one program.
class Face {
public:
    virtual ~Face() = default;

    virtual std::unique_ptr<FormView> viewFor(Form& form) = 0;
    virtual FrameClock& frameClock() = 0;

    // Runs every queued event and returns.
    virtual void processEvents() = 0;
    // Runs events until told to quit; the exit status.
    virtual int runEventLoop() = 0;
    // A platform that runs the events itself (a web page) returns from runEventLoop at once and
    // runs them on after main() has returned.
    virtual bool eventLoopOutlivesMain() const { return false; }
    // Leaves the running event loop; outside one, does nothing.
    virtual void quitEventLoop() = 0;

    // Tells the user something in front of the window and waits for them to confirm.
    virtual void showMessage(const std::string& title, const std::string& text) = 0;
    // Reports a run-time error; the program ends after it.
    virtual void showError(const std::string& title, const std::string& text) = 0;
};

} // namespace form
