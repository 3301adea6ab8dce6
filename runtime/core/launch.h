// How a program of one form starts, on the platform that it is built for.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace form {

class Form;

struct ProgramIdentity {
    std::string name;        // lower case, as the program's file is called
    std::string displayName; // as the user sees it
    std::string id;          // reverse domain name, as the desktop knows the program
};

// What a program's window is made of: its form and the controls on it.
class ProgramWindow {
public:
    virtual ~ProgramWindow() = default;
    virtual Form& form() = 0;
};

template <typename Window> class ProgramWindowOf final : public ProgramWindow {
public:
    Form& form() override { return m_window.window; }

private:
    Window m_window;
};

// Defined by the face: makes the platform and the program, then the window, and runs it; the
// exit status. A platform whose event loop outlives the call keeps the window as long as it runs.
int runProgram(int argc, char* argv[], const ProgramIdentity& identity,
               const std::function<std::unique_ptr<ProgramWindow>()>& makeWindow);

template <typename Window> int runProgram(int argc, char* argv[], const ProgramIdentity& identity) {
    return runProgram(argc, argv, identity,
                      [] { return std::make_unique<ProgramWindowOf<Window>>(); });
}

} // namespace form
