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

// A positive decimal: its significant digits, the first not 0, and how many of them stand before
// the point (none or fewer than none when the number is below 0.1).
struct Decimal {
    std::string digits;
    int wholeDigits;

    double value() const {
        return valueOf(digits, static_cast<long long>(wholeDigits) - std::ssize(digits));
    }
};

// The value rounded to the given number of significant digits, by the C library.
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
    return decimal;
}

// The next decimal above with as many significant digits: 1.99 goes to 2.00, 9.99 to 10.0.
Decimal nextAbove(Decimal decimal) {
    std::string& digits = decimal.digits;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    if (i > 0) {
        ++digits[i - 1];
    } else {
        digits.front() = '1';
        ++decimal.wholeDigits;
    }
    return decimal;
}

// The decimal with the given number of significant digits that reads back to the value and lies
// closest to it, if there is one: the value rounded, or the next decimal above that when a power
// of two, which reads back from only half as far below as above it, is rounded down too far.
std::optional<Decimal> readingBack(double magnitude, int significantDigits) {
    const Decimal closest = rounded(magnitude, significantDigits);
    if (closest.value() == magnitude)
        return closest;
    Decimal above = nextAbove(closest);
    if (above.value() == magnitude)
        return above;
    return std::nullopt;
}

// A decimal that reads back still does with a 0 appended, so the fewest digits are found by
// halving; seventeen always read back.
Decimal shortest(double magnitude) {
    int fewest = 1;
    int most = 17;
    while (fewest < most) {
        const int middle = (fewest + most) / 2;
        if (readingBack(magnitude, middle))
            most = middle;
        else
            fewest = middle + 1;
    }
    return *readingBack(magnitude, most);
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
        // Below 2^52, so some of the digits stand after the point.
        const Decimal decimal = shortest(magnitude);
        if (decimal.wholeDigits > 0) {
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
