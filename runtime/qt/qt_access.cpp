/*
 * Goes from a control to its form, that form's FormWindow and the widget kept there, cast
 * unchecked to its concrete type.
 */
#include "qt_access.h"

#include "command_button.h"
#include "font.h"
#include "form.h"
#include "form_window.h"
#include "h_scroll_bar.h"
#include "label.h"
#include "text_box.h"

namespace form::qt {

FormWindow* windowOf(const Form& form) {
    // Valid only when the view is a FormWindow, as QtFace::viewFor makes it.
    return static_cast<FormWindow*>(&form.view());
}

QPushButton* widgetOf(const CommandButton& button) {
    return static_cast<QPushButton*>(windowOf(button.form())->widgetOf(button));
}

QLineEdit* widgetOf(const TextBox& textBox) {
    return static_cast<QLineEdit*>(windowOf(textBox.form())->widgetOf(textBox));
}

QScrollBar* widgetOf(const HScrollBar& scrollBar) {
    return static_cast<QScrollBar*>(windowOf(scrollBar.form())->widgetOf(scrollBar));
}

QFont fontOf(const Label& label) {
    // Made from points, bypassing the window's fonts kept by pixel size.
    return formFont(label.fontPoints());
}

} // namespace form::qt
