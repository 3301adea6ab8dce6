// The horizontal scroll bar of a form, whose arrow keys go the way they point.
#pragma once

#include <QKeyEvent>
#include <QScrollBar>

namespace form::qt {

// Qt 6.4 lets the inverted controls of a scroll bar turn Left and Right round too, so that Right
// would lower the value; here the arrows go the way they point, as the mouse's arrows do.
class ArrowScrollBar final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (orientation() == Qt::Horizontal && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            const bool towardsMax = (key == Qt::Key_Right) != isRightToLeft();
            triggerAction(towardsMax ? SliderSingleStepAdd : SliderSingleStepSub);
            event->accept();
            return;
        }
        QScrollBar::keyPressEvent(event);
    }
};

} // namespace form::qt
