// The form that the focus rules are tried on, on every face. Its tab indexes differ from the order
// its controls are made in: its tab order is Eingabe, Zweiter, Erster, Tempo, Letzter and the
// hidden Spaeter; Ohne is no tab stop. What its shortcuts (Alt+V, Alt+B) and buttons raise is
// written into Gerufen, where every face's test can read it.
#pragma once

#include "command_button.h"
#include "form.h"
#include "h_scroll_bar.h"
#include "label.h"
#include "text_box.h"
#include "timer.h"

#include <functional>
#include <string>
#include <vector>

struct FocusForm {
    FocusForm() {
        window.onShortcut({'V'}, [this] {
            raised("V");
            if (onV)
                onV();
        });
        window.onShortcut({'B'}, [this] { raised("B"); });
        Erster.onClick([this] { raised("Erster"); });
        Zweiter.onClick([this] {
            raised("Zweiter");
            if (onZweiter)
                onZweiter();
        });
    }
    FocusForm(const FocusForm&) = delete;
    FocusForm& operator=(const FocusForm&) = delete;

    // clang-format off
    form::Form window{{.name = "Fokusform", .caption = "Fokusform", .left = 1500, .top = 1500, .width = 7200, .height = 3000}};

    form::CommandButton Erster {window, {.name = "Erster",  .left = 120,  .top = 120,  .width = 1500, .height = 495, .caption = "Erster",  .tabIndex = 2}};
    form::TextBox       Eingabe{window, {.name = "Eingabe", .left = 120,  .top = 720,  .width = 1500, .height = 375, .tabIndex = 0}};
    form::CommandButton Zweiter{window, {.name = "Zweiter", .left = 1800, .top = 120,  .width = 1500, .height = 495, .caption = "Zweiter", .tabIndex = 1}};
    form::HScrollBar    Tempo  {window, {.name = "Tempo",   .left = 1800, .top = 720,  .width = 2400, .height = 255, .min = 1, .max = 300, .value = 50, .tabIndex = 3}};
    form::CommandButton Letzter{window, {.name = "Letzter", .left = 3480, .top = 120,  .width = 1500, .height = 495, .caption = "Letzter", .tabIndex = 4}};
    form::CommandButton Ohne   {window, {.name = "Ohne",    .left = 3480, .top = 1320, .width = 1500, .height = 495, .caption = "Ohne"}};
    form::CommandButton Spaeter{window, {.name = "Spaeter", .left = 5160, .top = 120,  .width = 1500, .height = 495, .caption = "Später", .visible = false, .tabIndex = 5}};
    form::Label         Gerufen{window, {.name = "Gerufen", .left = 120,  .top = 2400, .width = 6000, .height = 255}};
    form::Timer         Takt   {window, {.name = "Takt",    .interval = 1}};
    // clang-format on

    std::function<void()> onV;
    std::function<void()> onZweiter;

    // Each change is "disable NAME", "enable NAME", "hide NAME" or "show NAME".
    void apply(const std::vector<std::string>& changes) {
        for (const std::string& change : changes) {
            const std::size_t space = change.find(' ');
            const std::string verb = change.substr(0, space);
            const std::string name = change.substr(space + 1);
            const bool on = verb == "enable" || verb == "show";
            if (name == Eingabe.name()) {
                Eingabe.setEnabled(on);
            } else if (form::CommandButton* button = buttonNamed(name)) {
                if (verb == "hide" || verb == "show")
                    button->setVisible(on);
                else
                    button->setEnabled(on);
            }
        }
    }

private:
    form::CommandButton* buttonNamed(const std::string& name) {
        for (form::CommandButton* button : {&Erster, &Zweiter, &Letzter, &Ohne, &Spaeter}) {
            if (button->name() == name)
                return button;
        }
        return nullptr;
    }

    void raised(const std::string& what) { Gerufen.setCaption(Gerufen.Caption() + what); }
};
