// libFuzzer target of the number conversions. The input is read as text three ways (Latin-1,
// UTF-8, UTF-16) and as the bit patterns of doubles, eight bytes each. Any broken property aborts
// with a message, and libFuzzer keeps the input that did it.
#include "numbers.h"
#include "run_time_error.h"

#include <QByteArray>
#include <QString>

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

namespace {

[[noreturn]] void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "fuzz_numbers: %s\n  text: \"%s\"\n", what,
                 text.left(2000).toUtf8().constData());
    std::abort();
}

[[noreturn]] void fail(const char* what, double value) {
    std::fprintf(stderr, "fuzz_numbers: %s\n  value: %.17g (%a)\n", what, value, value);
    std::abort();
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The value of the number at the start of the text, worked out apart from textToNumber: the
// characters that make up the number are picked out and handed to std::from_chars. Beyond the
// double range it is the largest finite value of its sign, and told so.
struct Expected {
    double value;
    bool beyondRange;
};

Expected valueInText(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    std::string number;
    bool anyDigit = false;
    bool wholePart = false;
    for (; i < text.size() && isDigit(text[i]); ++i, anyDigit = true) {
        number += static_cast<char>(text[i].unicode());
        wholePart = wholePart || text[i] != u'0';
    }
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, anyDigit = true)
            number += static_cast<char>(text[i].unicode());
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

// The same decimal with its last fractional digit dropped, rounded towards zero (up == false) or
// away from it (up == true). Both have one fractional digit less than the text.
QString withOneDigitLess(const QString& text, bool up) {
    QString shorter = text.chopped(1);
    if (shorter.endsWith(u'.'))
        shorter.chop(1);
    if (!up)
        return shorter;
    qsizetype i = shorter.size() - 1;
    for (; i >= 0; --i) {
        if (shorter[i] == u'.')
            continue;
        if (shorter[i] == u'-')
            break;
        if (shorter[i] != u'9') {
            shorter[i] = QChar(shorter[i].unicode() + 1);
            return shorter;
        }
        shorter[i] = u'0';
    }
    shorter.insert(i + 1, u'1');
    return shorter;
}

// What numberToText writes for a finite value: what std::to_chars writes in fixed notation
// (but "0" for -0), that is plain digits, a minus sign only below zero, a point only for a value
// that is not whole, no digit too many, and textToNumber reads it back to the very same value.
void checkWritten(double value) {
    const QString text = form::numberToText(value);
    char buffer[1100]; // 309 digits before the point at most, 1074 after it
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (written.ec != std::errc{})
        fail("std::to_chars could not write the value", value);
    const QString expected =
        value == 0.0 ? u"0"_qs : QString::fromLatin1(buffer, written.ptr - buffer);
    if (text != expected)
        fail(qPrintable(u"numberToText wrote \"%1\", std::to_chars \"%2\""_qs.arg(
                 text.left(400), expected.left(400))),
             value);

    qsizetype i = 0;
    const bool minus = text[0] == u'-';
    if (minus)
        ++i;
    const qsizetype wholeStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const qsizetype wholeDigits = i - wholeStart;
    qsizetype fractionDigits = 0;
    const bool point = i < text.size() && text[i] == u'.';
    if (point) {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++fractionDigits;
    }
    if (i != text.size())
        fail("numberToText wrote a character other than -, 0-9 and .", value);
    if (wholeDigits == 0)
        fail("numberToText wrote no digit before the point", value);
    if (wholeDigits > 1 && text[wholeStart] == u'0')
        fail("numberToText wrote a leading zero", value);
    if (minus != (value < 0.0))
        fail("numberToText wrote a minus sign on a value that is not below zero, or none on one "
             "that is",
             value);
    if (point != (std::floor(value) != value))
        fail("numberToText wrote a point on a whole number, or none on a fraction", value);
    if (point && (fractionDigits == 0 || text.back() == u'0'))
        fail("numberToText wrote a point without digits after it, or a trailing zero", value);

    const double readBack = form::textToNumber(text);
    if (!sameBits(readBack, value == 0.0 ? 0.0 : value))
        fail(qPrintable(u"textToNumber does not read back what numberToText wrote: \"%1\""_qs.arg(
                 text.left(400))),
             value);

    // The shortest: neither neighbour with one fractional digit less reads back to the value. Any
    // shorter decimal that did would put one of these two between it and the value, and the
    // values that read back to the same double lie in one interval.
    if (point) {
        for (const bool up : {false, true}) {
            const QString shorter = withOneDigitLess(text, up);
            if (form::textToNumber(shorter) == value)
                fail(qPrintable(u"numberToText wrote \"%1\" where \"%2\" reads back as well"_qs.arg(
                         text.left(400), shorter.left(400))),
                     value);
        }
    }
}

// textToNumber gives the number in the text to the bit, the largest finite value of its sign
// beyond the double range; textToNumberInRange gives the same value, and none beyond the range.
void checkRead(const QString& text) {
    const double value = form::textToNumber(text);
    const auto [expected, beyondRange] = valueInText(text);
    if (!sameBits(value, expected))
        fail(qPrintable(u"textToNumber gave %1, the number in the text is %2"_qs.arg(
                 QString::number(value, 'g', 17), QString::number(expected, 'g', 17))),
             text);

    const std::optional<double> inRange = form::textToNumberInRange(text);
    if (inRange.has_value() == beyondRange)
        fail(beyondRange ? "textToNumberInRange gave a value for a number beyond the double range"
                         : "textToNumberInRange gave no value for a number within the double range",
             text);
    if (inRange && !sameBits(*inRange, value))
        fail(qPrintable(u"textToNumberInRange gave %1, textToNumber %2"_qs.arg(
                 QString::number(*inRange, 'g', 17), QString::number(value, 'g', 17))),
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
    const char* bytes = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);

    checkRead(QString::fromLatin1(bytes, length));
    checkRead(QString::fromUtf8(bytes, length));
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    checkRead(QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())));

    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double value;
        std::memcpy(&value, data + at, sizeof value);
        checkBitPattern(value);
    }
    return 0;
}
