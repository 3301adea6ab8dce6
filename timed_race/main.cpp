#include "form1.h"

#include "app_icons.h"
#include "icon_set.h"
#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sprintaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sprintaro"));
    QApplication::setDesktopFileName(icons::sprintaroId.toString());
    QApplication::setWindowIcon(icons::applicationIcon(icons::sprintaroId));
    form::Program program;
    sprintaro::Form1 form1;
    return program.run(form1.window);
}
