// How a program's main() makes the face of a machine with no display (see launch.h).
#pragma once

#include "face.h"
#include "launch.h"

#include <memory>

namespace form {

// Messages, reports of errors and what a screen reader would say go to the standard error.
std::unique_ptr<Face> makeFace(int& argc, char* argv[], const ProgramIdentity& identity);

} // namespace form
