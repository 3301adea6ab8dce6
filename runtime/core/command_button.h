// A push button with a caption or a picture on its face.
#pragma once

#include "picture.h"
#include "program.h"
#include "standard_control.h"

#include <string_view>

namespace form {

struct CommandButtonSpec {
    std::string_view name{};
    float left = 0, top = 0, width = 0, height = 0;
    std::string_view caption{};
    Picture picture{};
    bool enabled = true;
    bool visible = true;
    int tabIndex = -1;
    std::string_view description{}; // what assistive technology calls the control
};

class CommandButton final : public StandardControl {
public:
    CommandButton(Form& form, CommandButtonSpec spec);

    const std::string& Caption() const { return m_caption; }
    void setCaption(const std::string& caption);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    const Picture& picture() const { return m_picture; }

    void onClick(Handler handler) { m_onClick = std::move(handler); }
    // The user has clicked the button; a hidden or disabled one takes no click.
    void click();

    void accept(StandardControlVisitor& visitor) override { visitor.visit(*this); }
    bool canTakeFocus() const override { return m_enabled && m_visible; }
    // Whether the caption differs from the one last shown; a face sets its text only then.
    bool captionToShow() const { return m_shownCaption != m_caption; }
    // A caption written letter by letter with one blank between ("E N D E") is a word spaced out
    // for its look: the word ("ENDE"), which a face that can space letters shows so, and the text
    // that assistive technology finds on the button is then the word that is seen. Empty for
    // any other caption.
    std::string spacedOutWord() const;
    std::optional<std::string> shown() override;

private:
    std::string m_caption;
    std::optional<std::string> m_shownCaption; // none before the button is first shown
    Picture m_picture;
    bool m_enabled;
    bool m_visible;
    Handler m_onClick;
};

} // namespace form
