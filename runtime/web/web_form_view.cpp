/*
 * Carries a form's window to the page: small EM_JS functions call the page's formFace object, and
 * the view's methods turn control properties into their arguments. A control crosses over as a
 * number: standard controls by their place in m_controls, spoken drawn controls by a separate
 * count that m_spoken keeps. The constructor opens the window on the page, addStandard gives a
 * standard control its element, and open() then adds the spoken entries and shortcuts, paints and
 * shows the window. Later changes go out through showStandard, announce and focus, which look the
 * number up again; focus moves on the page come back through focusMoved.
 */
#include "web_form_view.h"

#include "command_button.h"
#include "drawn_control.h"
#include "form.h"
#include "h_scroll_bar.h"
#include "text_box.h"

#include <emscripten.h>

#include <algorithm>

namespace form::web {

namespace {

// clang-format off
EM_JS(void, pageOpenWindow, (const char* title, int width, int height), {
    formFace.openWindow(UTF8ToString(title), width, height);
});
EM_JS(void, pageSetWindowColour, (int colour), {
    formFace.setWindowColour(formFace.colourOf(colour));
});
// The byte address becomes an index into HEAP32: address 1024 is element 256. Array.from copies
// the numbers, as the subarray is only a view of memory that the caller's vector frees.
EM_JS(void, pageShowWindow, (const int* tabOrder, int count), {
    formFace.showWindow(Array.from(HEAP32.subarray(tabOrder >> 2, (tabOrder >> 2) + count)));
});
EM_JS(void, pageCloseWindow, (), { formFace.closeWindow(); });
EM_JS(void, pageSay, (const char* text), { formFace.say(UTF8ToString(text)); });
EM_JS(void, pageAddButton, (int index), { formFace.addButton(index); });
EM_JS(void, pageAddTextBox, (int index, int takesNumbers), {
    formFace.addTextBox(index, !!takesNumbers);
});
EM_JS(void, pageAddScrollBar, (int index), { formFace.addScrollBar(index); });
EM_JS(void, pagePlaceControl, (int index, const char* name, int x, int y, int width, int height,
                               int stackLevel, int tabStop, const char* description), {
    formFace.placeControl(index, UTF8ToString(name), x, y, width, height, stackLevel, !!tabStop,
                          UTF8ToString(description));
});
// A null caption reaches the page as null, distinct from an empty one.
EM_JS(void, pageSetButton, (int index, const char* caption, int spacedOut, int enabled,
                            int visible), {
    formFace.setButton(index, caption ? UTF8ToString(caption) : null, !!spacedOut, !!enabled,
                       !!visible);
});
EM_JS(void, pageSetButtonPicture, (int index, int picture, int width, int height), {
    formFace.setButtonPicture(index, picture, width, height);
});
// While the text is not to be shown, the page gets an empty string in its place.
EM_JS(void, pageSetTextBox, (int index, const char* text, int showText, int enabled), {
    formFace.setTextBox(index, showText ? UTF8ToString(text) : "", !!showText, !!enabled);
});
EM_JS(void, pageSetScrollBar, (int index, int min, int max, int smallChange, int largeChange,
                               int value), {
    formFace.setScrollBar(index, min, max, smallChange, largeChange, value);
});
EM_JS(void, pageFocusControl, (int index), { formFace.focusControl(index); });
EM_JS(void, pageFocusWindow, (), { formFace.focusWindow(); });
EM_JS(void, pageAddShortcut, (int index, int letter), {
    formFace.addShortcut(index, String.fromCharCode(letter));
});
EM_JS(void, pageAddSpoken, (int index, int role, const char* name, int visible), {
    formFace.addSpoken(index, role, UTF8ToString(name), !!visible);
});
EM_JS(void, pageSetSpoken, (int index, const char* name, int visible), {
    formFace.setSpoken(index, UTF8ToString(name), !!visible);
});
EM_JS(void, pageRemoveSpoken, (int index), { formFace.removeSpoken(index); });
// clang-format on

WebFormView* openView = nullptr;

// Shows what a standard control's properties say now on its element of the page.
class ElementShower final : public StandardControlVisitor {
public:
    explicit ElementShower(int index)
        : m_index(index) {}

    void visit(CommandButton& button) override {
        // A word to be spaced out replaces the caption and sets the flag; an empty word means the
        // plain caption.
        const std::string word = button.spacedOutWord();
        const std::string& caption = word.empty() ? button.Caption() : word;
        pageSetButton(m_index, button.captionToShow() ? caption.c_str() : nullptr, !word.empty(),
                      button.Enabled(), button.Visible());
    }
    void visit(TextBox& box) override {
        pageSetTextBox(m_index, box.Text().c_str(), box.textToShow(), box.Enabled());
    }
    void visit(HScrollBar& bar) override {
        pageSetScrollBar(m_index, bar.Min(), bar.Max(), bar.SmallChange(), bar.LargeChange(),
                         bar.Value());
    }

private:
    int m_index;
};

} // namespace

// Makes the page's element for a standard control; a button's picture follows once the element
// has its place.
class WebFormView::ElementMaker final : public StandardControlVisitor {
public:
    ElementMaker(WebCanvas& canvas, int index)
        : m_canvas(canvas)
        , m_index(index) {}

    void visit(CommandButton& button) override {
        pageAddButton(m_index);
        m_picture = &button.picture();
    }
    void visit(TextBox& box) override { pageAddTextBox(m_index, box.takesNumbers()); }
    void visit(HScrollBar&) override { pageAddScrollBar(m_index); }

    // Does nothing unless a button was visited, since only that visit sets m_picture, and nothing
    // for a button whose picture is null.
    void addPicture() {
        if (m_picture && !m_picture->isNull())
            pageSetButtonPicture(m_index, m_canvas.pictureIndex(*m_picture), m_picture->width,
                                 m_picture->height);
    }

private:
    WebCanvas& m_canvas;
    int m_index;
    const Picture* m_picture = nullptr;
};

WebFormView::WebFormView(Form& form)
    : m_form(form)
    , m_repaints(form) {
    const PixelRect& area = form.clientArea();
    pageOpenWindow(form.caption().c_str(), area.width, area.height);
    openView = this;
}

// A view made later may already have taken openView, which is then left alone.
WebFormView::~WebFormView() {
    if (openView == this)
        openView = nullptr;
}

WebFormView* WebFormView::opened() {
    return openView;
}

// A negative number turns into a huge size_t, so at() rejects it just like one past the end.
StandardControl& WebFormView::control(int index) const {
    return *m_controls.at(static_cast<std::size_t>(index));
}

void WebFormView::addStandard(StandardControl& control) {
    // The number is the place that push_back is about to fill. Nothing here takes a control out of
    // m_controls, so the number holds for the life of the view.
    const int index = static_cast<int>(m_controls.size());
    m_controls.push_back(&control);
    ElementMaker maker(m_canvas, index);
    control.accept(maker);
    // Stack levels fall from 10000: control 0 gets 10000, control 1 gets 9999. A negative tab
    // index makes an element that is no tab stop.
    const PixelRect bounds = control.pixelBounds();
    // Those made earlier lie above later ones.
    pagePlaceControl(index, control.name().c_str(), bounds.x, bounds.y, bounds.width, bounds.height,
                     10000 - index, control.tabIndex() >= 0, control.description().c_str());
    maker.addPicture();
}

void WebFormView::showStandard(StandardControl& control) {
    ElementShower shower(indexOf(&control));
    control.accept(shower);
}

void WebFormView::removeDrawn(const DrawnControl& control) {
    // A control without an entry is passed over: one that was not among the spoken ones in open(),
    // or any before open() has run.
    if (const auto it = m_spoken.find(&control); it != m_spoken.end()) {
        pageRemoveSpoken(it->second);
        // The key is an address; left behind, it could match a control made later in the same
        // memory and give it this number.
        m_spoken.erase(it);
    }
}

// The kind of event makes no difference here: name and visibility are both sent again.
void WebFormView::announce(const DrawnControl& control, AccessibleEvent) {
    if (const auto it = m_spoken.find(&control); it != m_spoken.end())
        pageSetSpoken(it->second, control.accessibleName().c_str(), control.Visible());
}

void WebFormView::say(const std::string& text) {
    pageSay(text.c_str());
}

void WebFormView::focus(StandardControl& control) {
    pageFocusControl(indexOf(&control));
}

void WebFormView::focusWindow() {
    pageFocusWindow();
}

// Numbers from 0 up name a control. Below that the form gets no control, and a flag that tells the
// window itself from elsewhere: -1 gives true, -2 false.
void WebFormView::focusMoved(int place) {
    m_form.focusMoved(place >= 0 ? &control(place) : nullptr,
                      place == static_cast<int>(FocusPlace::Window));
}

void WebFormView::open(const std::vector<StandardControl*>& tabOrder) {
    // What a screen reader reads of the painted controls, front to back.
    int spoken = 0;
    for (const DrawnControl* control : m_form.spokenFrontToBack()) {
        // Entries are numbered from 0 in reading order; the map lets announce and removeDrawn find
        // them again.
        m_spoken.emplace(control, spoken);
        pageAddSpoken(spoken++, static_cast<int>(control->accessibleRole()),
                      control->accessibleName().c_str(), control->Visible());
    }
    const auto& shortcuts = m_form.shortcuts();
    // A shortcut goes to the page under its place in the form's list, and its letter as a
    // character code: 65 arrives as "A".
    for (std::size_t k = 0; k < shortcuts.size(); ++k)
        pageAddShortcut(static_cast<int>(k), shortcuts[k].keys.letter);
    // The page wants numbers instead of pointers, so the controls in tabOrder must have gone
    // through addStandard first.
    std::vector<int> order;
    for (StandardControl* control : tabOrder)
        order.push_back(indexOf(control));
    pageSetWindowColour(pageColour(m_form.windowColour()));
    // Painting comes before showing, so that the canvas is already filled when the window appears.
    m_repaints.open();
    paint();
    pageShowWindow(order.data(), static_cast<int>(order.size()));
}

// Closes the window on the page only; opened() still returns this view until it is destroyed or
// another one is made.
void WebFormView::close() {
    pageCloseWindow();
}

// A linear search; a control that was never added yields m_controls.size(), a number that
// control() rejects.
int WebFormView::indexOf(const StandardControl* control) const {
    return static_cast<int>(std::find(m_controls.begin(), m_controls.end(), control) -
                            m_controls.begin());
}

} // namespace form::web
