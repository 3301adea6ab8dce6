// A horizontal scroll bar that sets a whole number within its range.
#pragma once

#include "control.h"

#include <QScrollBar>

#include <cstdint>
#include <memory>

namespace form {

struct HScrollBarSpec {
    QString name{};
    float left = 0, top = 0, width = 0, height = 0;
    std::int16_t min = 0, max = 32767, smallChange = 1, largeChange = 1, value = 0;
    int tabIndex = -1;
    QString description{}; // what assistive technology calls the control
};

class HScrollBar final : public Control {
public:
    HScrollBar(Form& form, HScrollBarSpec spec);

    std::int16_t Value() const { return m_value; }

    QScrollBar* widget() const { return m_scrollBar.get(); }

private:
    std::int16_t m_min;
    std::int16_t m_max;
    std::int16_t m_smallChange;
    std::int16_t m_largeChange;
    std::int16_t m_value;
    std::unique_ptr<QScrollBar> m_scrollBar;
};

} // namespace form
