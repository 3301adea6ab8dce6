// The window of Ovalo: four stake boxes, four fortunes, the flag button and the track.
#pragma once

#include "command_button.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "sprites.h"
#include "text_box.h"

namespace ovalo {

// Every control in the form's order, which is also the drawing order from front to back.
struct Rennbahn {
    Rennbahn();
    // The handlers set in the constructor capture this, so a copy's controls could not have them
    // without acting on the original. Deleting the copy also leaves the struct without a move.
    Rennbahn(const Rennbahn&) = delete;
    Rennbahn& operator=(const Rennbahn&) = delete;

    // Has to stay the first member: each control below is constructed with it, and members are
    // built in order of declaration and destroyed in reverse, so the window outlives its controls.
    form::Form window{{.name = "Rennbahn", .caption = "Ovalo",
                       .left = 465, .top = 1575, .width = 11085, .height = 5070}};

    // clang-format off
    form::CommandButton Eintragen {window, {.name = "Eintragen",  .left = 4560, .top = 3480, .width = 1815, .height = 495, .caption = "Gewinne eintragen", .visible = false, .tabIndex = 14}};
    form::CommandButton Beenden   {window, {.name = "Beenden",    .left = 4920, .top = 1320, .width = 975,  .height = 495, .caption = "E N D E", .tabIndex = 13, .description = "Ende"}};
    // Shows only the flag, so the description supplies the words. It is disabled from the click
    // until Eintragen_Click enables it again, so no second race starts before the payout.
    form::CommandButton StartRace {window, {.name = "StartRace",  .left = 4920, .top = 360,  .width = 975,  .height = 855, .picture = sprites::flag(), .tabIndex = 12, .description = "Rennen starten"}};
    // The text of these four boxes is the only record of a fortune: settle reads it and writes the
    // result back. From 1000, a stake of 100 gives 1300 for a leading car and 900 for another.
    // Disabled, so that a player cannot type a fortune.
    form::TextBox       Vermoegen4{window, {.name = "Vermoegen4", .left = 9840, .top = 1200, .width = 855,  .height = 375, .text = "1000", .enabled = false, .tabIndex = 11, .description = "Vermögen Spieler 4 (orange)"}};
    form::TextBox       Vermoegen3{window, {.name = "Vermoegen3", .left = 7440, .top = 1200, .width = 855,  .height = 375, .text = "1000", .enabled = false, .tabIndex = 10, .description = "Vermögen Spieler 3 (blau)"}};
    form::TextBox       Vermoegen2{window, {.name = "Vermoegen2", .left = 9840, .top = 600,  .width = 855,  .height = 375, .text = "1000", .enabled = false, .tabIndex = 9, .description = "Vermögen Spieler 2 (grün)"}};
    form::TextBox       Vermoegen1{window, {.name = "Vermoegen1", .left = 7440, .top = 600,  .width = 855,  .height = 375, .text = "1000", .enabled = false, .tabIndex = 8, .description = "Vermögen Spieler 1 (rot)"}};
    // The stake boxes are disabled while the cars run and until the payout, which empties them, so
    // a stake cannot change once the race has begun. Tab indexes 1 to 4 lead from player 1 to
    // player 4, against the order of declaration.
    form::TextBox       Einsatz4  {window, {.name = "Einsatz4",   .left = 3720, .top = 1200, .width = 855,  .height = 375, .tabIndex = 4, .description = "Einsatz Spieler 4 (orange)", .takesNumbers = true}};
    form::TextBox       Einsatz3  {window, {.name = "Einsatz3",   .left = 1320, .top = 1200, .width = 855,  .height = 375, .tabIndex = 3, .description = "Einsatz Spieler 3 (blau)", .takesNumbers = true}};
    form::TextBox       Einsatz2  {window, {.name = "Einsatz2",   .left = 3720, .top = 600,  .width = 855,  .height = 375, .tabIndex = 2, .description = "Einsatz Spieler 2 (grün)", .takesNumbers = true}};
    form::TextBox       Einsatz1  {window, {.name = "Einsatz1",   .left = 1320, .top = 600,  .width = 855,  .height = 375, .tabIndex = 1, .description = "Einsatz Spieler 1 (rot)", .takesNumbers = true}};
    // The pictures beside the fortunes are not numbered like their cars: Image8 is car 2, Image7
    // car 4, Image6 car 3 and Image5 car 1.
    form::Image         Image8    {window, {.name = "Image8",     .left = 8640, .top = 600,  .width = 990,  .height = 405, .picture = sprites::car(2), .description = "Auto 2 (grün)"}};
    form::Label         Label4    {window, {.name = "Label4",     .left = 6240, .top = 120,  .width = 2775, .height = 255, .caption = "Ihr Vermögen:"}};
    form::Image         Image7    {window, {.name = "Image7",     .left = 8640, .top = 1200, .width = 990,  .height = 405, .picture = sprites::car(4), .description = "Auto 4 (orange)"}};
    form::Image         Image6    {window, {.name = "Image6",     .left = 6240, .top = 1200, .width = 990,  .height = 405, .picture = sprites::car(3), .description = "Auto 3 (blau)"}};
    form::Image         Image5    {window, {.name = "Image5",     .left = 6240, .top = 600,  .width = 990,  .height = 405, .picture = sprites::car(1), .description = "Auto 1 (rot)"}};
    // The race ends once a car's left edge, not its nose, reaches X1. From 240 that is 9240 twips
    // at no more than 49 a pass, so at least 189 passes. Moving the line changes the length of the
    // race.
    form::Line          ZielLinie {window, {.name = "ZielLinie",  .x1 = 9480, .y1 = 2040, .x2 = 9480,  .y2 = 4920}};
    // A waiting car reaches from 240 to 1230, 90 twips short of this line.
    form::Line          Line2     {window, {.name = "Line2",      .x1 = 1320, .y1 = 2040, .x2 = 1320,  .y2 = 4920}};
    // Runs past the furthest a car can get: a last step of 49 from 9479 puts its left edge at 9528
    // and its right edge at 10518.
    form::Line          Line1     {window, {.name = "Line1",      .x1 = 120,  .y1 = 2400, .x2 = 10560, .y2 = 2400}};
    form::Label         Label3    {window, {.name = "Label3",     .left = 9720, .top = 2040, .width = 735,  .height = 375, .caption = "ZIEL"}};
    form::Label         Label2    {window, {.name = "Label2",     .left = 360,  .top = 2040, .width = 1095, .height = 375, .caption = "START"}};
    form::Label         Label1    {window, {.name = "Label1",     .left = 120,  .top = 120,  .width = 2775, .height = 255, .caption = "Ihr Wetteinsatz:"}};
    form::Image         Image4    {window, {.name = "Image4",     .left = 2520, .top = 1200, .width = 990,  .height = 405, .picture = sprites::car(4), .description = "Auto 4 (orange)"}};
    form::Image         Image3    {window, {.name = "Image3",     .left = 120,  .top = 1200, .width = 990,  .height = 405, .picture = sprites::car(3), .description = "Auto 3 (blau)"}};
    form::Image         Image2    {window, {.name = "Image2",     .left = 2520, .top = 600,  .width = 990,  .height = 405, .picture = sprites::car(2), .description = "Auto 2 (grün)"}};
    form::Image         Image1    {window, {.name = "Image1",     .left = 120,  .top = 600,  .width = 990,  .height = 405, .picture = sprites::car(1), .description = "Auto 1 (rot)"}};
    // The left edge of the four cars must equal startPosition in rules.h: the first race starts
    // from here, later ones from there. Declared after the lines, the cars pass behind them. Lanes
    // lie 600 twips apart for a height of 405, so cars do not overlap.
    form::Image         Car4      {window, {.name = "Car4",       .left = 240,  .top = 4320, .width = 990,  .height = 405, .picture = sprites::car(4), .description = "Auto 4 (orange)"}};
    form::Image         Car3      {window, {.name = "Car3",       .left = 240,  .top = 3720, .width = 990,  .height = 405, .picture = sprites::car(3), .description = "Auto 3 (blau)"}};
    form::Image         Car2      {window, {.name = "Car2",       .left = 240,  .top = 3120, .width = 990,  .height = 405, .picture = sprites::car(2), .description = "Auto 2 (grün)"}};
    form::Image         Car1      {window, {.name = "Car1",       .left = 240,  .top = 2520, .width = 990,  .height = 405, .picture = sprites::car(1), .description = "Auto 1 (rot)"}};
    // clang-format on
};

} // namespace ovalo
