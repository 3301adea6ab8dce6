// The window of a program: paints its drawn controls and hosts the standard widgets above them.
#pragma once

#include "program.h"
#include "units.h"

#include <QAccessible>
#include <QColor>
#include <QKeySequence>
#include <QRect>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace form {

class DrawnControl;

// A standard control that keeps its properties as data and lets its widget show them. Qt allocates
// when a widget changes, and a tick must not, so a change that a handler makes reaches the widget
// when the handler pumps, shows a message or returns. Buttons work so, since the ceremony of a race
// relabels one, and text boxes, which a settlement fills; the scroll bar is only read.
class HeldChange {
public:
    virtual void applyHeldChange() = 0;

protected:
    ~HeldChange() = default;
};

struct FormSpec {
    QString name{};
    QString caption{};
    // The client area, and its place on the screen.
    float left = 0, top = 0, width = 0, height = 0;
    std::optional<QColor> backColor{}; // the desktop's window colour unless set
};

class Form final : public QWidget {
    Q_OBJECT

public:
    // Made inside a program, which runs the events of the form and its controls from then on.
    explicit Form(FormSpec spec);
    ~Form() override;

    Program& program() const { return m_program; }

    void onLoad(Handler handler) { m_onLoad = std::move(handler); }
    // A key that runs a handler wherever the focus is in the window.
    void onShortcut(const QKeySequence& keys, Handler handler);

    // The colour of the window's own background, on which the drawn controls lie.
    QColor backColor() const;

    // Drawn controls stack in the order they are made, the first in front, unless reordered.
    void addDrawn(DrawnControl* control);
    void removeDrawn(DrawnControl* control);
    void stackFrontToBack(std::initializer_list<const DrawnControl*> frontToBack);
    const std::vector<DrawnControl*>& drawnFrontToBack() const { return m_frontToBack; }

    // Puts a standard widget at its place; widgets made earlier lie above later ones.
    void place(QWidget* widget, const QString& name, TwipsRect rect, int tabIndex);

    // Around the outermost handler. The repaints and widget changes that a handler asks for are
    // sent when it pumps or returns, so that a tick costs no more than its arithmetic. The keyboard
    // focus stays on a control that can take it: the next handler that enables or shows a control
    // gives that control the focus, the first in tab order when there are several; a handler that
    // disables or hides the focused control and opens none passes it on, when it returns, to the
    // next control in tab order.
    void beforeHandler();
    void afterHandler();

    // Called before a control that may have the focus is disabled or hidden. Qt would pass the
    // focus on to the next control at once, where a key meant for the locked one would land while
    // the handler still runs and pumps (a second press of the space bar on the flag button would
    // end Ovalo); the window itself holds it instead until the handler returns.
    void releaseFocus(QWidget* widget);

    // Tells a listening screen reader the text, wherever the focus is.
    void say(const QString& text);

    // Marks logical pixels for the next repaint.
    void invalidate(const QRect& pixels);
    void changeWidget(HeldChange* control);
    void sendHeldChanges();

    // Painted controls have no widget, so the form keeps what assistive technology reads of them.
    QAccessibleInterface* accessibleInterfaceOf(const DrawnControl* control);
    void announce(const DrawnControl* control, QAccessible::Event event);

private:
    friend class Program;
    void raiseLoad();
    void open();
    void passFocusOnFrom(const QWidget* locked);

    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    struct TabStop {
        int tabIndex;
        QWidget* widget;
        bool couldTakeFocus = false; // before the running handler
    };
    Program& m_program;
    QRect m_clientArea;
    std::optional<QColor> m_backColor;
    Handler m_onLoad;
    std::vector<DrawnControl*> m_frontToBack;
    std::vector<TabStop> m_tabStops;
    std::vector<QRect> m_repaintsHeld;
    std::vector<HeldChange*> m_widgetChangesHeld;
    bool m_holding = false;
    QWidget* m_focusBeforeHandler = nullptr;
    bool m_focusDisplaced = false;
    std::unordered_map<const DrawnControl*, QAccessible::Id> m_accessibleIds;
    // Enough that a text is read before its object says the next one.
    std::array<QAccessible::Id, 4> m_notices{};
    std::size_t m_nextNotice = 0;
};

} // namespace form
