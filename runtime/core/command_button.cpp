#include "command_button.h"

#include "form.h"

namespace form {

CommandButton::CommandButton(Form& form, CommandButtonSpec spec)
    : StandardControl(form, std::string(spec.name), {spec.left, spec.top, spec.width, spec.height},
                      spec.tabIndex, std::string(spec.description))
    , m_caption(spec.caption)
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

std::optional<std::string> CommandButton::shown() {
    // The first caption is no news: it is read with the button.
    const bool news = m_shownCaption && *m_shownCaption != m_caption;
    m_shownCaption = m_caption;
    return news ? std::optional(m_caption) : std::nullopt;
}

std::string CommandButton::spacedOutWord() const {
    std::string word;
    std::size_t letters = 0;
    for (std::size_t at = 0; at < m_caption.size();) {
        // One character, of one or more bytes of UTF-8, then a blank unless it is the last.
        const auto lead = static_cast<unsigned char>(m_caption[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead == ' ' || at + length > m_caption.size())
            return {};
        word.append(m_caption, at, length);
        ++letters;
        at += length;
        if (at == m_caption.size())
            break;
        if (m_caption[at] != ' ' || at + 1 == m_caption.size())
            return {};
        ++at;
    }
    return letters >= 2 ? word : std::string();
}

void CommandButton::click() {
    // Also a synthetic event, or one queued before the lock, finds the button locked.
    if (m_onClick && canTakeFocus())
        m_form.program().raise(m_onClick);
}

} // namespace form
