#include "qt_face.h"

#include "conversions.h"
#include "form_accessible.h"
#include "form_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>

namespace form::qt {

QtFace::QtFace(std::unique_ptr<QApplication> application)
    : m_application(std::move(application)) {
    Q_ASSERT(qApp);
    installFormAccessibility();
    // The menus of text boxes and scroll bars and the buttons of message boxes speak the windows'
    // German, whatever language the desktop speaks. Where Qt's translations are not installed
    // they stay English, and the program runs as before.
    if (m_qtTexts.load(QStringLiteral("qtbase_de"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexts);
}

std::unique_ptr<FormView> QtFace::viewFor(Form& form) {
    auto window = std::make_unique<FormWindow>(form, m_frameClock);
    m_window = window.get();
    return window;
}

void QtFace::processEvents() {
    QCoreApplication::processEvents();
}

int QtFace::runEventLoop() {
    return QApplication::exec();
}

void QtFace::quitEventLoop() {
    QCoreApplication::exit(0);
}

void QtFace::showMessage(const std::string&, const std::string& text) {
    // The box runs an event loop of its own. It bears the program's name, as every window of the
    // desktop does.
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                             toQString(text));
}

void QtFace::showError(const std::string& title, const std::string& text) {
    QMessageBox::critical(m_window, toQString(title), toQString(text));
}

} // namespace form::qt
