#include "rennbahn.h"

#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ovalo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ovalo"));
    form::Program program;
    ovalo::Rennbahn rennbahn;
    return program.run(rennbahn.window);
}
