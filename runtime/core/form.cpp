/*
 * Keeps a window's controls and decides where its keyboard focus goes. Controls register through
 * addDrawn and addStandard, and the view created in the constructor does the showing. Between
 * beforeHandler and afterHandler, repaints and standard control changes collect in two lists that
 * sendHeldChanges empties. The form asks the view to move the focus, but m_focused changes only
 * when focusMoved reports the result.
 */
#include "form.h"

#include "drawn_control.h"
#include "standard_control.h"

#include <algorithm>
#include <cassert>

namespace form {

Form::Form(FormSpec spec)
    : m_program(Program::current())
    , m_name(spec.name)
    , m_caption(spec.caption)
    , m_clientArea(toPixels({spec.left, spec.top, spec.width, spec.height}))
    , m_backColor(spec.backColor) {
    // Room for the old and new places of every control a handler moves between two frames.
    m_repaintsHeld.reserve(64);
    // The reserved capacity is also the limit: once a list is full, further changes go straight to
    // the view, so neither list ever grows.
    m_standardChangesHeld.reserve(16);
    // Made last, since viewFor receives this form and every other member is set by then.
    m_view = m_program.face().viewFor(*this);
}

Form::~Form() = default;

Color Form::windowColour() const {
    // The form's own colour wins, then the platform's, then the desktop default. The view is asked
    // even when the form has its own colour.
    return m_backColor.value_or(m_view->platformWindowColour().value_or(desktopWindowColour));
}

void Form::onShortcut(Shortcut keys, Handler handler) {
    m_shortcuts.push_back({keys, std::move(handler)});
}

void Form::addDrawn(DrawnControl* control) {
    m_frontToBack.push_back(control);
}

void Form::removeDrawn(DrawnControl* control) {
    std::erase(m_frontToBack, control);
    m_view->removeDrawn(*control);
}

void Form::stackFrontToBack(std::initializer_list<const DrawnControl*> frontToBack) {
    assert(frontToBack.size() == m_frontToBack.size());
    const auto rank = [&](const DrawnControl* control) {
        // A control missing from the list ranks one past the end and sorts to the back; the assert
        // above compares only the counts.
        return std::find(frontToBack.begin(), frontToBack.end(), control) - frontToBack.begin();
    };
    std::stable_sort(
        m_frontToBack.begin(), m_frontToBack.end(),
        [&](const DrawnControl* a, const DrawnControl* b) { return rank(a) < rank(b); });
    m_view->restack();
}

void Form::addStandard(StandardControl* control) {
    m_standard.push_back(control);
    if (control->tabIndex() >= 0) {
        // upper_bound places a new stop behind those with an equal index: with stops 0, 1, 1, 2,
        // another 1 goes just before the 2.
        const auto after = std::upper_bound(
            m_tabStops.begin(), m_tabStops.end(), control->tabIndex(),
            [](int tabIndex, const TabStop& stop) { return tabIndex < stop.tabIndex; });
        m_tabStops.insert(after, {control->tabIndex(), control});
    }
    m_view->addStandard(*control);
    showStandard(*control);
}

std::vector<const DrawnControl*> Form::spokenFrontToBack() const {
    std::vector<const DrawnControl*> spoken;
    for (const DrawnControl* control : m_frontToBack) {
        if (control->isSpoken())
            spoken.push_back(control);
    }
    return spoken;
}

void Form::announce(const DrawnControl& control, AccessibleEvent event) {
    m_view->announce(control, event);
}

void Form::say(const std::string& text) {
    // Label passes on every new caption, so clearing one arrives here as empty text and is
    // dropped.
    if (!text.empty())
        m_view->say(text);
}

void Form::invalidate(const PixelRect& pixels) {
    if (m_holding && m_repaintsHeld.size() < m_repaintsHeld.capacity())
        m_repaintsHeld.push_back(pixels);
    else
        m_view->repaint(pixels);
}

void Form::changeStandard(StandardControl* control) {
    // A control is held once however often it changes, because showStandard reads its state when
    // it is sent, not when it changed.
    if (!m_holding)
        showStandard(*control);
    else if (std::find(m_standardChangesHeld.begin(), m_standardChangesHeld.end(), control) !=
             m_standardChangesHeld.end())
        return;
    else if (m_standardChangesHeld.size() < m_standardChangesHeld.capacity())
        m_standardChangesHeld.push_back(control);
    else
        showStandard(*control);
}

void Form::showStandard(StandardControl& control) {
    // The focus leaves before the view shows the control as locked.
    if (!control.canTakeFocus())
        releaseFocus(control);
    m_view->showStandard(control);
    const std::optional<std::string> news = control.shown();
    // A screen reader hears nothing of a new caption from the platform itself.
    if (news && m_focused == &control)
        say(*news);
}

void Form::sendHeldChanges() {
    // In a pump m_holding is still true, so a locked control's focus goes to the window; from
    // afterHandler it is false, and the focus goes on to the next tab stop.
    for (StandardControl* control : m_standardChangesHeld)
        showStandard(*control);
    m_standardChangesHeld.clear();
    for (const PixelRect& pixels : m_repaintsHeld)
        m_view->repaint(pixels);
    m_repaintsHeld.clear();
}

void Form::beforeHandler() {
    m_holding = true;
    // afterHandler compares against this snapshot to find the controls that the handler opened.
    for (TabStop& stop : m_tabStops)
        stop.couldTakeFocus = stop.control->canTakeFocus();
    m_focusBeforeHandler = m_focused;
}

void Form::afterHandler() {
    // Cleared before sending, so that releaseFocus can pass the focus on at once.
    m_holding = false;
    sendHeldChanges();
    if (m_program.isEnding())
        return;
    // The flag outlives this handler: it stays set until a handler opens a control, which then
    // gets the focus even if another control has held it meanwhile.
    if (m_focusBeforeHandler && !m_focusBeforeHandler->canTakeFocus())
        m_focusDisplaced = true;
    if (!m_focusDisplaced)
        return;
    // The stops are sorted, so this finds the lowest tab index among the controls just opened.
    const auto opened = std::find_if(m_tabStops.begin(), m_tabStops.end(), [](const TabStop& stop) {
        return !stop.couldTakeFocus && stop.control->canTakeFocus();
    });
    if (opened != m_tabStops.end()) {
        m_view->focus(*opened->control);
        m_focusDisplaced = false;
    } else if (m_focusBeforeHandler && m_focusOnWindow) {
        // The window holds what the locked control left: the next control takes it over.
        passFocusOnFrom(m_focusBeforeHandler);
    }
}

void Form::focusMoved(StandardControl* control, bool onWindow) {
    m_focused = control;
    m_focusOnWindow = !control && onWindow;
}

void Form::releaseFocus(StandardControl& control) {
    // showStandard calls this for every control that cannot take the focus, so one without it must
    // change nothing.
    if (m_focused != &control)
        return;
    if (m_holding) {
        // Once the handler returns, the form passes it on.
        m_view->focusWindow();
    } else if (StandardControl* next = nextTabStop(&control, TabDirection::Forwards)) {
        m_view->tabTo(*next);
    } else {
        m_view->focusWindow();
    }
}

bool Form::tab(TabDirection direction, TabEnds ends) {
    StandardControl* next = nextTabStop(m_focused, direction, ends);
    if (next)
        m_view->tabTo(*next);
    return next != nullptr;
}

void Form::passFocusOnFrom(const StandardControl* locked) {
    // Without this check, nextTabStop would treat a control that is no tab stop as the window and
    // start from the first stop.
    if (findTabStop(locked) == m_tabStops.end())
        return;
    if (StandardControl* next = nextTabStop(locked, TabDirection::Forwards))
        m_view->tabTo(*next);
}

std::vector<Form::TabStop>::const_iterator Form::findTabStop(const StandardControl* control) const {
    return std::find_if(m_tabStops.begin(), m_tabStops.end(),
                        [control](const TabStop& stop) { return stop.control == control; });
}

StandardControl* Form::nextTabStop(const StandardControl* from, TabDirection direction,
                                   TabEnds ends) const {
    const int count = static_cast<int>(m_tabStops.size());
    const int step = direction == TabDirection::Forwards ? 1 : -1;
    const auto at = findTabStop(from);
    // From the window itself, as from just before the first stop (after the last, backwards).
    const int start = at != m_tabStops.end() ? static_cast<int>(at - m_tabStops.begin())
                      : step > 0             ? -1
                                             : count;
    // With three stops, forwards from index 2 gives 3 % 3 = 0, and backwards from 0 gives -1 % 3 +
    // 3 = 2. Adding count matters because % keeps the minus sign. From a stop, the last step comes
    // back to that stop, which is skipped below; from the window, count steps reach every stop
    // once.
    for (int k = 1; k <= count; ++k) {
        if (ends == TabEnds::LeaveWindow && (start + k * step < 0 || start + k * step >= count))
            return nullptr;
        StandardControl* next =
            m_tabStops[static_cast<std::size_t>(((start + k * step) % count + count) % count)]
                .control;
        if (next != from && next->canTakeFocus())
            return next;
    }
    return nullptr;
}

void Form::raiseLoad() {
    if (m_onLoad)
        m_onLoad();
}

void Form::open() {
    // The view gets every tab stop in order, including those that cannot take the focus yet.
    std::vector<StandardControl*> tabOrder;
    for (const TabStop& stop : m_tabStops)
        tabOrder.push_back(stop.control);
    m_view->open(tabOrder);
    const auto first = std::find_if(m_tabStops.begin(), m_tabStops.end(), [](const TabStop& stop) {
        return stop.control->canTakeFocus();
    });
    if (first != m_tabStops.end())
        m_view->focus(*first->control);
}

void Form::close() {
    m_view->close();
}

} // namespace form
