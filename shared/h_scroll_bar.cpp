#include "h_scroll_bar.h"

#include "form.h"

#include <QKeyEvent>

#include <algorithm>

namespace form {

namespace {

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

} // namespace

HScrollBar::HScrollBar(Form& form, HScrollBarSpec spec)
    : Control(form, std::move(spec.name))
    , m_min(spec.min)
    , m_max(spec.max)
    , m_smallChange(spec.smallChange)
    , m_largeChange(spec.largeChange)
    , m_value(std::clamp(spec.value, spec.min, spec.max))
    , m_scrollBar(std::make_unique<ArrowScrollBar>(Qt::Horizontal, &form)) {
    m_scrollBar->setRange(m_min, m_max);
    m_scrollBar->setSingleStep(m_smallChange);
    m_scrollBar->setPageStep(m_largeChange);
    m_scrollBar->setValue(m_value);
    widget()->setAccessibleName(spec.description);
    form.place(m_scrollBar.get(), name(), {spec.left, spec.top, spec.width, spec.height},
               spec.tabIndex);
    // However the bar is moved, by keys, mouse or screen reader, a tick reads the new value at
    // once. The bar keeps it within the range, which is 16-bit.
    QObject::connect(m_scrollBar.get(), &QScrollBar::valueChanged,
                     [this](int value) { m_value = static_cast<std::int16_t>(value); });
}

} // namespace form
