// How a number is written as text, worked out apart from numberToText with std::to_chars, for
// the tests and the fuzz run alike.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace form::tests {

// A whole number with every digit; a fraction rounded to 15 significant digits, without zeros at
// its end; both in plain decimal notation, a minus sign first below zero, "0" for -0.
inline std::string writtenNumber(double value) {
    if (value == 0.0)
        return "0";
    char buffer[1100]; // 309 digits before the point at most
    if (std::trunc(value) == value) {
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        return {buffer, written.ptr};
    }
    // "-d.dddddddddddddde+XX": the library rounds, this lays the digits out.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, written.ptr);
    const auto e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    int exponent = 0;
    const std::string_view power = scientific.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+'), power.data() + power.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const int whole = exponent + 1;
    const auto count = static_cast<int>(digits.size());
    std::string text = value < 0.0 ? "-" : "";
    if (whole <= 0)
        text += "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    else if (whole >= count)
        text += digits + std::string(static_cast<std::size_t>(whole - count), '0');
    else
        text += digits.substr(0, static_cast<std::size_t>(whole)) + '.' +
                digits.substr(static_cast<std::size_t>(whole));
    return text;
}

} // namespace form::tests
