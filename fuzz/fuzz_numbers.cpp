// libFuzzer target of the number conversions. The input is read as text, its bytes as they are
// (the conversions take UTF-8, whose multi-byte characters are never digits, blanks, signs or
// points), and as the bit patterns of doubles, eight bytes each. Any broken property aborts with a
// message, and libFuzzer keeps the input that did it. Seeds written for the UTF-16 reading of
// earlier versions are read as bytes like every other.
#include "numbers.h"
#include "run_time_error.h"
#include "tests/written_number.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view text) {
    std::fprintf(stderr, "fuzz_numbers: %s\n  text: \"%.*s\"\n", what.c_str(),
                 static_cast<int>(std::min<std::size_t>(text.size(), 2000)), text.data());
    std::abort();
}

[[noreturn]] void fail(const std::string& what, double value) {
    std::fprintf(stderr, "fuzz_numbers: %s\n  value: %.17g (%a)\n", what.c_str(), value, value);
    std::abort();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string quoted(std::string_view text) {
    return '"' + std::string(text.substr(0, 400)) + '"';
}

std::string exact(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// The value of the number at the start of the text, worked out apart from textToNumber: the
// characters that make up the number are picked out and handed to std::from_chars. Beyond the
// double range it is the largest finite value of its sign, and told so.
struct Expected {
    double value;
    bool beyondRange;
};

Expected valueInText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string number;
    bool anyDigit = false;
    bool wholePart = false;
    for (; i < text.size() && isDigit(text[i]); ++i, anyDigit = true) {
        number += text[i];
        wholePart = wholePart || text[i] != '0';
    }
    if (i < text.size() && text[i] == '.') {
        number += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, anyDigit = true)
            number += text[i];
    }
    if (!anyDigit)
        return {0.0, false};
    double magnitude = 0.0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), magnitude,
                                      std::chars_format::fixed);
    if (read.ptr != number.data() + number.size())
        fail("std::from_chars did not read the whole number", text);
    // Out of range with a whole part is too large, without one too small.
    const bool beyondRange = read.ec == std::errc::result_out_of_range && wholePart;
    if (read.ec == std::errc::result_out_of_range)
        magnitude = beyondRange ? DBL_MAX : 0.0;
    return {negative ? -magnitude : magnitude, beyondRange};
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What numberToText writes for a finite value: what form::tests::writtenNumber works out with
// std::to_chars, that is plain digits, a minus sign only below zero, a point only for a value
// that is not whole and not within half a unit of its fifteenth digit of a whole number, no zero
// at the end of a fraction; textToNumber reads a whole number back to the very same value, and a
// fraction to one that is written the same.
void checkWritten(double value) {
    const std::string text = form::numberToText(value);
    const std::string expected = form::tests::writtenNumber(value);
    if (text != expected)
        fail("numberToText wrote " + quoted(text) + ", std::to_chars " + quoted(expected), value);

    std::size_t i = 0;
    const bool minus = text[0] == '-';
    if (minus)
        ++i;
    const std::size_t wholeStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const std::size_t wholeDigits = i - wholeStart;
    std::size_t fractionDigits = 0;
    const bool point = i < text.size() && text[i] == '.';
    if (point) {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++fractionDigits;
    }
    if (i != text.size())
        fail("numberToText wrote a character other than -, 0-9 and .", value);
    if (wholeDigits == 0)
        fail("numberToText wrote no digit before the point", value);
    if (wholeDigits > 1 && text[wholeStart] == '0')
        fail("numberToText wrote a leading zero", value);
    if (minus != (value < 0.0))
        fail("numberToText wrote a minus sign on a value that is not below zero, or none on one "
             "that is",
             value);
    if (point && std::floor(value) == value)
        fail("numberToText wrote a point on a whole number", value);
    if (point && (fractionDigits == 0 || text.back() == '0'))
        fail("numberToText wrote a point without digits after it, or a trailing zero", value);

    const double readBack = form::textToNumber(text);
    if (std::floor(value) == value) {
        if (!sameBits(readBack, value == 0.0 ? 0.0 : value))
            fail("textToNumber does not read back what numberToText wrote: " + quoted(text), value);
    } else if (form::numberToText(readBack) != text) {
        fail("numberToText writes " + quoted(form::numberToText(readBack)) +
                 " for the value read back from " + quoted(text),
             value);
    }
}

// textToNumber gives the number in the text to the bit, the largest finite value of its sign
// beyond the double range; textToNumberInRange gives the same value, and none beyond the range.
void checkRead(std::string_view text) {
    const double value = form::textToNumber(text);
    const auto [expected, beyondRange] = valueInText(text);
    if (!sameBits(value, expected))
        fail("textToNumber gave " + exact(value) + ", the number in the text is " + exact(expected),
             text);

    const std::optional<double> inRange = form::textToNumberInRange(text);
    if (inRange.has_value() == beyondRange)
        fail(beyondRange ? "textToNumberInRange gave a value for a number beyond the double range"
                         : "textToNumberInRange gave no value for a number within the double range",
             text);
    if (inRange && !sameBits(*inRange, value))
        fail("textToNumberInRange gave " + exact(*inRange) + ", textToNumber " + exact(value),
             text);
    checkWritten(value);
}

void checkBitPattern(double value) {
    if (std::isfinite(value)) {
        checkWritten(value);
        return;
    }
    const auto expected = std::isnan(value) ? form::RunTimeError::Kind::InvalidOperation
                                            : form::RunTimeError::Kind::Overflow;
    try {
        form::numberToText(value);
    } catch (const form::RunTimeError& error) {
        if (error.kind() != expected)
            fail("numberToText raised the wrong kind of run-time error", value);
        return;
    }
    fail("numberToText wrote a value that is not finite", value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkRead(std::string_view(reinterpret_cast<const char*>(data), size));

    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double value;
        std::memcpy(&value, data + at, sizeof value);
        checkBitPattern(value);
    }
    return 0;
}
