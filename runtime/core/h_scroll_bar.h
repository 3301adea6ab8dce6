// A horizontal scroll bar that sets a whole number within its range.
#pragma once

#include "standard_control.h"

#include <cstdint>
#include <string_view>

namespace form {

struct HScrollBarSpec {
    std::string_view name{};
    float left = 0, top = 0, width = 0, height = 0;
    std::int16_t min = 0, max = 32767, smallChange = 1, largeChange = 1, value = 0;
    int tabIndex = -1;
    std::string_view description{}; // what assistive technology calls the control
};

class HScrollBar final : public StandardControl {
public:
    HScrollBar(Form& form, HScrollBarSpec spec);

    std::int16_t Value() const { return m_value; }
    std::int16_t Min() const { return m_min; }
    std::int16_t Max() const { return m_max; }
    std::int16_t SmallChange() const { return m_smallChange; }
    std::int16_t LargeChange() const { return m_largeChange; }

    // However the bar is moved, by keys, mouse or screen reader, a tick reads the new value at
    // once; it is kept within the range.
    void enterValue(int value);

    void accept(StandardControlVisitor& visitor) override { visitor.visit(*this); }
    bool canTakeFocus() const override { return true; }

private:
    std::int16_t m_min;
    std::int16_t m_max;
    std::int16_t m_smallChange;
    std::int16_t m_largeChange;
    std::int16_t m_value;
};

} // namespace form
