// How a program's main() makes the face of a web page (see launch.h).
#pragma once

#include "face.h"
#include "launch.h"

#include <memory>

namespace form {

// The page runs the events, and goes on running them after main() has returned.
std::unique_ptr<Face> makeFace(int& argc, char* argv[], const ProgramIdentity& identity);

} // namespace form
