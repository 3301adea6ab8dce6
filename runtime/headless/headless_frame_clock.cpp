#include "headless_frame_clock.h"

#include "headless_face.h"

namespace form {

void HeadlessFrameClock::waitForNextFrame() {
    // A pump's frame is the next one at once; without a listener no frame is due, since the clock
    // runs only for its listeners.
    if (m_running)
        m_face.deliverFrame();
}

} // namespace form
