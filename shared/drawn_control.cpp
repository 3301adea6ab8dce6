#include "drawn_control.h"

#include "form.h"

namespace form {

DrawnControl::DrawnControl(Form& form, QString name, bool visible)
    : Control(form, std::move(name))
    , m_visible(visible) {
    m_form.addDrawn(this);
}

DrawnControl::~DrawnControl() {
    m_form.removeDrawn(this);
}

void DrawnControl::setVisible(bool visible) {
    if (visible == m_visible)
        return;
    change([&] { m_visible = visible; });
    announce(visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

void DrawnControl::announce(QAccessible::Event event) const {
    if (accessibleRole() != QAccessible::NoRole)
        m_form.announce(this, event);
}

void DrawnControl::repaint(const QRect& before) const {
    // Two places, not the rectangle around both: a car that moves far repaints only itself.
    m_form.invalidate(before);
    m_form.invalidate(pixelBounds());
}

} // namespace form
