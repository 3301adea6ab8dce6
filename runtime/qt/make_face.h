// How a program's main() makes the face of Qt Widgets (see launch.h).
#pragma once

#include "face.h"
#include "launch.h"

#include <memory>

namespace form {

// Makes the program's QApplication, which the face owns, with the program's name and icon.
// argc and argv are Qt's from here on and must outlive the face.
std::unique_ptr<Face> makeFace(int& argc, char* argv[], const ProgramIdentity& identity);

} // namespace form
