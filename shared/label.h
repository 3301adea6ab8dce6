// A caption drawn on the form: one line, no border, opaque in the window's colour or transparent.
#pragma once

#include "drawn_control.h"
#include "font.h"
#include "units.h"

#include <QFont>

namespace form {

struct LabelSpec {
    QString name{};
    // In twips, since they fill m_box; pixelBounds converts them.
    float left = 0, top = 0, width = 0, height = 0;
    QString caption{};
    Qt::Alignment alignment = Qt::AlignLeft;
    double fontPoints = defaultFontPoints;
    bool transparent = false;
};

class Label final : public DrawnControl {
public:
    Label(Form& form, LabelSpec spec);

    const QString& Caption() const { return m_caption; }
    // The same text again does nothing: no repaint and no announcement.
    void setCaption(const QString& caption);
    const QFont& font() const { return m_font; }

    QRect pixelBounds() const override;
    void paint(QPainter& painter) const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    // What a screen reader reads is the caption itself, so setCaption must announce each change of
    // it.
    QString accessibleName() const override { return m_caption; }

private:
    TwipsRect m_box;
    QString m_caption;
    Qt::Alignment m_alignment;
    // Made once by the constructor from the spec's points, so paint need not build a font.
    QFont m_font;
    bool m_transparent;
};

} // namespace form
