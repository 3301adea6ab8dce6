// What tests and tools reach of the Qt face: the widgets that show a form and its controls, and
// the conversions between the core's values and Qt's.
#pragma once

#include "conversions.h"

#include <QFont>

QT_FORWARD_DECLARE_CLASS(QLineEdit)
QT_FORWARD_DECLARE_CLASS(QPushButton)
QT_FORWARD_DECLARE_CLASS(QScrollBar)

namespace form {
class CommandButton;
class Form;
class HScrollBar;
class Label;
class TextBox;
} // namespace form

namespace form::qt {

class FormWindow;

FormWindow* windowOf(const Form& form);
QPushButton* widgetOf(const CommandButton& button);
QLineEdit* widgetOf(const TextBox& textBox);
QScrollBar* widgetOf(const HScrollBar& scrollBar);
// The font that the label is drawn in.
QFont fontOf(const Label& label);

} // namespace form::qt
