// A control that the form paints itself, in its stacking order: pictures, lines, labels, shapes.
#pragma once

#include "control.h"

#include <QAccessible>
#include <QRect>

class QPainter;

namespace form {

class DrawnControl : public Control {
public:
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);

    // The logical pixels that paint() may touch.
    virtual QRect pixelBounds() const = 0;
    virtual void paint(QPainter& painter) const = 0;

    // How assistive technology sees the control; lines and shapes are decoration and stay silent.
    virtual QAccessible::Role accessibleRole() const { return QAccessible::NoRole; }
    virtual QString accessibleName() const { return {}; }

protected:
    DrawnControl(Form& form, QString name, bool visible);
    ~DrawnControl();

    // Repaints the old and the new place of a control whose look or place changed.
    template <typename Change> void change(Change&& apply) {
        const QRect before = pixelBounds();
        apply();
        repaint(before);
    }
    // Tells assistive technology that what it reads of the control has changed.
    void announce(QAccessible::Event event) const;

private:
    void repaint(const QRect& before) const;

    bool m_visible;
};

} // namespace form
