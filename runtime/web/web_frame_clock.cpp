/*
 * Passes the clock's requests on to the page: waitForNextFrame first reports the pass as done and
 * then suspends its caller until the page's next frame, but returns at once after stopWaiting.
 */
#include "web_frame_clock.h"

#include <emscripten.h>

namespace form::web {

namespace {

// clang-format off
EM_JS(void, pageWantFrames, (int wanted), { formFace.wantFrames(!!wanted); });
EM_JS(void, pagePassDone, (), { formFace.passDone(); });
EM_ASYNC_JS(void, pageWaitForFrame, (), { await formFace.waitForFrame(); });
// clang-format on

} // namespace

void WebFrameClock::waitForNextFrame() {
    if (m_stopWaiting)
        return;
    passDone();
    pageWaitForFrame();
}

void WebFrameClock::passDone() {
    pagePassDone();
}

void WebFrameClock::startFrames() {
    pageWantFrames(1);
}

void WebFrameClock::stopFrames() {
    pageWantFrames(0);
}

} // namespace form::web
