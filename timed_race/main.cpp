#include "form1.h"

#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sprintaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sprintaro"));
    form::Program program;
    sprintaro::Form1 form1;
    return program.run(form1.window);
}
