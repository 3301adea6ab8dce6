// The floor of any Qt program: a plain window of a game's client size, at its place, with the same
// number of standard controls and nothing else. Built once for each game's layout, so that the
// game's start-up and memory can be held against what Qt itself costs.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QWidget>

#include <array>

namespace {

#if defined(FLOOR_OF_OVALO)

// Ovalo's window in logical pixels: eight line edits, then three buttons, in its tab order, so
// that the first line edit gets the focus as the first stake box does; the last button is hidden
// until a race is over.
constexpr const char* title = "Ovalo floor";
constexpr QRect clientArea(31, 105, 739, 338);
constexpr std::array lineEdits{
    QRect(88, 40, 57, 25),  QRect(248, 40, 57, 25), QRect(88, 80, 57, 25),  QRect(248, 80, 57, 25),
    QRect(496, 40, 57, 25), QRect(656, 40, 57, 25), QRect(496, 80, 57, 25), QRect(656, 80, 57, 25)};
constexpr int enabledLineEdits = 4;
constexpr std::array buttons{QRect(328, 24, 65, 57), QRect(328, 88, 65, 33),
                             QRect(304, 232, 121, 33)};
constexpr int visibleButtons = 2;
constexpr std::array<QRect, 0> scrollBars{};

#elif defined(FLOOR_OF_SPRINTARO)

// Sprintaro's window in logical pixels: the start button and the speed bar.
constexpr const char* title = "Sprintaro floor";
constexpr QRect clientArea(122, 141, 734, 303);
constexpr std::array<QRect, 0> lineEdits{};
constexpr int enabledLineEdits = 0;
constexpr std::array buttons{QRect(224, 232, 105, 33)};
constexpr int visibleButtons = 1;
constexpr std::array scrollBars{QRect(224, 272, 105, 17)};

#else
#error "Build the floor with FLOOR_OF_OVALO or FLOOR_OF_SPRINTARO."
#endif

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromLatin1(title));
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
