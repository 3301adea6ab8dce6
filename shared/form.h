// The window of a program: paints its drawn controls and hosts the standard widgets above them.
#pragma once

#include "program.h"

#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace form {

class DrawnControl;

struct FormSpec {
    QString name{};
    QString caption{};
    // The client area, and its place on the screen.
    float left = 0, top = 0, width = 0, height = 0;
    std::optional<QColor> backColor{}; // the desktop's window colour unless set
    QImage icon{};
};

struct TwipsRect {
    float left = 0, top = 0, width = 0, height = 0;
};

class Form final : public QWidget {
    Q_OBJECT

public:
    explicit Form(FormSpec spec);
    ~Form() override;

    void onLoad(Handler handler) { m_onLoad = std::move(handler); }

    // Drawn controls stack in the order they are made, the first in front, unless reordered.
    void addDrawn(DrawnControl* control);
    void removeDrawn(DrawnControl* control);
    void stackFrontToBack(std::initializer_list<const DrawnControl*> frontToBack);
    const std::vector<DrawnControl*>& drawnFrontToBack() const { return m_frontToBack; }

    // Puts a standard widget at its place; widgets made earlier lie above later ones.
    void place(QWidget* widget, const QString& name, TwipsRect rect, int tabIndex);

    // Marks logical pixels for the next repaint.
    void invalidate(const QRect& pixels) { update(pixels); }

    // Painted controls have no widget, so the form keeps what assistive technology reads of them.
    QAccessibleInterface* accessibleInterfaceOf(const DrawnControl* control);
    void announce(const DrawnControl* control, QAccessible::Event event);

private:
    friend class Program;
    void raiseLoad();
    void open();

    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    struct TabStop {
        int tabIndex;
        QWidget* widget;
    };
    QRect m_clientArea;
    Handler m_onLoad;
    std::vector<DrawnControl*> m_frontToBack;
    std::vector<TabStop> m_tabStops;
    std::unordered_map<const DrawnControl*, QAccessible::Id> m_accessibleIds;
};

} // namespace form
