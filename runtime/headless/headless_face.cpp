#include "headless_face.h"

#include "headless_view.h"
#include "make_face.h"

#include <iostream>

namespace form {

HeadlessFace::HeadlessFace(std::ostream& shown, Canvas* canvas)
    : m_shown(shown)
    , m_canvas(canvas) {}

void HeadlessFace::whenIdle(std::function<void()> action) {
    m_idleActions.push_back(std::move(action));
}

std::unique_ptr<FormView> HeadlessFace::viewFor(Form& form) {
    auto view = std::make_unique<HeadlessView>(*this, form, m_shown, m_canvas);
    m_view = view.get();
    return view;
}

void HeadlessFace::viewGone(const HeadlessView& view) {
    if (m_view == &view)
        m_view = nullptr;
}

void HeadlessFace::processEvents() {
    // Nothing of the user's arrives while a handler runs: the user waits for rest. The timers
    // tick at a pump, as on a display; paced, they do so in the frame that the pump waits for.
    if (m_clock.isRunning() && !m_clock.isPaced())
        deliverFrame();
    else
        passed();
}

void HeadlessFace::paint() {
    if (m_view)
        m_view->paint();
}

int HeadlessFace::runEventLoop() {
    m_quitting = false;
    while (!m_quitting) {
        if (m_clock.isRunning()) {
            deliverFrame();
        } else if (!m_idleActions.empty()) {
            const std::function<void()> action = std::move(m_idleActions.front());
            m_idleActions.pop_front();
            action();
            paint();
        } else {
            break; // nothing is left that could happen
        }
    }
    return m_exitStatus;
}

void HeadlessFace::showMessage(const std::string& title, const std::string& text) {
    paint();
    // Confirmed as soon as it is shown.
    m_shown << title << ": " << text << '\n';
}

void HeadlessFace::showError(const std::string& title, const std::string& text) {
    // The program ends after the report; whoever ran it learns of the error from the status.
    showMessage(title, text);
    m_exitStatus = 1;
}

void HeadlessFace::deliverFrame() {
    m_clock.frame();
    passed();
}

void HeadlessFace::passed() {
    paint();
    if (m_onPass)
        m_onPass();
}

std::unique_ptr<Face> makeFace(int&, char*[], const ProgramIdentity&) {
    // With no user to act, the program runs its Load and its frames until it comes to rest.
    return std::make_unique<HeadlessFace>(std::cerr);
}

} // namespace form
