// What the tests of the run time's own rules need of a face: the face itself, a user who presses
// keys on it as that face receives them, and what the user sees and a screen reader hears of it.
// Each face's test executable links its own.
#pragma once

#include "command_button.h"
#include "face.h"
#include "form.h"
#include "program.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class FaceUnderTest {
public:
    virtual ~FaceUnderTest() = default;

    // A new face for each program.
    virtual std::unique_ptr<form::Face> makeFace() = 0;
    // Returns once the started form's window is open and takes keys; false if it never does.
    virtual bool waitUntilOpen(form::Form& form) = 0;
    // Lets the program run, its frames too, until the condition holds; false if it never does.
    virtual bool runUntil(const std::function<bool()>& condition) = 0;
    // Runs the program as a game's main() does, until it ends, and returns its exit status; a run
    // that does not end by itself is cut off with cutOffStatus, so that a fault fails the test
    // instead of hanging it.
    virtual int runToEnd(form::Program& program, form::Form& form) = 0;
    static constexpr int cutOffStatus = 99;

    // The user's action, taken at the program's next pass: at the next pump of a running handler,
    // or once it has come to rest.
    virtual void soon(std::function<void()> action) = 0;
    // The user clicks the button with the mouse.
    virtual void click(form::CommandButton& button) = 0;
    // The user closes the window, as its title bar does.
    virtual void closeWindow(form::Form& form) = 0;

    // Tab, or Shift+Tab, wherever the focus is.
    virtual void pressTab(form::Form& form, form::TabDirection direction) = 0;
    // The space bar on the focused control.
    virtual void pressSpace(form::Form& form) = 0;
    // Alt with the letter, wherever the focus is.
    virtual void pressAlt(form::Form& form, char letter) = 0;

    // The name of the control with the keyboard focus as the platform sees it; "Fenster" where the
    // window itself has it, "nichts" where nothing of the window has it.
    virtual std::string focusedName(const form::Form& form) const = 0;

    // The window's client area as it is on the screen now, in logical pixels.
    virtual QImage onScreen(const form::Form& form) = 0;

    // From here on, keeps what the run time tells a listening screen reader. Where the platform
    // tells a screen reader nothing as the test runs, why not; else an empty text.
    virtual QString listen() = 0;
    // What the screen reader was told of the form since listen(), in order.
    virtual QStringList told(const form::Form& form) const = 0;
};

// The face that this executable tests.
std::unique_ptr<FaceUnderTest> makeFaceUnderTest();
