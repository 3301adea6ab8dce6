// A form whose buttons make the run time's arithmetic fail, each in its own way, so that the
// browser tests see how the face reports a run-time error, which a program that checks its
// numbers never reaches.
#include "command_button.h"
#include "form.h"
#include "launch.h"
#include "make_face.h"
#include "numbers.h"
#include "program.h"

#include <limits>

namespace {

// Far beyond the largest single.
constexpr double beyondSingles = 1e300;
// How many frames the pumping handler runs before its arithmetic fails.
constexpr int passesBeforeTheError = 30;

struct ErrorForm {
    ErrorForm();

    form::Form window{{.name = "ErrorForm",
                       .caption = "Laufzeitfehler",
                       .left = 600,
                       .top = 600,
                       .width = 6000,
                       .height = 2400}};

    // clang-format off
    form::CommandButton Overflow  {window, {.name = "Overflow",  .left = 240, .top = 240,  .width = 2400, .height = 495, .caption = "Überlauf", .tabIndex = 0}};
    form::CommandButton Invalid   {window, {.name = "Invalid",   .left = 240, .top = 960,  .width = 2400, .height = 495, .caption = "Ungültig", .tabIndex = 1}};
    form::CommandButton DuringPump{window, {.name = "DuringPump", .left = 240, .top = 1680, .width = 2400, .height = 495, .caption = "Im Lauf", .tabIndex = 2}};
    // clang-format on
};

ErrorForm::ErrorForm() {
    Overflow.onClick([] { static_cast<void>(form::roundToSingle(beyondSingles)); });
    Invalid.onClick(
        [] { static_cast<void>(form::numberToText(std::numeric_limits<double>::quiet_NaN())); });
    DuringPump.onClick([] {
        for (int pass = 0; pass < passesBeforeTheError; ++pass)
            form::pumpEvents();
        static_cast<void>(form::roundToSingle(beyondSingles));
    });
}

} // namespace

int main(int argc, char* argv[]) {
    const form::ProgramIdentity identity{
        .name = "error_form", .displayName = "Laufzeitfehler", .id = "error_form"};
    return form::runProgram<ErrorForm>(form::makeFace(argc, argv, identity));
}
