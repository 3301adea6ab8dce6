#include "web_face.h"

#include "canvas.h"
#include "command_button.h"
#include "drawn_control.h"
#include "form.h"
#include "form_painter.h"
#include "frame_clock.h"
#include "frame_pace.h"
#include "h_scroll_bar.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "make_face.h"
#include "shape.h"
#include "text_box.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace form::web {

namespace {

// clang-format off
EM_JS(void, pageOpenWindow, (const char* title, int width, int height), {
    formFace.openWindow(UTF8ToString(title), width, height);
});
EM_JS(void, pageSetWindowColour, (const char* colour), {
    formFace.setWindowColour(UTF8ToString(colour));
});
EM_JS(void, pageShowWindow, (const int* tabOrder, int count), {
    formFace.showWindow(Array.from(HEAP32.subarray(tabOrder >> 2, (tabOrder >> 2) + count)));
});
EM_JS(void, pageCloseWindow, (), { formFace.closeWindow(); });
EM_JS(void, pageShowError, (const char* text), { formFace.showError(UTF8ToString(text)); });
EM_JS(void, pageSay, (const char* text), { formFace.say(UTF8ToString(text)); });
EM_JS(void, pageAddButton, (int index), { formFace.addButton(index); });
EM_JS(void, pageAddTextBox, (int index), { formFace.addTextBox(index); });
EM_JS(void, pageAddScrollBar, (int index), { formFace.addScrollBar(index); });
EM_JS(void, pagePlaceControl, (int index, const char* name, int x, int y, int width, int height,
                               int stackLevel), {
    formFace.placeControl(index, UTF8ToString(name), x, y, width, height, stackLevel);
});
EM_JS(void, pageSetTabStop, (int index), { formFace.setTabStop(index); });
EM_JS(void, pageSetDescription, (int index, const char* text), {
    formFace.setDescription(index, UTF8ToString(text));
});
EM_JS(void, pageSetButton, (int index, const char* caption, int enabled, int visible), {
    formFace.setButton(index, UTF8ToString(caption), !!enabled, !!visible);
});
EM_JS(void, pageSetButtonPicture, (int index, int picture, int width, int height), {
    formFace.setButtonPicture(index, picture, width, height);
});
EM_JS(void, pageSetTextBox, (int index, const char* text, int showText, int enabled), {
    formFace.setTextBox(index, showText ? UTF8ToString(text) : "", !!showText, !!enabled);
});
EM_JS(void, pageSetScrollBar, (int index, int min, int max, int smallChange, int largeChange,
                               int value), {
    formFace.setScrollBar(index, min, max, smallChange, largeChange, value);
});
EM_JS(int, pageFocusedControl, (), { return formFace.focusedControl(); });
EM_JS(void, pageFocusControl, (int index), { formFace.focusControl(index); });
EM_JS(void, pageFocusWindow, (), { formFace.focusWindow(); });
EM_JS(int, pageWindowHasFocus, (), { return formFace.windowHasFocus() ? 1 : 0; });
EM_JS(void, pageAddShortcut, (int index, int letter), {
    formFace.addShortcut(index, String.fromCharCode(letter));
});
EM_JS(void, pageAddPicture, (int index, int width, int height, const unsigned char* rgba), {
    formFace.addPicture(index, width, height, HEAPU8.slice(rgba, rgba + width * height * 4));
});
EM_JS(void, pageClip, (int x, int y, int width, int height), {
    formFace.clip(x, y, width, height);
});
EM_JS(void, pageUnclip, (), { formFace.unclip(); });
EM_JS(void, pageFillRect, (int x, int y, int width, int height, const char* colour), {
    formFace.fillRect(x, y, width, height, UTF8ToString(colour));
});
EM_JS(void, pageDrawPicture, (int index, int x, int y, int width, int height), {
    formFace.drawPicture(index, x, y, width, height);
});
EM_JS(void, pageDrawText, (const char* text, int x, int y, int width, int height, int pixelSize,
                           int alignment, const char* colour), {
    formFace.drawText(UTF8ToString(text), x, y, width, height, pixelSize, alignment,
                      UTF8ToString(colour));
});
EM_JS(void, pageDrawLine, (int x1, int y1, int x2, int y2, const char* colour), {
    formFace.drawLine(x1, y1, x2, y2, UTF8ToString(colour));
});
EM_JS(void, pageAddSpoken, (int index, int role, const char* name, int visible), {
    formFace.addSpoken(index, role, UTF8ToString(name), !!visible);
});
EM_JS(void, pageSetSpoken, (int index, const char* name, int visible), {
    formFace.setSpoken(index, UTF8ToString(name), !!visible);
});
EM_JS(void, pageRemoveSpoken, (int index), { formFace.removeSpoken(index); });
EM_JS(char*, pageTakeEvent, (), {
    const event = formFace.takeEvent();
    if (event === null) return 0;
    const size = lengthBytesUTF8(event) + 1;
    const text = _malloc(size);
    stringToUTF8(event, text, size);
    return text;
});
EM_JS(void, pageWantFrames, (int wanted), { formFace.wantFrames(!!wanted); });
EM_JS(void, pagePassDone, (), { formFace.passDone(); });
EM_ASYNC_JS(void, pageWaitForFrame, (), { await formFace.waitForFrame(); });
EM_ASYNC_JS(void, pageShowMessage, (const char* title, const char* text), {
    await formFace.showMessage(UTF8ToString(title), UTF8ToString(text));
});
// clang-format on

std::string cssColour(const Color& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

class WebFrameClock final : public FrameClock {
public:
    double framesPerSecond() const override { return m_pace.framesPerSecond(); }
    // The page measures the display's refresh rate; its frames are every n-th refresh.
    int followRefreshRate(double refreshRate) {
        m_pace = FramePace::ofRefreshRate(refreshRate);
        return m_pace.refreshesPerFrame;
    }
    // The page's frames are the display's; unpaced would only starve the page.
    void setPaced(bool) override {}
    void waitForNextFrame() override {
        if (m_stopWaiting)
            return;
        pagePassDone();
        pageWaitForFrame();
    }
    void stopWaiting() override { m_stopWaiting = true; }

    void frame() {
        if (hasListeners())
            deliverFrame();
    }

private:
    void startFrames() override { pageWantFrames(1); }
    void stopFrames() override { pageWantFrames(0); }

    FramePace m_pace = FramePace::ofRefreshRate(0.0); // until the page has measured its display
    bool m_stopWaiting = false;
};

class WebFormView;
WebFormView* openView = nullptr;

// Shows what a standard control's properties say now on its element of the page.
class ElementShower final : public StandardControlVisitor {
public:
    explicit ElementShower(int index)
        : m_index(index) {}

    void visit(CommandButton& button) override {
        pageSetButton(m_index, button.Caption().c_str(), button.Enabled(), button.Visible());
    }
    void visit(TextBox& box) override {
        pageSetTextBox(m_index, box.Text().c_str(), box.takeTextToShow(), box.Enabled());
    }
    void visit(HScrollBar& bar) override {
        pageSetScrollBar(m_index, bar.Min(), bar.Max(), bar.SmallChange(), bar.LargeChange(),
                         bar.Value());
    }

private:
    int m_index;
};

// The canvas of the page's window; the page keeps each picture once, however many controls
// show it.
class WebCanvas final : public Canvas {
public:
    void clip(const PixelRect& place) override {
        pageClip(place.x, place.y, place.width, place.height);
    }
    void unclip() override { pageUnclip(); }
    void fillRect(const PixelRect& rect, const Color& colour) override {
        pageFillRect(rect.x, rect.y, rect.width, rect.height, cssColour(colour).c_str());
    }
    void drawPicture(const Picture& picture, const PixelRect& rect) override {
        pageDrawPicture(pictureIndex(picture), rect.x, rect.y, rect.width, rect.height);
    }
    void drawText(const std::string& text, const PixelRect& box, const TextStyle& style) override {
        pageDrawText(text.c_str(), box.x, box.y, box.width, box.height, style.pixelSize,
                     static_cast<int>(style.alignment), cssColour(style.colour).c_str());
    }
    void drawLine(const PixelPoint& from, const PixelPoint& to, const Color& colour) override {
        pageDrawLine(from.x, from.y, to.x, to.y, cssColour(colour).c_str());
    }

    int pictureIndex(const Picture& picture) {
        const auto [it, added] =
            m_pictures.try_emplace(&picture, static_cast<int>(m_pictures.size()));
        if (added) {
            std::vector<unsigned char> rgba;
            rgba.reserve(picture.pixels.size() * 4);
            for (const Color& pixel : picture.pixels)
                rgba.insert(rgba.end(), {pixel.red, pixel.green, pixel.blue, 0xFF});
            pageAddPicture(it->second, picture.width, picture.height, rgba.data());
        }
        return it->second;
    }

private:
    std::unordered_map<const Picture*, int> m_pictures;
};

class WebFormView final : public FormView {
public:
    explicit WebFormView(Form& form)
        : m_form(form)
        , m_repaints(form) {
        const PixelRect& area = form.clientArea();
        pageOpenWindow(form.caption().c_str(), area.width, area.height);
        openView = this;
    }
    ~WebFormView() override {
        if (openView == this)
            openView = nullptr;
    }

    Form& form() const { return m_form; }

    void addStandard(StandardControl& control) override {
        const int index = static_cast<int>(m_controls.size());
        m_controls.push_back(&control);
        ElementMaker maker(*this, index);
        control.accept(maker);
        const PixelRect bounds = control.pixelBounds();
        // Those made earlier lie above later ones.
        pagePlaceControl(index, control.name().c_str(), bounds.x, bounds.y, bounds.width,
                         bounds.height, 10000 - index);
        if (control.tabIndex() >= 0)
            pageSetTabStop(index);
        if (!control.description().empty())
            pageSetDescription(index, control.description().c_str());
        maker.addPicture();
        showStandard(control);
    }

    void showStandard(StandardControl& control) override {
        ElementShower shower(indexOf(&control));
        control.accept(shower);
    }

    void restack() override { m_repaints.addWindow(); }
    void repaint(const PixelRect& pixels) override { m_repaints.add(pixels); }
    void removeDrawn(const DrawnControl& control) override {
        if (const auto it = m_spoken.find(&control); it != m_spoken.end()) {
            pageRemoveSpoken(it->second);
            m_spoken.erase(it);
        }
    }

    void announce(const DrawnControl& control, AccessibleEvent) override {
        if (const auto it = m_spoken.find(&control); it != m_spoken.end())
            pageSetSpoken(it->second, control.accessibleName().c_str(), control.Visible());
    }
    void say(const std::string& text) override { pageSay(text.c_str()); }

    StandardControl* focusedControl() const override {
        const int index = pageFocusedControl();
        return index >= 0 ? m_controls[static_cast<std::size_t>(index)] : nullptr;
    }
    void focus(StandardControl& control) override { pageFocusControl(indexOf(&control)); }
    void focusWindow() override { pageFocusWindow(); }
    bool windowHasFocus() const override { return pageWindowHasFocus() != 0; }

    void open(const std::vector<StandardControl*>& tabOrder) override {
        // What a screen reader reads of the painted controls, front to back.
        int spoken = 0;
        for (const DrawnControl* control : m_form.drawnFrontToBack()) {
            if (control->accessibleRole() == AccessibleRole::None)
                continue;
            m_spoken.emplace(control, spoken);
            pageAddSpoken(spoken++, static_cast<int>(control->accessibleRole()),
                          control->accessibleName().c_str(), control->Visible());
        }
        const auto& shortcuts = m_form.shortcuts();
        for (std::size_t k = 0; k < shortcuts.size(); ++k)
            pageAddShortcut(static_cast<int>(k), shortcuts[k].keys.letter);
        std::vector<int> order;
        for (StandardControl* control : tabOrder)
            order.push_back(indexOf(control));
        pageSetWindowColour(cssColour(m_form.windowColour()).c_str());
        m_repaints.open();
        paint();
        pageShowWindow(order.data(), static_cast<int>(order.size()));
    }
    void close() override { pageCloseWindow(); }

    StandardControl& control(int index) const {
        return *m_controls.at(static_cast<std::size_t>(index));
    }

    // Paints what the handlers have changed since the last paint.
    void paint() { m_repaints.paint(m_canvas); }
    void repaintWindow() { m_repaints.addWindow(); }

private:
    // Makes the page's element for a standard control; a button's picture follows once the
    // element has its place.
    class ElementMaker final : public StandardControlVisitor {
    public:
        ElementMaker(WebFormView& view, int index)
            : m_view(view)
            , m_index(index) {}

        void visit(CommandButton& button) override {
            pageAddButton(m_index);
            m_picture = &button.picture();
        }
        void visit(TextBox&) override { pageAddTextBox(m_index); }
        void visit(HScrollBar&) override { pageAddScrollBar(m_index); }

        void addPicture() {
            if (m_picture && !m_picture->isNull())
                pageSetButtonPicture(m_index, m_view.m_canvas.pictureIndex(*m_picture),
                                     m_picture->width, m_picture->height);
        }

    private:
        WebFormView& m_view;
        int m_index;
        const Picture* m_picture = nullptr;
    };

    int indexOf(const StandardControl* control) const {
        return static_cast<int>(std::find(m_controls.begin(), m_controls.end(), control) -
                                m_controls.begin());
    }

    Form& m_form;
    WebCanvas m_canvas;
    Repaints m_repaints;
    std::vector<StandardControl*> m_controls;
    std::unordered_map<const DrawnControl*, int> m_spoken;
};

// What the user did with a standard control: a button takes a click, a text box the text it holds
// now, a scroll bar its new value.
class UserInput final : public StandardControlVisitor {
public:
    explicit UserInput(std::string text)
        : m_text(std::move(text)) {}

    void visit(CommandButton& button) override { button.click(); }
    void visit(TextBox& box) override { box.enterText(std::move(m_text)); }
    void visit(HScrollBar& bar) override { bar.enterValue(std::atoi(m_text.c_str())); }

private:
    std::string m_text;
};

// What the user did, as the page queues it (face.js, PageEvent).
enum class PageEvent { Click = 1, Text = 2, Value = 3, Shortcut = 4, PixelRatio = 5 };

class WebFace final : public Face {
public:
    std::unique_ptr<FormView> viewFor(Form& form) override {
        return std::make_unique<WebFormView>(form);
    }
    FrameClock& frameClock() override { return m_clock; }
    WebFrameClock& webFrameClock() { return m_clock; }

    void processEvents() override {
        while (char* event = pageTakeEvent()) {
            const std::string text = event;
            std::free(event);
            dispatch(text);
        }
        paint();
    }
    // The browser runs the event loop; the page lives on after main returns.
    int runEventLoop() override { return 0; }
    bool eventLoopOutlivesMain() const override { return true; }
    void quitEventLoop() override {}

    void showMessage(const std::string& title, const std::string& text) override {
        paint();
        pageShowMessage(title.c_str(), text.c_str());
    }
    void showError(const std::string&, const std::string& text) override {
        paint();
        pageShowError(text.c_str());
    }

    void paint() {
        if (openView)
            openView->paint();
    }

private:
    // "kind\tindex\ttext", as the page queues what the user did.
    static void dispatch(const std::string& event) {
        if (!openView)
            return;
        const std::size_t first = event.find('\t');
        const std::size_t second = event.find('\t', first + 1);
        const auto kind = static_cast<PageEvent>(std::atoi(event.c_str()));
        const int index = std::atoi(event.c_str() + first + 1);
        std::string text = event.substr(second + 1);
        Form& form = openView->form();
        switch (kind) {
        case PageEvent::Click:
        case PageEvent::Text:
        case PageEvent::Value: {
            UserInput input(std::move(text));
            openView->control(index).accept(input);
            break;
        }
        case PageEvent::Shortcut:
            form.program().raise(form.shortcuts().at(static_cast<std::size_t>(index)).handler);
            break;
        case PageEvent::PixelRatio:
            openView->repaintWindow();
            break;
        }
    }

    WebFrameClock m_clock;
};

WebFace* theFace = nullptr;

void appendJson(std::string& json, const std::string& text) {
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    json += '"';
}

void appendJson(std::string& json, const char* key, double value) {
    char number[40];
    std::snprintf(number, sizeof number, "\"%s\":%.9g,", key, value);
    json += number;
}

void appendJson(std::string& json, const char* key, bool value) {
    json += '"';
    json += key;
    json += value ? "\":true," : "\":false,";
}

void appendJson(std::string& json, const char* key, const std::string& value) {
    json += '"';
    json += key;
    json += "\":";
    appendJson(json, value);
    json += ',';
}

// The kind and properties of a standard control, as the snapshot holds them.
class StandardProperties final : public StandardControlVisitor {
public:
    explicit StandardProperties(std::string& json)
        : m_json(json) {}

    void visit(CommandButton& button) override {
        appendJson(m_json, "kind", std::string("CommandButton"));
        appendJson(m_json, "caption", button.Caption());
        appendJson(m_json, "enabled", button.Enabled());
        appendJson(m_json, "visible", button.Visible());
    }
    void visit(TextBox& box) override {
        appendJson(m_json, "kind", std::string("TextBox"));
        appendJson(m_json, "text", box.Text());
        appendJson(m_json, "enabled", box.Enabled());
        appendJson(m_json, "visible", true);
    }
    void visit(HScrollBar& bar) override {
        appendJson(m_json, "kind", std::string("HScrollBar"));
        appendJson(m_json, "value", static_cast<double>(bar.Value()));
        appendJson(m_json, "enabled", true);
        appendJson(m_json, "visible", true);
    }

private:
    std::string& m_json;
};

// The kind and properties of a drawn control, as the snapshot holds them.
class DrawnProperties final : public DrawnControlVisitor {
public:
    explicit DrawnProperties(std::string& json)
        : m_json(json) {}

    void visit(const Image& image) override {
        appendJson(m_json, "kind", std::string("Image"));
        appendJson(m_json, "left", image.Left());
        appendJson(m_json, "top", image.Top());
        appendJson(m_json, "width", image.Width());
        appendJson(m_json, "height", image.Height());
    }
    void visit(const Label& label) override {
        appendJson(m_json, "kind", std::string("Label"));
        appendJson(m_json, "caption", label.Caption());
    }
    void visit(const Line& line) override {
        appendJson(m_json, "kind", std::string("Line"));
        appendJson(m_json, "x1", line.X1());
        appendJson(m_json, "y1", line.Y1());
        appendJson(m_json, "x2", line.X2());
        appendJson(m_json, "y2", line.Y2());
    }
    void visit(const Shape&) override { appendJson(m_json, "kind", std::string("Shape")); }

private:
    std::string& m_json;
};

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void form_turn(int frameDue) {
    if (!theFace)
        return;
    theFace->processEvents();
    if (frameDue) {
        theFace->webFrameClock().frame();
        theFace->paint();
        pagePassDone();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE int form_refresh_rate(double refreshRate) {
    if (!theFace)
        return FramePace::ofRefreshRate(refreshRate).refreshesPerFrame;
    return theFace->webFrameClock().followRefreshRate(refreshRate);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* form_snapshot() {
    static std::string json;
    json = "{\"controls\":[";
    if (openView) {
        const Form& form = openView->form();
        for (StandardControl* control : form.standardControls()) {
            json += '{';
            appendJson(json, "name", control->name());
            const TwipsRect& box = control->box();
            appendJson(json, "left", box.left);
            appendJson(json, "top", box.top);
            appendJson(json, "width", box.width);
            appendJson(json, "height", box.height);
            StandardProperties properties(json);
            control->accept(properties);
            json.back() = '}';
            json += ',';
        }
        for (const DrawnControl* control : form.drawnFrontToBack()) {
            json += '{';
            appendJson(json, "name", control->name());
            appendJson(json, "visible", control->Visible());
            DrawnProperties properties(json);
            control->accept(properties);
            json.back() = '}';
            json += ',';
        }
        if (json.back() == ',')
            json.pop_back();
    }
    json += "],";
    const StandardControl* focused = openView ? openView->focusedControl() : nullptr;
    json += "\"focused\":";
    if (focused)
        appendJson(json, focused->name());
    else
        json += "null";
    json += ",\"ended\":";
    json += Program::current().isEnding() ? "true" : "false";
    json += '}';
    return json.c_str();
}

} // namespace form::web

namespace form {

std::unique_ptr<Face> makeFace(int&, char*[], const ProgramIdentity&) {
    auto face = std::make_unique<web::WebFace>();
    web::theFace = face.get();
    return face;
}

} // namespace form
