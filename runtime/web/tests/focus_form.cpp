// The form of the focus rules (runtime/tests/focus_form.h) as a page, so that the browser test
// tries the rules' tables on this face too. The page's address says the case:
//
//     focus_form/?changes=CHANGE,CHANGE&handler=CHANGE,CHANGE
//
// changes are made before the start; handler is what Alt+V's handler changes before it pumps.
#include "tests/focus_form.h"
#include "launch.h"
#include "make_face.h"
#include "program.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// clang-format off
// The changes that the page's address names under the key, one a line.
EM_JS(char*, pageChanges, (const char* key), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(key)) || "";
    const lines = value.split(",").filter((change) => change !== "").join("\n");
    const size = lengthBytesUTF8(lines) + 1;
    const text = _malloc(size);
    stringToUTF8(lines, text, size);
    return text;
});
// clang-format on

std::vector<std::string> changesNamed(const char* key) {
    char* text = pageChanges(key);
    std::istringstream lines(text);
    std::free(text);
    std::vector<std::string> changes;
    for (std::string line; std::getline(lines, line);)
        changes.push_back(line);
    return changes;
}

struct FocusPage final : form::ProgramWindow {
    FocusPage() {
        f.apply(changesNamed("changes"));
        f.onV = [this, handler = changesNamed("handler")] {
            f.apply(handler);
            form::pumpEvents();
        };
    }

    form::Form& form() override { return f.window; }

    FocusForm f;
};

} // namespace

int main(int argc, char* argv[]) {
    const form::ProgramIdentity identity{
        .name = "focus_form", .displayName = "Fokusform", .id = "focus_form"};
    return form::runProgram(form::makeFace(argc, argv, identity),
                            [] { return std::make_unique<FocusPage>(); });
}
