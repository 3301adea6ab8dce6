// The window of a form: paints its drawn controls and hosts the widgets of its standard controls
// above them.
#pragma once

#include "face.h"
#include "form_painter.h"
#include "picture.h"

#include <QAccessible>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace form {
class Form;
}

namespace form::qt {

class FrameClock;

class FormWindow final : public QWidget, public FormView {
    Q_OBJECT

public:
    FormWindow(Form& form, FrameClock& frameClock);
    ~FormWindow() override;

    Form& form() const { return m_form; }

    // The widget that shows a standard control of this form.
    QWidget* widgetOf(const StandardControl& control) const;

    // What the drawn controls are painted with, made once and kept while they last.
    const QImage& imageOf(const Picture& picture);
    const QFont& fontOf(int pixelSize);

    // Painted controls have no widget, so the window keeps what assistive technology reads of them.
    QAccessibleInterface* accessibleInterfaceOf(const DrawnControl* control);

    std::optional<Color> platformWindowColour() const override;
    void addStandard(StandardControl& control) override;
    void showStandard(StandardControl& control) override;
    void restack() override;
    void repaint(const PixelRect& pixels) override;
    void removeDrawn(const DrawnControl& control) override;
    void announce(const DrawnControl& control, AccessibleEvent event) override;
    void say(const std::string& text) override;
    void focus(StandardControl& control) override;
    void tabTo(StandardControl& control) override;
    void focusWindow() override;
    void open(const std::vector<StandardControl*>& tabOrder) override;
    void close() override;

protected:
    // Tab and Shift+Tab, on the window or on a control, and a focused control that Qt locks: the
    // form knows the tab order.
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct StandardWidget {
        StandardControl* control;
        QWidget* widget;
        std::function<void()> show; // what the control's properties say now, on the widget
    };
    class WidgetMaker;
    StandardWidget& shown(const StandardControl& control);
    // Tells the form where the window's focus is now.
    void reportFocus();

    Form& m_form;
    FrameClock& m_frameClock;
    QMetaObject::Connection m_focusWatch;
    std::vector<StandardWidget> m_standard;
    // Set while the window itself puts a text into a box, which is no text that the user entered.
    bool m_showingText = false;
    PlacePainter m_painter;
    std::unordered_map<const Picture*, QImage> m_images;
    std::map<int, QFont> m_fonts;
    std::unordered_map<const DrawnControl*, QAccessible::Id> m_accessibleIds;
    // Enough that a text is read before its object says the next one.
    std::array<QAccessible::Id, 4> m_notices{};
    std::size_t m_nextNotice = 0;
};

} // namespace form::qt
