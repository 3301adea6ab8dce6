/*
 * Converts between text and doubles and narrows doubles to single precision. Both text readers
 * share read, which takes the longest number at the start and ignores the rest; they differ only
 * in how they treat a number that is too large. The opposite direction and the narrowing throw
 * RunTimeError for values they cannot represent.
 */
#include "numbers.h"

#include "run_time_error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace form {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The number at the start of a text, and whether its magnitude lies beyond the largest double.
struct Reading {
    double value;
    bool beyondRange;
};

// Skips blanks, then takes a sign, digits and one point: " -12.5km" gives -12.5, ".5" gives 0.5,
// and "1e5" gives 1 because the e ends the number. Without any digit the result is 0.
Reading read(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    std::string digits;
    bool anyDigit = false;
    bool anyNonZeroBeforePoint = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        digits += static_cast<char>(text[i].unicode());
        anyDigit = true;
        anyNonZeroBeforePoint = anyNonZeroBeforePoint || text[i] != u'0';
    }
    if (i < text.size() && text[i] == u'.') {
        digits += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            digits += static_cast<char>(text[i].unicode());
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return {0.0, false};

    double magnitude = 0.0;
    bool beyondRange = false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                              magnitude, std::chars_format::fixed);
    // from_chars leaves magnitude untouched on this error, so it is set here: a 1 with 400 zeros
    // after it becomes the largest double, while a point, 400 zeros and a 1 become 0.
    if (error == std::errc::result_out_of_range) {
        // Out of range with a digit other than 0 before the point is too large; else too small.
        beyondRange = anyNonZeroBeforePoint;
        magnitude = beyondRange ? std::numeric_limits<double>::max() : 0.0;
    }
    return {negative ? -magnitude : magnitude, beyondRange};
}

} // namespace

double textToNumber(QStringView text) {
    return read(text).value;
}

// Empty only for a number that is too large; text without a number still gives 0.
std::optional<double> textToNumberInRange(QStringView text) {
    const Reading reading = read(text);
    if (reading.beyondRange)
        return std::nullopt;
    return reading.value;
}

QString numberToText(double value) {
    if (!std::isfinite(value))
        throw RunTimeError(std::isnan(value) ? RunTimeError::Kind::InvalidOperation
                                             : RunTimeError::Kind::Overflow);
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0, which is not negative
    // The largest double has 309 digits before the point, the smallest 1074 after it.
    char buffer[1100];
    // Without a precision, to_chars writes the fewest digits that read back as the same double,
    // and fixed keeps exponents out: 0.1 gives "0.1".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    Q_ASSERT(error == std::errc{});
    return QString::fromLatin1(buffer, end - buffer);
}

double integerPart(double value) {
    // Rounds down, not towards zero: -2.5 gives -3.
    return std::floor(value);
}

float roundToSingle(double value) {
    if (std::isnan(value))
        throw RunTimeError(RunTimeError::Kind::InvalidOperation);
    const float single = static_cast<float>(value);
    // Tested after the cast, because a finite double such as 1e39 becomes infinite only as a
    // float.
    if (std::isinf(single))
        throw RunTimeError(RunTimeError::Kind::Overflow);
    return single;
}

} // namespace form
