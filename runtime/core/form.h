// A form: the window of a program, its controls and the rules by which it keeps the focus.
#pragma once

#include "face.h"
#include "program.h"
#include "units.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace form {

class DrawnControl;
class StandardControl;

struct FormSpec {
    std::string name{};
    std::string caption{};
    // The client area, and its place on the screen.
    float left = 0, top = 0, width = 0, height = 0;
    std::optional<Color> backColor{}; // the desktop's window colour unless set
};

// A key that works wherever the focus is in the window: a letter with Alt.
struct Shortcut {
    char letter;
};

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

    // Standard controls lie above the drawn ones, those made earlier above later ones.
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

    // Called before a control that may have the focus is disabled or hidden. A platform would pass
    // the focus on to the next control at once, where a key meant for the locked one would land
    // while the handler still runs and pumps (a second press of the space bar would click the
    // next button); the window itself holds it instead until the handler returns.
    void releaseFocus(StandardControl& control);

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

    struct TabStop {
        int tabIndex;
        StandardControl* control;
        bool couldTakeFocus = false; // before the running handler
    };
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
    StandardControl* m_focusBeforeHandler = nullptr;
    bool m_focusDisplaced = false;
    std::unique_ptr<FormView> m_view; // last: made from the form, and gone before it
};

} // namespace form
