/*
 * Makes the QApplication, gives it the identity's names and icon, then makes the window and
 * returns what Program::run gives for its form.
 */
#include "launch.h"

#include "conversions.h"
#include "form.h"
#include "program.h"
#include "window_icon.h"

#include <QApplication>

namespace form {

int runProgram(int argc, char* argv[], const ProgramIdentity& identity,
               const std::function<std::unique_ptr<ProgramWindow>()>& makeWindow) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(qt::toQString(identity.name));
    QApplication::setApplicationDisplayName(qt::toQString(identity.displayName));
    QApplication::setDesktopFileName(qt::toQString(identity.id));
    QApplication::setWindowIcon(qt::windowIcon(qt::toQString(identity.id)));
    Program program;
    // Declared last, so the window is destroyed before the program and the application.
    const std::unique_ptr<ProgramWindow> window = makeWindow();
    return program.run(window->form());
}

} // namespace form
