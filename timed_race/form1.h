// The window of Sprintaro: four lanes, the start bar, the finish line, the start button, the
// speed bar and the three timers that drive a race.
#pragma once

#include "command_button.h"
#include "form.h"
#include "h_scroll_bar.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "shape.h"
#include "sprites.h"
#include "timer.h"

#include <string>

namespace sprintaro {

// Where every car stands before a race; the reset puts the cars back here.
inline constexpr float startPosition = 300;

// The captions of B_Start. The countdown reads its step from the caption, so they are compared
// as well as shown.
inline const std::string aufDiePlaetze = "Auf die Plätze...";
// Set by the first click of the countdown; the second click replaces it with `los`.
inline const std::string fertig = "...fertig...";
// The third click finds this caption, starts Timer and disables the button. The caption then stays
// until the ceremony replaces it.
inline const std::string los = "...LOS!!!";
// Set by the ceremony as it frees the button. The click that finds it puts the cars back and
// returns the caption to `aufDiePlaetze`, which closes the circle.
inline const std::string zuruecksetzen = "Zurücksetzen";

// Not copyable, because the handlers set in the constructor capture `this` and a copy's controls
// would still act on the first form.
struct Form1 {
    Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Declared before the controls, since each of them is built with a reference to it and is
    // destroyed before it.
    form::Form window{{.name = "Form1",
                       .caption = "Sprintaro",
                       .left = 1830,
                       .top = 2115,
                       .width = 11010,
                       .height = 4545,
                       .backColor = form::Color{0xC6, 0xC6, 0xC6}}};

    // clang-format off
    form::Timer         Timer       {window, {.name = "Timer",        .interval = 1}};
    // Runs from the tick in which the first car's front passes the finish line until all four cars
    // lie wholly beyond it. One tick moves each car by half the speed.
    form::Timer         Zieleinfahrt{window, {.name = "Zieleinfahrt", .interval = 1}};
    // Ticks once a race: its handler names the winner, frees the start button and turns the timer
    // off again.
    form::Timer         Siegerehrung{window, {.name = "Siegerehrung", .interval = 1}};
    form::CommandButton B_Start     {window, {.name = "B_Start",    .left = 3360, .top = 3480, .width = 1575, .height = 495, .caption = aufDiePlaetze, .tabIndex = 0}};
    // Read anew for each car at each tick, so moving the bar changes a running race. At 300 a
    // random number of 0.5 moves a car 150 twips. The minimum above zero also keeps the run-out
    // going: at 50 it still moves 25 twips a tick.
    form::HScrollBar    Speed       {window, {.name = "Speed",      .left = 3360, .top = 4080, .width = 1575, .height = 255, .min = 50, .max = 300, .smallChange = 10, .largeChange = 50, .value = 50, .tabIndex = 1, .description = "Geschwindigkeit"}};
    form::Label         Label4      {window, {.name = "Label4",     .left = 2280, .top = 4080, .width = 855,  .height = 255, .caption = "Speed:", .alignment = form::Alignment::Right, .transparent = true}};
    form::Label         Label1      {window, {.name = "Label1",     .left = 1080, .top = 120,  .width = 855,  .height = 255, .caption = "Start", .transparent = true}};
    form::Label         Label2      {window, {.name = "Label2",     .left = 6960, .top = 120,  .width = 855,  .height = 255, .caption = "Ziel", .transparent = true}};
    form::Label         Label3      {window, {.name = "Label3",     .left = 8160, .top = 120,  .width = 1815, .height = 255, .caption = "A u s l a u f z o n e", .transparent = true}};
    // Starts without a caption; the ceremony writes the winner's name here and the reset empties
    // it.
    form::Label         Sieger      {window, {.name = "Sieger",     .left = 1440, .top = 1440, .width = 5655, .height = 495, .alignment = form::Alignment::Center, .fontPoints = 13.5, .transparent = true}};
    form::Line          Line6       {window, {.name = "Line6",      .x1 = 240,  .y1 = 480,  .x2 = 11160, .y2 = 480}};
    form::Line          Line5       {window, {.name = "Line5",      .x1 = 240,  .y1 = 1200, .x2 = 10920, .y2 = 1200}};
    form::Line          Line2       {window, {.name = "Line2",      .x1 = 240,  .y1 = 1920, .x2 = 10920, .y2 = 1920}};
    form::Line          Line4       {window, {.name = "Line4",      .x1 = 240,  .y1 = 2640, .x2 = 10920, .y2 = 2640}};
    form::Line          Line3       {window, {.name = "Line3",      .x1 = 240,  .y1 = 3360, .x2 = 10920, .y2 = 3360}};
    // Its x decides the race as well as being drawn. With cars 990 wide, a front has passed once
    // Left is above 7080 - 990 = 6090, and the run-out ends when each Left is above 7080.
    form::Line          Ziellinie   {window, {.name = "Ziellinie",  .x1 = 7080, .y1 = 480,  .x2 = 7080,  .y2 = 3360}};
    // The cars wait just short of the bar: their fronts stand at 300 + 990 = 1290, 30 twips before
    // it.
    form::Shape         Shape1      {window, {.name = "Shape1",     .left = 1320, .top = 480,  .width = 50,   .height = 2895, .fill = form::black}};
    // The cars' tops lie 720 twips apart, like the lane lines. The descriptions are the names that
    // the accessibility test looks for.
    form::Image         Auto1       {window, {.name = "Auto1",      .left = startPosition, .top = 600,  .width = 990, .height = 405, .picture = sprites::car(1), .description = "Fahrzeug 1 (rot)"}};
    form::Image         Auto2       {window, {.name = "Auto2",      .left = startPosition, .top = 1320, .width = 990, .height = 405, .picture = sprites::car(2), .description = "Fahrzeug 2 (grün)"}};
    form::Image         Auto3       {window, {.name = "Auto3",      .left = startPosition, .top = 2040, .width = 990, .height = 405, .picture = sprites::car(3), .description = "Fahrzeug 3 (blau)"}};
    form::Image         Auto4       {window, {.name = "Auto4",      .left = startPosition, .top = 2760, .width = 990, .height = 405, .picture = sprites::car(4), .description = "Fahrzeug 4 (orange)"}};
    // Its left edge is also the mark at which it appears: a car shows it once its Left is above
    // 5880 - 990 = 4890. Moving the picture sideways therefore changes that moment too.
    form::Image         Zielflagge  {window, {.name = "Zielflagge", .left = 5880, .top = 3480, .width = 750, .height = 630, .picture = sprites::flag(), .visible = false, .description = "Zielflagge"}};
    // clang-format on
};

} // namespace sprintaro
