// What tests and tools reach of the Qt face: the widgets that show a form and its controls, and
// the conversions between the core's values and Qt's.
#pragma once

#include "conversions.h"
#include "form_window.h"

#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace form {
class CommandButton;
class Form;
class HScrollBar;
class Label;
class TextBox;
} // namespace form

namespace form::qt {

FormWindow* windowOf(const Form& form);
QPushButton* widgetOf(const CommandButton& button);
QLineEdit* widgetOf(const TextBox& textBox);
QScrollBar* widgetOf(const HScrollBar& scrollBar);
// The font that the label is drawn in.
QFont fontOf(const Label& label);

} // namespace form::qt
