// The snapshot of the program's state that tools and tests read from the page: every control's
// properties, the focus and whether the program is ending.
#include "command_button.h"
#include "drawn_control.h"
#include "form.h"
#include "h_scroll_bar.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "program.h"
#include "shape.h"
#include "text_box.h"
#include "web_face.h"
#include "web_form_view.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace form::web {

namespace {

void appendJson(std::string& json, const std::string& text) {
    json += '"';
    // Where char is signed, the bytes of a UTF-8 letter beyond ASCII are negative and would pass
    // for control characters; the cast below keeps them at 0x80 and up, so they go through
    // unchanged.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The escape's six characters and the final null take seven of the eight bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    json += '"';
}

// Like the other overloads with a key, this ends in a comma that the caller must overwrite or
// drop, and writes the key unescaped. A finite %.9g takes at most 16 characters, as in
// -1.23456789e-308, so with quotes, colon, comma and final null the buffer leaves 19 for the key.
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
        // The std::string is needed: a bare literal would convert to bool in preference to
        // std::string, and the kind would read true.
        appendJson(m_json, "kind", std::string("CommandButton"));
        appendJson(m_json, "caption", button.Caption());
        appendJson(m_json, "enabled", button.Enabled());
        appendJson(m_json, "visible", button.Visible());
    }
    void visit(TextBox& box) override {
        appendJson(m_json, "kind", std::string("TextBox"));
        appendJson(m_json, "text", box.Text());
        appendJson(m_json, "enabled", box.Enabled());
        // A constant, not read from the box.
        appendJson(m_json, "visible", true);
    }
    void visit(HScrollBar& bar) override {
        appendJson(m_json, "kind", std::string("HScrollBar"));
        // The cast picks the number overload; an int would fit double and bool equally well, and
        // the call would be ambiguous.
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

// The text lives in a static string, so the pointer holds only until the next call rebuilds it,
// and the caller must copy what it wants to keep. With no view open the top-level keys are all
// still there: an empty controls array and a null focus.
extern "C" EMSCRIPTEN_KEEPALIVE const char* form_snapshot() {
    static std::string json;
    json = "{\"controls\":[";
    const WebFormView* const openView = WebFormView::opened();
    if (openView) {
        const Form& form = openView->form();
        for (StandardControl* control : form.standardControls()) {
            json += '{';
            appendJson(json, "name", control->name());
            // These are twips, while the element on the page is placed by pixelBounds().
            const TwipsRect& box = control->box();
            appendJson(json, "left", box.left);
            appendJson(json, "top", box.top);
            appendJson(json, "width", box.width);
            appendJson(json, "height", box.height);
            StandardProperties properties(json);
            control->accept(properties);
            // The last property left a comma, which becomes the closing brace: "visible":true,
            // ends as "visible":true}. The name is written first, so there is a comma to replace
            // whatever the visitor adds.
            json.back() = '}';
            json += ',';
        }
        for (const DrawnControl* control : form.drawnFrontToBack()) {
            json += '{';
            appendJson(json, "name", control->name());
            // Drawn controls get their visibility here, standard ones from their visitor.
            appendJson(json, "visible", control->Visible());
            DrawnProperties properties(json);
            control->accept(properties);
            json.back() = '}';
            json += ',';
        }
        // Drops the comma after the last control; without controls the text ends in [ and stays as
        // it is.
        if (json.back() == ',')
            json.pop_back();
    }
    json += "],";
    // Null both when no view is open and when the form reports no focused control; the snapshot
    // does not tell the two apart.
    const StandardControl* focused = openView ? openView->form().focusedControl() : nullptr;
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
