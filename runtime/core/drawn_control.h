// A control that the form paints itself, in its stacking order: pictures, lines, labels, shapes.
#pragma once

#include "control.h"
#include "face.h"
#include "units.h"

namespace form {

class Image;
class Label;
class Line;
class Shape;

// What is done with each kind of drawn control, painting it among others: one that is left out
// does not build.
class DrawnControlVisitor {
public:
    virtual void visit(const Image& image) = 0;
    virtual void visit(const Label& label) = 0;
    virtual void visit(const Line& line) = 0;
    virtual void visit(const Shape& shape) = 0;

protected:
    ~DrawnControlVisitor() = default;
};

enum class AccessibleRole { None, StaticText, Graphic };

class DrawnControl : public Control {
public:
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);

    // The logical pixels that painting may touch.
    virtual PixelRect pixelBounds() const = 0;
    virtual void accept(DrawnControlVisitor& visitor) const = 0;

    // How assistive technology sees the control; lines and shapes are decoration and stay silent.
    virtual AccessibleRole accessibleRole() const { return AccessibleRole::None; }
    virtual std::string accessibleName() const { return {}; }
    bool isSpoken() const { return accessibleRole() != AccessibleRole::None; }

protected:
    DrawnControl(Form& form, std::string name, bool visible);
    ~DrawnControl();

    // Repaints the old and the new place of a control whose look or place changed.
    template <typename Change> void change(Change&& apply) {
        const PixelRect before = pixelBounds();
        apply();
        repaint(before);
    }
    // Tells assistive technology that what it reads of the control has changed.
    void announce(AccessibleEvent event) const;

private:
    void repaint(const PixelRect& before) const;

    bool m_visible;
};

} // namespace form
