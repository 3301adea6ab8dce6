// How a program of one form starts: its main() makes the face of its platform and hands it in.
//
//     return form::runProgram<Window>(form::makeFace(argc, argv, identity));
//
// Each face's library declares makeFace in a header of the same name, make_face.h, so that one
// main() serves every platform.
#pragma once

#include "face.h"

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

// Makes the program on the face, then the window, and runs it; the exit status. Where the face's
// event loop outlives the call (a web page's), the program and its window live as long as it runs.
int runProgram(std::unique_ptr<Face> face,
               const std::function<std::unique_ptr<ProgramWindow>()>& makeWindow);

template <typename Window> int runProgram(std::unique_ptr<Face> face) {
    return runProgram(std::move(face), [] { return std::make_unique<ProgramWindowOf<Window>>(); });
}

} // namespace form
