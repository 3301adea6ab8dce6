// The floor of any Qt program: a plain window of a game's client size, at its place, with the same
// number of standard controls and nothing else. Built once for each game's layout (floor_layout.h,
// written from the game's benchmark data), so that the game's start-up and memory can be held
// against what Qt itself costs.
#include "floor_layout.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QWidget>

using namespace floor_layout;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(title));
    int index = 0;
    for (const QRect& place : lineEdits) {
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(place);
        edit->setEnabled(index++ < enabledLineEdits);
    }
    index = 0;
    for (const QRect& place : buttons) {
        auto* button = new QPushButton(QStringLiteral("Button %1").arg(index + 1), &window);
        button->setGeometry(place);
        button->setHidden(index++ >= visibleButtons);
    }
    for (const QRect& place : scrollBars) {
        auto* bar = new QScrollBar(Qt::Horizontal, &window);
        bar->setGeometry(place);
    }
    window.setGeometry(clientArea);
    window.show();
    return QApplication::exec();
}
