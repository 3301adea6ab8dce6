// Whether a caption shows whole in its control, in the face that the form really uses.
#pragma once

#include <QFontMetrics>
#include <QPushButton>
#include <QRect>
#include <QStyle>

// A caption drawn on the form fits when its line lies within the control's pixels.
inline bool fitsIn(const QFont& font, const QString& caption, const QRect& pixels) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) <= pixels.width() &&
           metrics.height() <= pixels.height();
}

// A button's caption fits when it leaves the style's margin on either side.
inline bool fitsOn(const QPushButton& button, const QString& caption) {
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    return fitsIn(button.font(), caption, button.rect().adjusted(margin, 0, -margin, 0));
}
