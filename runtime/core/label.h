// A caption drawn on the form: one line, no border, opaque in the window's colour or transparent.
#pragma once

#include "drawn_control.h"

#include <string_view>

namespace form {

inline constexpr double defaultFontPoints = 8.25;

// The constructor copies the name and caption into strings, so the views need to last only until
// it returns.
struct LabelSpec {
    std::string_view name{};
    // In twips; pixelBounds converts them to pixels.
    float left = 0, top = 0, width = 0, height = 0;
    std::string_view caption{};
    Alignment alignment = Alignment::Left;
    double fontPoints = defaultFontPoints;
    // An opaque label fills its whole box and covers drawn controls behind it, even with an empty
    // caption.
    bool transparent = false;
};

class Label final : public DrawnControl {
public:
    Label(Form& form, LabelSpec spec);

    const std::string& Caption() const { return m_caption; }
    // An equal caption does nothing; a new one is stored, announced as a name change and then
    // spoken.
    void setCaption(const std::string& caption);
    Alignment alignment() const { return m_alignment; }
    double fontPoints() const { return m_fontPoints; }
    bool transparent() const { return m_transparent; }

    PixelRect pixelBounds() const override { return toPixels(m_box); }
    void accept(DrawnControlVisitor& visitor) const override { visitor.visit(*this); }
    AccessibleRole accessibleRole() const override { return AccessibleRole::StaticText; }
    std::string accessibleName() const override { return m_caption; }

private:
    TwipsRect m_box;
    std::string m_caption;
    Alignment m_alignment;
    double m_fontPoints;
    bool m_transparent;
};

} // namespace form
