#include "label.h"

#include "form.h"

namespace form {

Label::Label(Form& form, LabelSpec spec)
    : DrawnControl(form, std::string(spec.name), true)
    , m_box{spec.left, spec.top, spec.width, spec.height}
    , m_caption(spec.caption)
    , m_alignment(spec.alignment)
    , m_fontPoints(spec.fontPoints)
    , m_transparent(spec.transparent) {}

void Label::setCaption(const std::string& caption) {
    if (caption == m_caption)
        return;
    change([&] { m_caption = caption; });
    announce(AccessibleEvent::NameChanged);
    // A caption that changes while the game runs is news, such as the name of a winner; a screen
    // reader would not read out the change of name alone.
    m_form.say(caption);
}

} // namespace form
