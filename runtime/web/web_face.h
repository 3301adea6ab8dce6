// The run time's face in a web browser: the drawn controls on a canvas, the standard controls as
// the page's own elements, frames from requestAnimationFrame. A handler that pumps is suspended
// until the next frame (emscripten's Asyncify); what the user does meanwhile waits in the page's
// queue and is handled when the handler pumps again or returns.
#pragma once

#include "face.h"

#include <string>

namespace form::web {

// Runs the queued events and, when the page has a frame due, the frame's ticks; then paints.
extern "C" void form_turn(int frameDue);
// The display's refresh rate as the page measures it, 0 before it has, and again at each change;
// how many refreshes make a frame.
extern "C" int form_refresh_rate(double refreshRate);
// The program's state as JSON, for tools that watch a game: every control's properties.
extern "C" const char* form_snapshot();

} // namespace form::web
