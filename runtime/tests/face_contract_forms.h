// The forms of the faces' contract and what each must show or tell, written once: the desktop's
// and the headless face's test (tst_face_contract.cpp) and the browser's test program
// (runtime/web/tests/contract_form.cpp) run the same cases on them.
#pragma once

#include "command_button.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "program.h"
#include "shape.h"
#include "tests/gradient_picture.h"
#include "tests/painted_as_reference.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace face_contract {

// A colour that no platform gives a window of its own, so the reference holds on every face.
constexpr form::Color windowColour{0xE0, 0xF0, 0xFF};
constexpr form::Color blue{0x20, 0x60, 0xC0};

// Two buttons in tab order, the first of them with the focus once the window opens.
struct NewsForm {
    form::Form window{{.name = "Tafel", .caption = "Tafel", .width = 3000, .height = 1500}};
    form::CommandButton first{
        window, {.name = "Erster", .width = 900, .height = 300, .caption = "Start", .tabIndex = 0}};
    form::CommandButton second{window,
                               {.name = "Zweiter",
                                .top = 600,
                                .width = 900,
                                .height = 300,
                                .caption = "Ende",
                                .tabIndex = 1}};
};

// What the first button's click does, and the captions that a screen reader is told of it, in
// order.
struct NewsCase {
    const char* row;
    void (*action)(NewsForm&);
    std::vector<std::string> told;
};

inline const std::vector<NewsCase>& newsCases() {
    static const std::vector<NewsCase> cases{
        {"the focused button's new caption is told",
         [](NewsForm& f) { f.first.setCaption("Weiter"); },
         {"Weiter"}},
        {"a caption set again unchanged is no news",
         [](NewsForm& f) { f.first.setCaption("Start"); },
         {}},
        {"a caption changed and changed back before it is shown is no news",
         [](NewsForm& f) {
             f.first.setCaption("Weiter");
             f.first.setCaption("Start");
         },
         {}},
        {"only the last of the captions set before a pump is told",
         [](NewsForm& f) {
             f.first.setCaption("Eins");
             f.first.setCaption("Zwei");
             form::pumpEvents();
             f.first.setCaption("Drei");
         },
         {"Zwei", "Drei"}},
        {"a button without the focus tells nothing of its caption",
         [](NewsForm& f) { f.second.setCaption("Schluss"); },
         {}},
    };
    return cases;
}

// A picture that the handler of Alt+V moves on and pumps, on a window of 200 x 40 pixels; the
// face's test looks at the window in atPump, before the handler moves the picture on again.
struct TrackForm {
    TrackForm() {
        window.onShortcut({'V'}, [this] {
            car.setLeft(1500);
            form::pumpEvents();
            if (atPump)
                atPump();
            car.setLeft(2250);
        });
    }
    TrackForm(const TrackForm&) = delete;
    TrackForm& operator=(const TrackForm&) = delete;

    form::Form window{{.name = "Bahn",
                       .caption = "Bahn",
                       .width = 3000,
                       .height = 600,
                       .backColor = windowColour}};
    form::Image car{window,
                    {.name = "Wagen",
                     .top = 150,
                     .width = 150,
                     .height = 150,
                     .picture = gradientPicture(10, 10)}};

    std::function<void()> atPump;

    // The window as atPump sees it: the picture at its new place, and where it stood the window's
    // colour.
    std::string differenceAtPump(const form::Picture& shown) const {
        using namespace painted_as_reference;
        if (shown.width != 200 || shown.height != 40)
            return "the window is " + std::to_string(shown.width) + " x " +
                   std::to_string(shown.height) + " pixels, not 200 x 40";
        if (std::string moved = differenceFromPicture(shown, car.picture(), 100, 10);
            !moved.empty())
            return moved;
        for (const auto& [x, y] : {std::pair{0, 10}, std::pair{9, 19}}) {
            if (shown.at(x, y) != windowColour)
                return colourName(shown.at(x, y)) + " at " + place(x, y) +
                       ", where the picture stood";
        }
        return {};
    }
};

// Each kind of drawn control on a window of 200 x 100 pixels, from the front: a label with its
// background and one without, both half over the shape at the back, a picture, a vertical and a
// horizontal line, and the blue shape with its black border. Painted as the reference picture
// runtime/tests/face_contract.png.
struct PaintForm {
    // clang-format off
    form::Form window{{.name = "Vorlage", .caption = "Vorlage", .width = 3000, .height = 1500, .backColor = windowColour}};
    form::Label withBackground   {window, {.name = "Mit",       .left = 300,  .top = 150,  .width = 1200, .height = 300, .caption = "Mit Grund"}};
    form::Label withoutBackground{window, {.name = "Ohne",      .left = 300,  .top = 750,  .width = 1200, .height = 300, .caption = "Ohne Grund", .alignment = form::Alignment::Right, .transparent = true}};
    form::Image picture          {window, {.name = "Bild",      .left = 2100, .top = 150,  .width = 150,  .height = 150, .picture = gradientPicture(10, 10)}};
    form::Line  vertical         {window, {.name = "Senkrecht", .x1 = 2700, .y1 = 150,  .x2 = 2700, .y2 = 1200}};
    form::Line  horizontal       {window, {.name = "Waagrecht", .x1 = 150,  .y1 = 1350, .x2 = 2850, .y2 = 1350}};
    form::Shape block            {window, {.name = "Block",     .left = 900,  .top = 0,    .width = 900,  .height = 1200, .fill = blue}};
    // clang-format on

    // The window as shown against the reference picture.
    std::string differenceFromReference(const form::Picture& shown,
                                        const form::Picture& reference) const {
        return painted_as_reference::differenceFromReference(
            shown, reference, {withBackground.pixelBounds(), withoutBackground.pixelBounds()});
    }
};

} // namespace face_contract
