#include "drawn_control.h"

#include "form.h"

namespace form {

DrawnControl::DrawnControl(Form& form, std::string name, bool visible)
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
    announce(visible ? AccessibleEvent::Shown : AccessibleEvent::Hidden);
}

void DrawnControl::announce(AccessibleEvent event) const {
    if (isSpoken())
        m_form.announce(*this, event);
}

void DrawnControl::repaint(const PixelRect& before) const {
    // Two places, not the rectangle around both: a picture that moves far repaints only itself.
    m_form.invalidate(before);
    m_form.invalidate(pixelBounds());
}

} // namespace form
