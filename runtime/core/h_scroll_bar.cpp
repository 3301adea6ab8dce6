/*
 * Builds a scroll bar with its starting value already clamped, then registers it with the form.
 */
#include "h_scroll_bar.h"

#include "form.h"

#include <algorithm>

namespace form {

HScrollBar::HScrollBar(Form& form, HScrollBarSpec spec)
    : StandardControl(form, std::string(spec.name), {spec.left, spec.top, spec.width, spec.height},
                      spec.tabIndex, std::string(spec.description))
    , m_min(spec.min)
    , m_max(spec.max)
    , m_smallChange(spec.smallChange)
    , m_largeChange(spec.largeChange)
    , m_value(std::clamp(spec.value, spec.min, spec.max)) {
    form.addStandard(this);
}

void HScrollBar::enterValue(int value) {
    // Clamped as an int before narrowing: 40000 becomes a maximum of 32767 instead of wrapping
    // negative.
    m_value = static_cast<std::int16_t>(std::clamp<int>(value, m_min, m_max));
}

} // namespace form
