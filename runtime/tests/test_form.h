// A small form of the kind the games build, for the tests of the program: buttons, timers and a
// picture.
#pragma once

#include "command_button.h"
#include "form.h"
#include "image.h"
#include "tests/solid_picture.h"
#include "timer.h"

#include <QtGlobal>

// Declares the window before the controls that are constructed with it, so that it exists before
// them and outlives them; a test sets handlers on the members, then starts a program with the
// window.
struct TestForm {
    TestForm() = default;
    Q_DISABLE_COPY_MOVE(TestForm)

    // clang-format off
    form::Form window{{.name = "Testform", .caption = "Testform", .left = 1500, .top = 1500, .width = 6000, .height = 3000}};

    form::CommandButton Schleife{window, {.name = "Schleife", .left = 120,  .top = 120, .width = 1500, .height = 495, .caption = "Schleife", .tabIndex = 0}};
    form::CommandButton Knopf   {window, {.name = "Knopf",    .left = 1800, .top = 120, .width = 1500, .height = 495, .caption = "E N D E", .tabIndex = 1}};
    // No enabled state is given for the timers here; a test sets one ticking with
    // setEnabled(true).
    form::Timer         Takt    {window, {.name = "Takt",     .interval = 1}};
    form::Timer         Zaehler {window, {.name = "Zaehler",  .interval = 1}};
    form::Timer         Dritter {window, {.name = "Dritter",  .interval = 1}};
    form::CommandButton Weiter  {window, {.name = "Weiter",   .left = 3480, .top = 120, .width = 1500, .height = 495, .caption = "Weiter", .visible = false, .tabIndex = 2}};
    // At 15 twips to a pixel, 450 x 300 twips come to 30 x 20 pixels, the picture's own size.
    form::Image         Bild    {window, {.name = "Bild",     .left = 240,  .top = 1200, .width = 450, .height = 300, .picture = solidPicture(30, 20, {0xFF, 0, 0})}};
    // clang-format on
};
