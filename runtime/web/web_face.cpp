// The browser face: the page's turns, which run the events that the page has queued, the frames
// that it gives and the paint that follows; messages and reports of errors.
#include "web_face.h"

#include "command_button.h"
#include "form.h"
#include "frame_pace.h"
#include "h_scroll_bar.h"
#include "make_face.h"
#include "program.h"
#include "text_box.h"
#include "typed_text.h"
#include "web_form_view.h"
#include "web_frame_clock.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace form::web {

namespace {

// clang-format off
EM_JS(void, pageShowError, (const char* text), { formFace.showError(UTF8ToString(text)); });
EM_JS(char*, pageTakeEvent, (), {
    const event = formFace.takeEvent();
    if (event === null) return 0;
    const size = lengthBytesUTF8(event) + 1;
    const text = _malloc(size);
    stringToUTF8(event, text, size);
    return text;
});
EM_ASYNC_JS(void, pageShowMessage, (const char* title, const char* text), {
    await formFace.showMessage(UTF8ToString(title), UTF8ToString(text));
});
// clang-format on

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
enum class PageEvent { Click = 1, Text = 2, Value = 3, Shortcut = 4 };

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
        if (WebFormView* view = WebFormView::opened())
            view->paint();
    }

private:
    // "kind\tindex\ttext", as the page queues what the user did.
    static void dispatch(const std::string& event) {
        WebFormView* const openView = WebFormView::opened();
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
        }
    }

    WebFrameClock m_clock;
};

WebFace* theFace = nullptr;
std::u16string keptText;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void form_turn(int frameDue) {
    if (!theFace)
        return;
    theFace->processEvents();
    if (frameDue) {
        theFace->webFrameClock().frame();
        theFace->paint();
        theFace->webFrameClock().passDone();
    }
}

// A new size of the window's canvas, for a new device pixel ratio, clears it: the window is
// painted anew at once, as it is, also while a handler waits for OK or for its next frame and
// after the end, when no turn would come. Called directly, as the snapshot is: painting runs no
// handler.
extern "C" EMSCRIPTEN_KEEPALIVE void form_repaint_window() {
    if (WebFormView* view = WebFormView::opened()) {
        view->repaintWindow();
        view->paint();
    }
}

// Tab moves the focus at once, as the key is pressed, not in a later turn: a key that follows it
// (the space bar) acts on the control that it reached, also while a handler waits for its next
// frame. Called directly, as the snapshot is: moving the focus runs no handler. After the last
// control the key is the browser's, which moves the focus on out of the window: 0 then.
extern "C" EMSCRIPTEN_KEEPALIVE int form_tab(int backwards) {
    WebFormView* view = WebFormView::opened();
    return view && view->form().tab(backwards ? TabDirection::Backwards : TabDirection::Forwards,
                                    TabEnds::LeaveWindow)
               ? 1
               : 0;
}

// Where the page's focus went (WebFormView::focusMoved), as it moves. Called directly, as the
// snapshot is: a handler may be suspended, and the move runs none.
extern "C" EMSCRIPTEN_KEEPALIVE void form_focus_moved(int place) {
    if (WebFormView* view = WebFormView::opened())
        view->focusMoved(place);
}

// What a text box keeps of the text typed into its element (UTF-16 code units, as the page
// holds them), asked for as the element changes, so that it shows what the program reads. The
// answer lasts until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char16_t* form_kept_of_typed(const char16_t* typed,
                                                                   int length) {
    keptText = keptOfTyped({typed, static_cast<std::size_t>(length)});
    return keptText.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int form_refresh_rate(double refreshRate) {
    if (!theFace)
        return FramePace::ofRefreshRate(refreshRate).refreshesPerFrame;
    return theFace->webFrameClock().followRefreshRate(refreshRate);
}

} // namespace form::web

namespace form {

std::unique_ptr<Face> makeFace(int&, char*[], const ProgramIdentity&) {
    auto face = std::make_unique<web::WebFace>();
    web::theFace = face.get();
    return face;
}

} // namespace form
