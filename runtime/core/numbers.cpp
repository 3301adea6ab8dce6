#include "numbers.h"

#include "run_time_error.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

namespace form {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number at the start of a text, and whether its magnitude lies beyond the largest double.
struct Reading {
    double value;
    bool beyondRange;
};

// The C library reads and writes the digits: its conversions are exact, and the same on every
// platform we build for. Only its decimal point follows the locale (a comma in German ones), so
// no point is ever handed to it: a decimal goes as its digits and a power of ten, "1234e-2".
double valueOf(std::string digits, long long exponent) {
    digits += 'e';
    digits += std::to_string(exponent);
    return std::strtod(digits.c_str(), nullptr);
}

Reading read(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    std::string digits;
    for (; i < text.size() && isDigit(text[i]); ++i)
        digits += text[i];
    long long fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++fractionDigits)
            digits += text[i];
    }
    if (digits.empty())
        return {0.0, false};

    // A number too small for a double reads as 0, one too large as infinity: we keep the largest.
    double magnitude = valueOf(std::move(digits), -fractionDigits);
    const bool beyondRange = std::isinf(magnitude);
    if (beyondRange)
        magnitude = std::numeric_limits<double>::max();
    return {negative ? -magnitude : magnitude, beyondRange};
}

// Fractions are written as a person writes them: rounded to 15 significant digits, which every
// double holds, so that the binary leftovers beyond them (0.1 + 0.2 = 0.30000000000000004) do not
// show, and the text reads back to a value that is written the same.
constexpr int fractionSignificantDigits = 15;

// A positive decimal: its significant digits, the first not 0, and how many of them stand before
// the point (none or fewer than none when the number is below 0.1).
struct Decimal {
    std::string digits;
    int wholeDigits;
};

// The value rounded to the given number of significant digits, by the C library, without the
// zeros at its end.
Decimal rounded(double magnitude, int significantDigits) {
    char buffer[40]; // "d.ddddddddddddddddde-308": the point may take a few bytes in a locale
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, magnitude);
    Decimal decimal;
    const char* c = buffer;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9')
            decimal.digits += *c;
    }
    decimal.wholeDigits = std::atoi(c + 1) + 1;
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    return decimal;
}

} // namespace

double textToNumber(std::string_view text) {
    return read(text).value;
}

std::optional<double> textToNumberInRange(std::string_view text) {
    const Reading reading = read(text);
    if (reading.beyondRange)
        return std::nullopt;
    return reading.value;
}

std::string numberToText(double value) {
    if (!std::isfinite(value))
        throw RunTimeError(std::isnan(value) ? RunTimeError::Kind::InvalidOperation
                                             : RunTimeError::Kind::Overflow);
    if (value == 0.0)
        return "0"; // also for -0, which is not negative
    std::string text = value < 0.0 ? "-" : "";
    const double magnitude = std::fabs(value);
    if (std::trunc(magnitude) == magnitude) {
        // Every digit of a whole number, exact also beyond the 17 that tell doubles apart.
        char buffer[320]; // the largest double has 309 digits
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        text += buffer;
    } else {
        // A fraction of 16 whole digits or more keeps only its first 15; one close enough to a
        // whole number is written as that.
        const Decimal decimal = rounded(magnitude, fractionSignificantDigits);
        const auto digitCount = std::ssize(decimal.digits);
        if (decimal.wholeDigits >= digitCount) {
            text += decimal.digits;
            text.append(decimal.wholeDigits - digitCount, '0');
        } else if (decimal.wholeDigits > 0) {
            text.append(decimal.digits, 0, decimal.wholeDigits);
            text += '.';
            text.append(decimal.digits, decimal.wholeDigits);
        } else {
            text += "0.";
            text.append(-decimal.wholeDigits, '0');
            text += decimal.digits;
        }
    }
    return text;
}

double integerPart(double value) {
    return std::floor(value);
}

float roundToSingle(double value) {
    if (std::isnan(value))
        throw RunTimeError(RunTimeError::Kind::InvalidOperation);
    const float single = static_cast<float>(value);
    if (std::isinf(single))
        throw RunTimeError(RunTimeError::Kind::Overflow);
    return single;
}

} // namespace form
