#include "program.h"

#include "form.h"
#include "form_accessible.h"
#include "run_time_error.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScopeGuard>

#include <chrono>

namespace form {

namespace {

Program* currentProgram = nullptr;

// Thrown to leave the handlers that run when the program ends; raise() catches it, so it never
// travels through Qt's event loop.
struct ProgramEnd {};

} // namespace

Program::Program() {
    Q_ASSERT(qApp);
    Q_ASSERT(!currentProgram);
    currentProgram = this;
    installFormAccessibility();
    // The menus of text boxes and scroll bars and the buttons of message boxes speak the windows'
    // German, whatever language the desktop speaks. Where Qt's translations are not installed
    // they stay English, and the program runs as before.
    if (m_qtTexts.load(QStringLiteral("qtbase_de"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexts);
}

Program::~Program() {
    currentProgram = nullptr;
}

Program& Program::current() {
    Q_ASSERT(currentProgram);
    return *currentProgram;
}

void Program::start(Form& form) {
    m_form = &form;
    raise([&form] { form.raiseLoad(); });
    if (m_ending)
        return;
    form.open();
    // Shown, the window has its screen, which sets the pace from now on.
    m_frameClock.followScreenOf(*form.windowHandle());
}

int Program::run(Form& form) {
    start(form);
    if (m_ending)
        return 0;
    m_inEventLoop = true;
    const int status = QApplication::exec();
    m_inEventLoop = false;
    return status;
}

void Program::setPaced(bool paced) {
    m_paced = paced;
    m_frameClock.setPaced(paced);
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

void Program::runReportingErrors(const Handler& handler) {
    ++m_handlerDepth;
    const auto leave = qScopeGuard([this] { --m_handlerDepth; });
    try {
        handler();
    } catch (const ProgramEnd&) {
    } catch (const RunTimeError& error) {
        m_ending = true; // no handler runs while the report waits for the user
        QMessageBox::critical(m_form, m_form ? m_form->windowTitle() : QString(), error.message());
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
    m_frameClock.stopWaiting();
    // Outside run(), as in a test, there is no loop to leave, and Qt would refuse every later one.
    if (m_inEventLoop)
        QCoreApplication::exit(0);
}

void Program::pumpEvents() {
    if (m_form)
        m_form->sendHeldChanges();
    QCoreApplication::processEvents();
    if (m_paced && !m_ending)
        m_frameClock.waitForNextFrame();
    if (m_ending)
        throw ProgramEnd{};
}

void Program::showMessage(const QString& text) {
    // The box runs an event loop of its own; behind it the window shows what the handler has set.
    if (m_form)
        m_form->sendHeldChanges();
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                             text);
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

void showMessage(const QString& text) {
    Program::current().showMessage(text);
}

void endProgram() {
    Program::current().end();
    throw ProgramEnd{};
}

} // namespace form
