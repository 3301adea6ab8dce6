// A form whose handlers pump on two ways: through a function pointer, which Asyncify's list of
// the functions that can be on a suspended stack follows, and through the page, which no list can
// follow. The browser test sees the first play as it should and the second end the game.
#include "command_button.h"
#include "form.h"
#include "label.h"
#include "launch.h"
#include "make_face.h"
#include "program.h"

#include <emscripten.h>

#include <functional>
#include <string>

namespace {

// How many frames the handler on the pointer's way pumps for.
constexpr int passes = 10;

// clang-format off
EM_JS(void, pumpThroughPage, (), { Module["_pump_form_pump"](); });
// What the handler on the page's way has done, counted in the page: whatever the handler called
// of the program's own would be on the list.
EM_JS(void, countInPage, (const char* what), {
    const key = UTF8ToString(what);
    window.pumpForm = window.pumpForm || { started: 0, ended: 0 };
    window.pumpForm[key] += 1;
});
// clang-format on

struct PumpForm {
    PumpForm();

    form::Form window{{.name = "PumpForm",
                       .caption = "Pumpen",
                       .left = 600,
                       .top = 600,
                       .width = 6000,
                       .height = 2400}};

    // clang-format off
    form::CommandButton ThroughPointer{window, {.name = "ThroughPointer", .left = 240, .top = 240, .width = 2400, .height = 495, .caption = "Über einen Zeiger", .tabIndex = 0}};
    form::CommandButton ThroughPage   {window, {.name = "ThroughPage",    .left = 240, .top = 960, .width = 2400, .height = 495, .caption = "Über die Seite",    .tabIndex = 1}};
    form::Label Done{window, {.name = "Done", .left = 240, .top = 1680, .width = 4800, .height = 495}};
    // clang-format on

    // How often a handler has started, and how often it has reached its end.
    int started = 0;
    int ended = 0;

    void end() {
        ++ended;
        Done.setCaption(std::to_string(started) + " begonnen, " + std::to_string(ended) +
                        " beendet");
    }
};

PumpForm::PumpForm() {
    ThroughPointer.onClick([this] {
        ++started;
        const std::function<void()> pump = form::pumpEvents;
        for (int pass = 0; pass < passes; ++pass)
            pump();
        end();
    });
    // The page calls the program back, and the program pumps: to the list, the handler calls
    // only functions of the page.
    ThroughPage.onClick([] {
        countInPage("started");
        pumpThroughPage();
        countInPage("ended");
    });
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pump_form_pump() {
    form::pumpEvents();
}

int main(int argc, char* argv[]) {
    const form::ProgramIdentity identity{
        .name = "pump_form", .displayName = "Pumpen", .id = "pump_form"};
    return form::runProgram<PumpForm>(form::makeFace(argc, argv, identity));
}
