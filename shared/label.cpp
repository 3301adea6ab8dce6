#include "label.h"

#include "form.h"
#include "units.h"

#include <QPainter>

namespace form {

Label::Label(Form& form, LabelSpec spec)
    : DrawnControl(form, std::move(spec.name), true)
    , m_box{spec.left, spec.top, spec.width, spec.height}
    , m_caption(std::move(spec.caption))
    , m_alignment(spec.alignment)
    , m_font(formFont(spec.fontPoints))
    , m_transparent(spec.transparent) {}

void Label::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    change([&] { m_caption = caption; });
    announce(QAccessible::NameChanged);
    // A caption that changes while the game runs is news, such as the name of a winner; a screen
    // reader would not read out the change of name alone.
    m_form.say(caption);
}

QRect Label::pixelBounds() const {
    return toPixels(m_box);
}

void Label::paint(QPainter& painter) const {
    const QRect bounds = pixelBounds();
    if (!m_transparent)
        painter.fillRect(bounds, m_form.backColor());
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    painter.drawText(bounds, static_cast<int>(m_alignment | Qt::AlignTop | Qt::TextSingleLine),
                     m_caption);
}

} // namespace form
