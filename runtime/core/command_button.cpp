#include "command_button.h"

#include "form.h"

namespace form {

CommandButton::CommandButton(Form& form, CommandButtonSpec spec)
    : StandardControl(form, std::move(spec.name), {spec.left, spec.top, spec.width, spec.height},
                      spec.tabIndex, std::move(spec.description))
    , m_caption(std::move(spec.caption))
    , m_shownCaption(m_caption)
    , m_picture(std::move(spec.picture))
    , m_enabled(spec.enabled)
    , m_visible(spec.visible) {
    form.addStandard(this);
}

void CommandButton::setCaption(const std::string& caption) {
    m_caption = caption;
    changed();
}

void CommandButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    changed();
}

void CommandButton::setVisible(bool visible) {
    m_visible = visible;
    changed();
}

std::optional<std::string> CommandButton::takeNews() {
    if (m_caption == m_shownCaption)
        return std::nullopt;
    m_shownCaption = m_caption;
    return m_caption;
}

void CommandButton::click() {
    // Also a synthetic event, or one queued before the lock, finds the button locked.
    if (m_onClick && canTakeFocus())
        m_form.program().raise(m_onClick);
}

} // namespace form
