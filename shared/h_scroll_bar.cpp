#include "h_scroll_bar.h"

#include "form.h"

namespace form {

HScrollBar::HScrollBar(Form& form, HScrollBarSpec spec)
    : Control(form, std::move(spec.name))
    , m_scrollBar(std::make_unique<QScrollBar>(Qt::Horizontal, &form)) {
    m_scrollBar->setRange(spec.min, spec.max);
    m_scrollBar->setSingleStep(spec.smallChange);
    m_scrollBar->setPageStep(spec.largeChange);
    m_scrollBar->setValue(spec.value);
    widget()->setAccessibleName(spec.description);
    form.place(m_scrollBar.get(), name(), {spec.left, spec.top, spec.width, spec.height},
               spec.tabIndex);
}

} // namespace form
