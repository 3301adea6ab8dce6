#include "command_button.h"

#include "form.h"

#include <QIcon>

namespace form {

CommandButton::CommandButton(Form& form, CommandButtonSpec spec)
    : Control(form, std::move(spec.name))
    , m_caption(std::move(spec.caption))
    , m_enabled(spec.enabled)
    , m_visible(spec.visible)
    , m_button(std::make_unique<QPushButton>(&form)) {
    if (!spec.picture.isNull()) {
        // A picture of one factor only is scaled up smoothly, and blurs, on a high-DPI screen;
        // these are scaled nearest-neighbour, one for each whole factor.
        QIcon icon;
        for (int factor = 1; factor <= 3; ++factor) {
            QPixmap pixmap = QPixmap::fromImage(spec.picture.scaled(
                spec.picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            pixmap.setDevicePixelRatio(factor);
            icon.addPixmap(pixmap);
        }
        m_button->setIcon(icon);
        m_button->setIconSize(spec.picture.size());
    }
    applyHeldChange();
    m_button->setAutoDefault(false);
    widget()->setAccessibleName(spec.description);
    form.place(m_button.get(), name(), {spec.left, spec.top, spec.width, spec.height},
               spec.tabIndex);
    QObject::connect(m_button.get(), &QPushButton::clicked, [this] { click(); });
}

void CommandButton::setCaption(const QString& caption) {
    m_caption = caption;
    m_form.changeWidget(this);
}

void CommandButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    m_form.changeWidget(this);
}

void CommandButton::setVisible(bool visible) {
    m_visible = visible;
    m_form.changeWidget(this);
}

void CommandButton::applyHeldChange() {
    if (!m_enabled || !m_visible)
        m_form.releaseFocus(m_button.get());
    if (m_button->text() != m_caption) {
        m_button->setText(m_caption);
        // A screen reader hears nothing of a new caption from Qt itself.
        if (m_button->hasFocus())
            m_form.say(m_caption);
    }
    m_button->setEnabled(m_enabled);
    m_button->setHidden(!m_visible);
}

void CommandButton::click() {
    // A hidden button takes no click, even from a synthetic event.
    if (m_onClick && Visible())
        m_form.program().raise(m_onClick);
}

} // namespace form
