/*
 * Builds the QApplication, sets the identity's names and icon on it and hands it to a new QtFace.
 */
#include "make_face.h"

#include "conversions.h"
#include "qt_face.h"
#include "window_icon.h"

#include <QApplication>

namespace form {

std::unique_ptr<Face> makeFace(int& argc, char* argv[], const ProgramIdentity& identity) {
    // Made first because the icon's pixmaps need a QGuiApplication to exist.
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(qt::toQString(identity.name));
    QApplication::setApplicationDisplayName(qt::toQString(identity.displayName));
    QApplication::setDesktopFileName(qt::toQString(identity.id));
    QApplication::setWindowIcon(qt::windowIcon(qt::toQString(identity.id)));
    return std::make_unique<qt::QtFace>(std::move(application));
}

} // namespace form
