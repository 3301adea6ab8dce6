#include "program.h"

#include "form.h"
#include "run_time_error.h"

#include <cassert>
#include <chrono>

namespace form {

namespace {

Program* currentProgram = nullptr;

// Thrown to leave the handlers that run when the program ends; raise() catches it, so it never
// travels through the face's event loop.
struct ProgramEnd {};

} // namespace

Program::Program(std::unique_ptr<Face> face)
    : m_face(std::move(face)) {
    assert(!currentProgram);
    currentProgram = this;
}

Program::~Program() {
    currentProgram = nullptr;
}

Program& Program::current() {
    assert(currentProgram);
    return *currentProgram;
}

void Program::start(Form& form) {
    m_form = &form;
    raise([&form] { form.raiseLoad(); });
    if (!m_ending)
        form.open();
}

int Program::run(Form& form) {
    start(form);
    if (m_ending)
        return 0;
    m_inEventLoop = true;
    const int status = m_face->runEventLoop();
    m_inEventLoop = false;
    return status;
}

void Program::setPaced(bool paced) {
    m_paced = paced;
    frameClock().setPaced(paced);
}

void Program::raise(const Handler& handler) {
    if (m_ending)
        return;
    // Only the outermost handler looks after the focus; one run inside a pump ends the program.
    const bool outermost = m_handlerDepth == 0;
    if (outermost && m_form)
        m_form->beforeHandler();
    runReportingErrors(handler);
    if (outermost && m_form)
        m_form->afterHandler();
}

std::string Program::title() const {
    return m_form ? m_form->caption() : std::string();
}

void Program::runReportingErrors(const Handler& handler) {
    ++m_handlerDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_handlerDepth};
    try {
        handler();
    } catch (const ProgramEnd&) {
    } catch (const RunTimeError& error) {
        m_ending = true; // no handler runs while the report waits for the user
        m_face->showError(title(), error.message());
        closeAndExit();
    }
}

void Program::end() {
    if (m_ending)
        return;
    m_ending = true;
    closeAndExit();
}

void Program::closeAndExit() {
    if (m_form)
        m_form->close();
    frameClock().stopWaiting();
    // Outside run(), as in a test, there is no loop to leave.
    if (m_inEventLoop)
        m_face->quitEventLoop();
}

void Program::pumpEvents() {
    if (m_form)
        m_form->sendHeldChanges();
    m_face->processEvents();
    if (m_paced && !m_ending)
        frameClock().waitForNextFrame();
    if (m_ending)
        throw ProgramEnd{};
}

void Program::showMessage(const std::string& text) {
    // The message waits for the user; behind it the window shows what the handler has set.
    if (m_form)
        m_form->sendHeldChanges();
    m_face->showMessage(title(), text);
}

float nextRandom() {
    return Program::current().randomSequence().next();
}

void seedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Program::current().randomSequence().seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void pumpEvents() {
    Program::current().pumpEvents();
}

void showMessage(const std::string& text) {
    Program::current().showMessage(text);
}

void endProgram() {
    Program::current().end();
    throw ProgramEnd{};
}

} // namespace form
