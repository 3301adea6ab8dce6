#include "command_button.h"

#include "form.h"

#include <QIcon>

namespace form {

CommandButton::CommandButton(Form& form, CommandButtonSpec spec)
    : Control(form, std::move(spec.name))
    , m_button(std::make_unique<QPushButton>(&form)) {
    m_button->setText(spec.caption);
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
    m_button->setEnabled(spec.enabled);
    m_button->setHidden(!spec.visible);
    m_button->setAutoDefault(false);
    widget()->setAccessibleName(spec.description);
    form.place(m_button.get(), name(), {spec.left, spec.top, spec.width, spec.height},
               spec.tabIndex);
    QObject::connect(m_button.get(), &QPushButton::clicked, [this] { click(); });
}

void CommandButton::click() {
    // A hidden button takes no click, even from a synthetic event.
    if (m_onClick && Visible())
        Program::current().raise(m_onClick);
}

} // namespace form
