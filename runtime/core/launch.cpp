#include "launch.h"

#include "program.h"

namespace form {

int runProgram(std::unique_ptr<Face> face,
               const std::function<std::unique_ptr<ProgramWindow>()>& makeWindow) {
    const bool outlivesMain = face->eventLoopOutlivesMain();
    auto program = std::make_unique<Program>(std::move(face));
    // Made within the program, and gone before it.
    std::unique_ptr<ProgramWindow> window = makeWindow();
    const int status = program->run(window->form());
    if (outlivesMain) {
        // The platform's event loop runs on: the program and its window live as long as it does.
        static_cast<void>(window.release());
        static_cast<void>(program.release());
    }
    return status;
}

} // namespace form
