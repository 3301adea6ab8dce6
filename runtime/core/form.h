// A form: the window of a program, its controls and the rules by which it keeps the focus.
#pragma once

#include "face.h"
#include "program.h"
#include "units.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace form {

class DrawnControl;
class StandardControl;

struct FormSpec {
    std::string_view name{};
    std::string_view caption{};
    // The client area, and its place on the screen.
    float left = 0, top = 0, width = 0, height = 0;
    std::optional<Color> backColor{}; // the desktop's window colour unless set
};

// A key that works wherever the focus is in the window: a letter with Alt.
struct Shortcut {
    char letter;
};

// Tab goes forwards, Shift+Tab backwards.
enum class TabDirection { Forwards, Backwards };

// What Tab does after the last control (Shift+Tab before the first): a desktop window keeps the
// keyboard and goes round; a window inside a web page lets the key go on to the browser, which
// would otherwise be out of the keyboard's reach.
enum class TabEnds { GoRound, LeaveWindow };

class Form final {
public:
    // Made inside a program, which runs the events of the form and its controls from then on.
    explicit Form(FormSpec spec);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Program& program() const { return m_program; }
    FormView& view() const { return *m_view; }
    const std::string& name() const { return m_name; }
    const std::string& caption() const { return m_caption; }
    const PixelRect& clientArea() const { return m_clientArea; }
    const std::optional<Color>& backColor() const { return m_backColor; }
    // The colour that the drawn controls lie on: the form's own, else the platform's.
    Color windowColour() const;

    void onLoad(Handler handler) { m_onLoad = std::move(handler); }
    void onShortcut(Shortcut keys, Handler handler);
    struct ShortcutHandler {
        Shortcut keys;
        Handler handler;
    };
    const std::vector<ShortcutHandler>& shortcuts() const { return m_shortcuts; }

    // Drawn controls stack in the order they are made, the first in front, unless reordered.
    void addDrawn(DrawnControl* control);
    void removeDrawn(DrawnControl* control);
    void stackFrontToBack(std::initializer_list<const DrawnControl*> frontToBack);
    const std::vector<DrawnControl*>& drawnFrontToBack() const { return m_frontToBack; }
    // The drawn controls that assistive technology reads, front to back.
    std::vector<const DrawnControl*> spokenFrontToBack() const;

    // Standard controls lie above the drawn ones, those made earlier above later ones. Those with
    // a tab index are tab stops, in the order of their indexes, and those of one index as made.
    void addStandard(StandardControl* control);
    const std::vector<StandardControl*>& standardControls() const { return m_standard; }

    // Around the outermost handler. The repaints and the changes of standard controls that a
    // handler asks for are shown when it pumps or returns, so that a tick costs no more than its
    // arithmetic. The keyboard focus stays on a control that can take it: the next handler that
    // enables or shows a control gives that control the focus, the first in tab order when there
    // are several; a handler that disables or hides the focused control and opens none passes it
    // on, when it returns, to the next control in tab order.
    void beforeHandler();
    void afterHandler();

    // Called before a control that may have the focus is disabled or hidden. Outside handlers the
    // focus passes on to the next control in tab order at once. While a handler runs, a key meant
    // for the locked control would land on the next one while the handler still runs and pumps (a
    // second press of the space bar would click the next button); the window itself holds the
    // focus instead until the handler returns.
    void releaseFocus(StandardControl& control);

    // The user pressed Tab or Shift+Tab, on a control or on the window itself: the focus goes to
    // the next control in tab order that can take it (the one before, backwards), round from the
    // last to the first and the reverse, or out of the window; from the window, to the first (the
    // last). False when the focus stays where it is: no other control can take it, or the key
    // leaves the window.
    bool tab(TabDirection direction, TabEnds ends = TabEnds::GoRound);

    // Where the keyboard focus has gone, as the view reports it: to one of the form's standard
    // controls, to the window itself (no control, onWindow), or out of the window (neither).
    void focusMoved(StandardControl* control, bool onWindow);
    StandardControl* focusedControl() const { return m_focused; }
    bool windowHasFocus() const { return m_focusOnWindow; }

    // Tells a listening screen reader the text, wherever the focus is.
    void say(const std::string& text);

    // Marks logical pixels for the next repaint.
    void invalidate(const PixelRect& pixels);
    void changeStandard(StandardControl* control);
    void sendHeldChanges();

    void announce(const DrawnControl& control, AccessibleEvent event);

private:
    friend class Program;
    void raiseLoad();
    void open();
    void close();
    void showStandard(StandardControl& control);
    void passFocusOnFrom(const StandardControl* locked);
    StandardControl* nextTabStop(const StandardControl* from, TabDirection direction,
                                 TabEnds ends = TabEnds::GoRound) const;

    struct TabStop {
        int tabIndex;
        StandardControl* control;
        bool couldTakeFocus = false; // before the running handler
    };
    std::vector<TabStop>::const_iterator findTabStop(const StandardControl* control) const;
    Program& m_program;
    std::string m_name;
    std::string m_caption;
    PixelRect m_clientArea;
    std::optional<Color> m_backColor;
    Handler m_onLoad;
    std::vector<ShortcutHandler> m_shortcuts;
    std::vector<DrawnControl*> m_frontToBack;
    std::vector<StandardControl*> m_standard;
    std::vector<TabStop> m_tabStops;
    std::vector<PixelRect> m_repaintsHeld;
    std::vector<StandardControl*> m_standardChangesHeld;
    bool m_holding = false;
    StandardControl* m_focused = nullptr;
    bool m_focusOnWindow = false;
    StandardControl* m_focusBeforeHandler = nullptr;
    bool m_focusDisplaced = false;
    std::unique_ptr<FormView> m_view; // last: made from the form, and gone before it
};

} // namespace form
