#include "rennbahn.h"

#include "app_icons.h"
#include "icon_set.h"
#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ovalo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ovalo"));
    QApplication::setDesktopFileName(icons::ovaloId.toString());
    QApplication::setWindowIcon(icons::applicationIcon(icons::ovaloId));
    form::Program program;
    ovalo::Rennbahn rennbahn;
    return program.run(rennbahn.window);
}
