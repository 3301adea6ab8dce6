#include "web_face.h"

#include "command_button.h"
#include "drawn_control.h"
#include "form.h"
#include "frame_clock.h"
#include "h_scroll_bar.h"
#include "image.h"
#include "label.h"
#include "launch.h"
#include "line.h"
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
EM_JS(void, pageOpenWindow, (const char* title, int width, int height, const char* background), {
    formFace.openWindow(UTF8ToString(title), width, height, UTF8ToString(background));
});
EM_JS(void, pageShowWindow, (const int* tabOrder, int count), {
    formFace.showWindow(Array.from(HEAP32.subarray(tabOrder >> 2, (tabOrder >> 2) + count)));
});
EM_JS(void, pageCloseWindow, (), { formFace.closeWindow(); });
EM_JS(void, pageShowError, (const char* text), { formFace.showError(UTF8ToString(text)); });
EM_JS(void, pageSay, (const char* text), { formFace.say(UTF8ToString(text)); });
EM_JS(void, pageAddControl, (int index, int kind, const char* name, int x, int y, int width,
                             int height, int stackLevel), {
    formFace.addControl(index, kind, UTF8ToString(name), x, y, width, height, stackLevel);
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
EM_JS(void, pageBeginPaint, (int x, int y, int width, int height), {
    formFace.beginPaint(x, y, width, height);
});
EM_JS(void, pageEndPaint, (), { formFace.endPaint(); });
EM_JS(void, pageFillRect, (int x, int y, int width, int height, const char* colour), {
    formFace.fillRect(x, y, width, height, UTF8ToString(colour));
});
EM_JS(void, pageDrawPicture, (int index, int x, int y, int width, int height), {
    formFace.drawPicture(index, x, y, width, height);
});
EM_JS(void, pageDrawText, (const char* text, int x, int y, int width, int height, int pixelSize,
                           int alignment, const char* background), {
    formFace.drawText(UTF8ToString(text), x, y, width, height, pixelSize, alignment,
                      background ? UTF8ToString(background) : null);
});
EM_JS(void, pageDrawLine, (int x1, int y1, int x2, int y2), { formFace.drawLine(x1, y1, x2, y2); });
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
EM_JS(double, pageFramesPerSecond, (), { return formFace.framesPerSecond(); });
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

// The desktop's window colour, where a form sets none.
constexpr Color windowColour{0xEF, 0xEF, 0xEF};

class WebFrameClock final : public FrameClock {
public:
    double framesPerSecond() const override { return pageFramesPerSecond(); }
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

    bool m_stopWaiting = false;
};

class WebFormView;
WebFormView* openView = nullptr;

class WebFormView final : public FormView, private DrawnControlPainter {
public:
    explicit WebFormView(Form& form)
        : m_form(form)
        , m_background(cssColour(form.backColor().value_or(windowColour))) {
        const PixelRect& area = form.clientArea();
        pageOpenWindow(form.caption().c_str(), area.width, area.height, m_background.c_str());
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
        const PixelRect bounds = control.pixelBounds();
        // Those made earlier lie above later ones.
        pageAddControl(index, static_cast<int>(control.kind()), control.name().c_str(), bounds.x,
                       bounds.y, bounds.width, bounds.height, 10000 - index);
        if (control.tabIndex() >= 0)
            pageSetTabStop(index);
        if (!control.description().empty())
            pageSetDescription(index, control.description().c_str());
        if (control.kind() == StandardControl::Kind::CommandButton) {
            const Picture& picture = static_cast<CommandButton&>(control).picture();
            if (!picture.isNull())
                pageSetButtonPicture(index, pictureIndex(picture), picture.width, picture.height);
        }
        showStandard(control);
    }

    void showStandard(StandardControl& control) override {
        const int index = indexOf(&control);
        switch (control.kind()) {
        case StandardControl::Kind::CommandButton: {
            const auto& button = static_cast<const CommandButton&>(control);
            pageSetButton(index, button.Caption().c_str(), button.Enabled(), button.Visible());
            break;
        }
        case StandardControl::Kind::TextBox: {
            auto& box = static_cast<TextBox&>(control);
            pageSetTextBox(index, box.Text().c_str(), box.takeTextToShow(), box.Enabled());
            break;
        }
        case StandardControl::Kind::HScrollBar: {
            const auto& bar = static_cast<const HScrollBar&>(control);
            pageSetScrollBar(index, bar.Min(), bar.Max(), bar.SmallChange(), bar.LargeChange(),
                             bar.Value());
            break;
        }
        }
    }

    void restack() override { repaintWindow(); }
    void repaint(const PixelRect& pixels) override {
        if (!m_opened)
            return;
        // A control's old and new places overlap after a short move: painted as one, nothing is
        // painted twice. Places apart stay apart, so a far move paints only where the control
        // was and is.
        for (PixelRect& dirty : m_dirty) {
            if (dirty.intersects(pixels)) {
                dirty = dirty.united(pixels);
                return;
            }
        }
        m_dirty.push_back(pixels);
    }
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
        m_opened = true;
        repaintWindow();
        paint();
        pageShowWindow(order.data(), static_cast<int>(order.size()));
    }
    void close() override { pageCloseWindow(); }

    StandardControl& control(int index) const {
        return *m_controls.at(static_cast<std::size_t>(index));
    }

    // Paints what the handlers have changed since the last paint.
    void paint() {
        // Many small places cost more than one whole paint.
        if (m_dirty.size() > 32) {
            m_dirty.clear();
            repaintWindow();
        }
        for (const PixelRect& pixels : m_dirty)
            paint(pixels);
        m_dirty.clear();
    }

    void repaintWindow() { repaint({0, 0, m_form.clientArea().width, m_form.clientArea().height}); }

private:
    void paint(const PixelRect& pixels) {
        if (pixels.isEmpty())
            return;
        pageBeginPaint(pixels.x, pixels.y, pixels.width, pixels.height);
        const auto& frontToBack = m_form.drawnFrontToBack();
        for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
            const DrawnControl& control = **it;
            if (control.Visible() && control.pixelBounds().intersects(pixels))
                control.paintWith(*this);
        }
        pageEndPaint();
    }

    void paint(const Image& image) override {
        // The picture is never stretched; what does not fit the control is cut off.
        const PixelRect bounds = image.pixelBounds();
        const Picture& picture = image.picture();
        if (picture.isNull())
            return;
        pageDrawPicture(pictureIndex(picture), bounds.x, bounds.y,
                        std::min(bounds.width, picture.width),
                        std::min(bounds.height, picture.height));
    }
    void paint(const Label& label) override {
        const PixelRect bounds = label.pixelBounds();
        pageDrawText(label.Caption().c_str(), bounds.x, bounds.y, bounds.width, bounds.height,
                     toPixels(label.fontPoints() * twipsPerPoint),
                     static_cast<int>(label.alignment()),
                     label.transparent() ? nullptr : m_background.c_str());
    }
    void paint(const Line& line) override {
        pageDrawLine(toPixels(line.X1()), toPixels(line.Y1()), toPixels(line.X2()),
                     toPixels(line.Y2()));
    }
    void paint(const Shape& shape) override {
        const PixelRect bounds = shape.pixelBounds();
        pageFillRect(bounds.x, bounds.y, bounds.width, bounds.height, "#000000");
        pageFillRect(bounds.x + 1, bounds.y + 1, bounds.width - 2, bounds.height - 2,
                     cssColour(shape.fill()).c_str());
    }

    int indexOf(const StandardControl* control) const {
        return static_cast<int>(std::find(m_controls.begin(), m_controls.end(), control) -
                                m_controls.begin());
    }

    // Each picture goes to the page once, however many controls show it.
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

    Form& m_form;
    std::string m_background;
    std::vector<StandardControl*> m_controls;
    std::unordered_map<const DrawnControl*, int> m_spoken;
    std::unordered_map<const Picture*, int> m_pictures;
    std::vector<PixelRect> m_dirty;
    bool m_opened = false;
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
            static_cast<CommandButton&>(openView->control(index)).click();
            break;
        case PageEvent::Text:
            static_cast<TextBox&>(openView->control(index)).enterText(std::move(text));
            break;
        case PageEvent::Value:
            static_cast<HScrollBar&>(openView->control(index)).enterValue(std::atoi(text.c_str()));
            break;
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

extern "C" EMSCRIPTEN_KEEPALIVE const char* form_snapshot() {
    static std::string json;
    json = "{\"controls\":[";
    if (openView) {
        const Form& form = openView->form();
        for (const StandardControl* control : form.standardControls()) {
            json += '{';
            appendJson(json, "name", control->name());
            const TwipsRect& box = control->box();
            appendJson(json, "left", box.left);
            appendJson(json, "top", box.top);
            appendJson(json, "width", box.width);
            appendJson(json, "height", box.height);
            switch (control->kind()) {
            case StandardControl::Kind::CommandButton: {
                const auto& button = static_cast<const CommandButton&>(*control);
                appendJson(json, "kind", std::string("CommandButton"));
                appendJson(json, "caption", button.Caption());
                appendJson(json, "enabled", button.Enabled());
                appendJson(json, "visible", button.Visible());
                break;
            }
            case StandardControl::Kind::TextBox: {
                const auto& box = static_cast<const TextBox&>(*control);
                appendJson(json, "kind", std::string("TextBox"));
                appendJson(json, "text", box.Text());
                appendJson(json, "enabled", box.Enabled());
                appendJson(json, "visible", true);
                break;
            }
            case StandardControl::Kind::HScrollBar: {
                const auto& bar = static_cast<const HScrollBar&>(*control);
                appendJson(json, "kind", std::string("HScrollBar"));
                appendJson(json, "value", static_cast<double>(bar.Value()));
                appendJson(json, "enabled", true);
                appendJson(json, "visible", true);
                break;
            }
            }
            json.back() = '}';
            json += ',';
        }
        for (const DrawnControl* control : form.drawnFrontToBack()) {
            json += '{';
            appendJson(json, "name", control->name());
            appendJson(json, "visible", control->Visible());
            if (const auto* image = dynamic_cast<const Image*>(control)) {
                appendJson(json, "kind", std::string("Image"));
                appendJson(json, "left", image->Left());
                appendJson(json, "top", image->Top());
                appendJson(json, "width", image->Width());
                appendJson(json, "height", image->Height());
            } else if (const auto* label = dynamic_cast<const Label*>(control)) {
                appendJson(json, "kind", std::string("Label"));
                appendJson(json, "caption", label->Caption());
            } else if (const auto* line = dynamic_cast<const Line*>(control)) {
                appendJson(json, "kind", std::string("Line"));
                appendJson(json, "x1", line->X1());
                appendJson(json, "y1", line->Y1());
                appendJson(json, "x2", line->X2());
                appendJson(json, "y2", line->Y2());
            } else {
                appendJson(json, "kind", std::string("Shape"));
            }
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

namespace {

std::unique_ptr<Face> makeWebFace() {
    auto face = std::make_unique<web::WebFace>();
    web::theFace = face.get();
    return face;
}

} // namespace

Program::Program()
    : Program(makeWebFace()) {}

int runProgram(int, char*[], const ProgramIdentity&,
               const std::function<std::unique_ptr<ProgramWindow>()>& makeWindow) {
    // The page's event loop runs on after main returns: the program and its window live as long
    // as the page.
    static Program* const program = new Program();
    static ProgramWindow* const window = makeWindow().release();
    program->start(window->form());
    return 0;
}

} // namespace form
