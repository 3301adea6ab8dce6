// The number operations: reading and writing numbers as text, the integer part and single rounding.
#include "numbers.h"
#include "run_time_error.h"
#include "tests/exact_text.h"
#include "tests/written_number.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <bit>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using Kind = form::RunTimeError::Kind;

// The tests write their texts as Qt's strings; the conversions read and write UTF-8.
double textToNumber(const QString& text) {
    return form::textToNumber(text.toStdString());
}
std::optional<double> textToNumberInRange(const QString& text) {
    return form::textToNumberInRange(text.toStdString());
}
QString numberToText(double value) {
    return QString::fromStdString(form::numberToText(value));
}

QString kindName(Kind kind) {
    switch (kind) {
    case Kind::Overflow:
        return u"overflow"_qs;
    case Kind::InvalidOperation:
        return u"invalid operation"_qs;
    }
    return u"unknown kind"_qs;
}

// The kind of run-time error that the call raises, or "no error" when it returns normally.
template <typename Call> QString errorOf(Call&& call) {
    try {
        call();
    } catch (const form::RunTimeError& error) {
        return kindName(error.kind());
    }
    return u"no error"_qs;
}

// Puts back the C library's and Qt's default locale when a test has changed them.
class LocaleGuard final {
public:
    LocaleGuard() = default;
    ~LocaleGuard() {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
    }
    Q_DISABLE_COPY_MOVE(LocaleGuard)
};

} // namespace

class TestNumbers final : public QObject {
    Q_OBJECT

private slots:
    // A text gives the value of the plain decimal number at its start, and 0 where it has none;
    // the reading that tells a number beyond the double range gives the same value.
    void textGivesTheValueOfItsLeadingDecimalNumber_data();
    void textGivesTheValueOfItsLeadingDecimalNumber();

    // Minus zero reads as zero and writes as "0", never as a negative number.
    void minusZeroIsZero_data();
    void minusZeroIsZero();

    // A number beyond the double range reads as the largest finite value of its sign, and the
    // reading that tells it gives no value.
    void aNumberBeyondTheDoubleRangeReadsAsTheLargestFiniteValue_data();
    void aNumberBeyondTheDoubleRangeReadsAsTheLargestFiniteValue();

    // A pasted run of a hundred thousand digits still gives a finite number, and is told beyond
    // the range.
    void aHugePasteOfDigitsReadsAsAFiniteNumber();

    // Neither reading nor writing follows the desktop's or the C library's locale.
    void numbersIgnoreTheLocale_data();
    void numbersIgnoreTheLocale();

    // Whole numbers are written as plain digits, minus first; fractions as short plain decimals.
    void numberIsWrittenAsPlainDecimal_data();
    void numberIsWrittenAsPlainDecimal();

    // Infinity and NaN cannot be written: they raise the run-time error of their kind.
    void aValueThatIsNotFiniteCannotBeWritten_data();
    void aValueThatIsNotFiniteCannotBeWritten();

    // Writing a number and reading it back gives the same double for a whole number, and for a
    // fraction a double that is written the same, within its fifteenth digit, for awkward values.
    void writtenNumbersReadBackToAValueWrittenTheSame_data();
    void writtenNumbersReadBackToAValueWrittenTheSame();

    // Doubles of every exponent and fraction are written as plain decimals, a fraction with 15
    // significant digits at most, that read back to a value written the same.
    void randomDoublesAreWrittenPlainAndReadBackToAValueWrittenTheSame();

    // The writer gives, to the character, what the standard library's std::to_chars writes: every
    // digit of a whole number, a fraction rounded to 15 significant digits without zeros at its
    // end; and the reader takes that back, at the awkward places of the double range and at random
    // ones.
    void numbersAreWrittenAsTheStandardLibraryWritesThem_data();
    void numbersAreWrittenAsTheStandardLibraryWritesThem();

    // A text exactly halfway between two neighbouring doubles, and one a digit beyond halfway,
    // reads as std::from_chars reads it: a tie to the even last bit, the rest to the nearer, up to
    // the largest double and down to 0.
    void textsHalfwayBetweenTwoDoublesReadAsTheStandardLibraryReadsThem();

    // The integer part is the greatest whole number not above the value, also for negatives.
    void integerPartIsTheGreatestWholeNumberNotAbove_data();
    void integerPartIsTheGreatestWholeNumberNotAbove();

    // Rounding to single keeps every value in the single range, the largest included.
    void roundToSingleRoundsToTheNearestSingle_data();
    void roundToSingleRoundsToTheNearestSingle();

    // A value outside the single range, or not a number, raises the run-time error of its kind.
    void roundToSingleRaisesOnValuesNoSingleHolds_data();
    void roundToSingleRaisesOnValuesNoSingleHolds();
};

void TestNumbers::textGivesTheValueOfItsLeadingDecimalNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("only blanks") << "   " << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("leading blanks") << "  42" << 42.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("minus sign") << "-500" << -500.0;
    QTest::newRow("blanks before the sign") << "  -12" << -12.0;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("trailing blank and digits") << "12 34" << 12.0;
    QTest::newRow("fraction") << "3.25" << 3.25;
    QTest::newRow("no digit before the point") << ".5" << 0.5;
    QTest::newRow("no digit after the point") << "5." << 5.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("second point ends the number") << "1.2.3" << 1.2;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("sign and point") << "-." << 0.0;
    QTest::newRow("two signs") << "+-5" << 0.0;
    QTest::newRow("blank after the sign") << "- 5" << 0.0;
    QTest::newRow("no exponent") << "1e5" << 1.0;
    QTest::newRow("no upper-case exponent") << "2E3" << 2.0;
    QTest::newRow("inf is no number") << "inf" << 0.0;
    QTest::newRow("infinity is no number") << "-Infinity" << 0.0;
    QTest::newRow("nan is no number") << "nan" << 0.0;
    QTest::newRow("no hexadecimal") << "0x10" << 0.0;
    QTest::newRow("decimal comma ends the number") << "1,5" << 1.0;
    QTest::newRow("umlauts") << u"äöü"_qs << 0.0;
    QTest::newRow("digits after an umlaut") << u"Ü12"_qs << 0.0;
    QTest::newRow("arabic-indic digits") << u"\u0664\u0662"_qs << 0.0;
    QTest::newRow("devanagari digits") << u"\u0967\u0968"_qs << 0.0;
    QTest::newRow("fullwidth digits") << u"\uff14\uff12"_qs << 0.0;
    QTest::newRow("superscript two") << u"\u00b2"_qs << 0.0;
    QTest::newRow("number before other digits") << u"3\u0664"_qs << 3.0;
    QTest::newRow("below the smallest double") << "0." + QString(400, u'0') + "1" << 0.0;
    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("the largest double") << numberToText(largest) << largest;
    QTest::newRow("the largest double and a half") << numberToText(largest) + ".5" << largest;
    QTest::newRow("the lowest double") << numberToText(-largest) << -largest;
}

void TestNumbers::textGivesTheValueOfItsLeadingDecimalNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);

    QCOMPARE(exact(textToNumber(text)), exact(expected));
    const std::optional<double> inRange = textToNumberInRange(text);
    QVERIFY(inRange.has_value());
    QCOMPARE(exact(*inRange), exact(expected));
}

void TestNumbers::minusZeroIsZero_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("-0") << "-0";
    QTest::newRow("-0.0") << "-0.0";
    QTest::newRow("-.0") << "-.0";
    QTest::newRow("-0000") << "-0000";
}

void TestNumbers::minusZeroIsZero() {
    QFETCH(QString, text);

    const double value = textToNumber(text);
    QVERIFY(value == 0.0);
    QVERIFY(!(value < 0.0));
    QCOMPARE(numberToText(value), u"0"_qs);
    QCOMPARE(numberToText(-0.0), u"0"_qs);
    QCOMPARE(exact(form::integerPart(value) + 1.0), exact(1.0));
}

void TestNumbers::aNumberBeyondTheDoubleRangeReadsAsTheLargestFiniteValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("400 digits") << QString(400, u'9') << largest;
    QTest::newRow("400 digits, negative") << "-" + QString(400, u'9') << -largest;
    QTest::newRow("ten to the 309th") << "1" + QString(309, u'0') << largest;
    QTest::newRow("with a fraction") << QString(310, u'7') + ".25" << largest;
    QTest::newRow("after leading zeros") << QString(50, u'0') + QString(320, u'1') << largest;
}

void TestNumbers::aNumberBeyondTheDoubleRangeReadsAsTheLargestFiniteValue() {
    QFETCH(QString, text);
    QFETCH(double, expected);

    const double value = textToNumber(text);
    QVERIFY(std::isfinite(value));
    QCOMPARE(exact(value), exact(expected));
    QVERIFY(!textToNumberInRange(text).has_value());
}

void TestNumbers::aHugePasteOfDigitsReadsAsAFiniteNumber() {
    QString paste;
    for (int i = 0; i < 100'000; ++i)
        paste += QChar(u'0' + (i * 7 + 3) % 10);

    const double value = textToNumber(paste);
    QVERIFY(std::isfinite(value));
    QCOMPARE(exact(value), exact(std::numeric_limits<double>::max()));
    QVERIFY(!textToNumberInRange(paste).has_value());
    // The digits repeat 3074185296, so "0." before them is that over ten nines, rounded once.
    QCOMPARE(exact(textToNumber("0." + paste)), exact(3074185296.0 / 9999999999.0));
}

void TestNumbers::numbersIgnoreTheLocale_data() {
    QTest::addColumn<bool>("setCLibraryLocale");

    QTest::newRow("Qt's default locale German") << false;
    QTest::newRow("and the C library's locale German") << true;
}

void TestNumbers::numbersIgnoreTheLocale() {
    QFETCH(bool, setCLibraryLocale);
    const LocaleGuard guard;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (setCLibraryLocale) {
        const char* german = nullptr;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro"}) {
            if (std::setlocale(LC_ALL, name)) {
                german = name;
                break;
            }
        }
        if (!german)
            QSKIP("No German locale is installed for the C library.");
    }

    QCOMPARE(exact(textToNumber(u"1,5"_qs)), exact(1.0));
    QCOMPARE(exact(textToNumber(u"3.25"_qs)), exact(3.25));
    QCOMPARE(exact(textToNumber(u"1.000"_qs)), exact(1.0));
    QCOMPARE(numberToText(0.5), u"0.5"_qs);
    QCOMPARE(numberToText(-1234567.0), u"-1234567"_qs);
    QCOMPARE(numberToText(1234.5), u"1234.5"_qs);
}

void TestNumbers::numberIsWrittenAsPlainDecimal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("whole") << 1300.0 << "1300";
    QTest::newRow("negative whole") << -500.0 << "-500";
    QTest::newRow("three times a whole number") << 3.0 * 250.0 << "750";
    QTest::newRow("a tenth") << 0.1 << "0.1";
    QTest::newRow("a negative half") << -0.5 << "-0.5";
    QTest::newRow("a quarter") << 0.25 << "0.25";
    QTest::newRow("fraction") << 123456.789 << "123456.789";
    QTest::newRow("a tenth plus two tenths") << 0.1 + 0.2 << "0.3";
    QTest::newRow("a thousand less a tenth and two tenths") << 1000.0 - 0.1 - 0.2 << "999.7";
    QTest::newRow("a third") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("two thirds") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("fifteen significant digits") << 123456789.123456789 << "123456789.123457";
    QTest::newRow("a fraction just below one") << std::nextafter(1.0, 0.0) << "1";
    QTest::newRow("a fraction of sixteen whole digits") << 0x1p51 + 0.5 << "2251799813685250";
    QTest::newRow("a small fraction") << 1.0 / 3e10 << "0.0000000000333333333333333";
    QTest::newRow("small") << 1e-7 << "0.0000001";
    QTest::newRow("two to the 53rd") << 9007199254740992.0 << "9007199254740992";
    QTest::newRow("two to the 53rd plus two") << 9007199254740994.0 << "9007199254740994";
    QTest::newRow("ten to the 21st") << 1e21 << "1000000000000000000000";
    QTest::newRow("minus ten to the 22nd") << -1e22 << "-10000000000000000000000";
}

void TestNumbers::numberIsWrittenAsPlainDecimal() {
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(numberToText(value), expected);
}

void TestNumbers::aValueThatIsNotFiniteCannotBeWritten_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << Kind::Overflow;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << Kind::Overflow;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << Kind::InvalidOperation;
}

void TestNumbers::aValueThatIsNotFiniteCannotBeWritten() {
    QFETCH(double, value);
    QFETCH(Kind, kind);

    QCOMPARE(errorOf([value] { numberToText(value); }), kindName(kind));
}

void TestNumbers::writtenNumbersReadBackToAValueWrittenTheSame_data() {
    QTest::addColumn<double>("value");

    QTest::newRow("largest") << std::numeric_limits<double>::max();
    QTest::newRow("negative largest") << -std::numeric_limits<double>::max();
    QTest::newRow("smallest normal") << DBL_MIN;
    QTest::newRow("smallest denormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("negative smallest denormal") << -std::numeric_limits<double>::denorm_min();
    QTest::newRow("a tenth plus two tenths") << 0.1 + 0.2;
    QTest::newRow("a third") << 1.0 / 3.0;
    QTest::newRow("two thirds, negative") << -2.0 / 3.0;
    QTest::newRow("minus ten to the 300th") << -1e300;
    QTest::newRow("fraction") << 123456.789;
    QTest::newRow("two to the 64th") << 18446744073709551616.0;
    QTest::newRow("just below one") << std::nextafter(1.0, 0.0);
    QTest::newRow("just above one") << std::nextafter(1.0, 2.0);
    QTest::newRow("largest single") << static_cast<double>(std::numeric_limits<float>::max());
    QTest::newRow("a single's tenth") << static_cast<double>(0.1f);
}

// What every written number must do when read back: the same double for a whole number; for a
// fraction one within half a unit of its fifteenth significant digit, written the same again.
void verifyReadBack(double value, const QString& text) {
    const double readBack = textToNumber(text);
    const QString said = exact(value) + u" was written as "_qs + text.left(400);
    if (std::trunc(value) == value) {
        QVERIFY2(std::bit_cast<std::uint64_t>(readBack) ==
                     std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value),
                 qPrintable(said + u" and read back as "_qs + exact(readBack)));
        return;
    }
    // Half a unit of the fifteenth digit, and what reading the decimal back may round besides.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 14);
    const double allowed =
        unit / 2 + std::fabs(readBack) * DBL_EPSILON + std::numeric_limits<double>::denorm_min();
    QVERIFY2(std::fabs(readBack - value) <= allowed,
             qPrintable(said + u" and read back as "_qs + exact(readBack)));
    QVERIFY2(numberToText(readBack) == text,
             qPrintable(said + u", read back and written as "_qs + numberToText(readBack)));
}

void TestNumbers::writtenNumbersReadBackToAValueWrittenTheSame() {
    QFETCH(double, value);

    verifyReadBack(value, numberToText(value));
}

void TestNumbers::randomDoublesAreWrittenPlainAndReadBackToAValueWrittenTheSame() {
    const QRegularExpression plain(u"^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"_qs);
    std::mt19937_64 bits(20240611);
    int checked = 0;
    while (checked < 20'000) {
        const double value = std::bit_cast<double>(static_cast<std::uint64_t>(bits()));
        if (!std::isfinite(value) || value == 0.0)
            continue;
        ++checked;
        const QString text = numberToText(value);
        QVERIFY2(plain.match(text).hasMatch(),
                 qPrintable(exact(value) + u" was written as "_qs + text));
        if (std::trunc(value) != value) {
            // The digits between the first and the last that are not 0.
            QString digits = text;
            digits.remove(u'-').remove(u'.');
            const auto first = digits.indexOf(QRegularExpression(u"[1-9]"_qs));
            const auto last = digits.lastIndexOf(QRegularExpression(u"[1-9]"_qs));
            QVERIFY2(last - first + 1 <= 15,
                     qPrintable(exact(value) + u" was written as "_qs + text));
        }
        verifyReadBack(value, text);
    }
}

void TestNumbers::numbersAreWrittenAsTheStandardLibraryWritesThem_data() {
    QTest::addColumn<QList<double>>("values");
    constexpr double infinity = std::numeric_limits<double>::infinity();

    QList<double> powersOfTwo;
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        powersOfTwo << power << std::nextafter(power, 0.0) << std::nextafter(power, infinity);
    }
    QTest::newRow("powers of two and their neighbours") << powersOfTwo;

    QList<double> powersOfTen;
    for (int exponent = -323; exponent <= 308; ++exponent) {
        const std::string text = "1e" + std::to_string(exponent);
        double power = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), power);
        powersOfTen << power << std::nextafter(power, 0.0) << std::nextafter(power, infinity);
    }
    QTest::newRow("powers of ten and their neighbours") << powersOfTen;

    // Above 2^53 not every whole number is a double; the last digits are the double's own.
    QList<double> wholeNumbers;
    for (const double middle : {0x1p53, 0x1p54, 0x1p64, 1e22, 1e23}) {
        double below = middle;
        double above = middle;
        for (int i = 0; i < 1000; ++i) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, infinity);
            wholeNumbers << below << above;
        }
    }
    QTest::newRow("whole numbers around 2^53, 2^64, 1e22 and 1e23") << wholeNumbers;

    // Between 2^50 and 2^51 a double has sixteen whole digits and a fraction of quarters: its
    // text keeps fifteen of them, rounded to tens, ties to the even digit.
    QList<double> halfway;
    for (double value = 0x1p50; halfway.size() < 10'000; value = std::nextafter(value, infinity))
        halfway << value << std::nextafter(0x1p51, 0.0) - (value - 0x1p50);
    QTest::newRow("fractions of sixteen whole digits") << halfway;

    // Near 1 a fraction of more than fifteen nines or zeros is written as the whole number.
    QList<double> nearOne;
    for (double below = 1.0, above = 1.0; nearOne.size() < 2'000;) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, infinity);
        nearOne << below << above;
    }
    QTest::newRow("fractions next to one") << nearOne;

    QList<double> cents;
    for (int cent = 1; cent <= 100'000; ++cent)
        cents << cent / 100.0;
    QTest::newRow("amounts in cents") << cents;

    QList<double> random;
    std::mt19937_64 bits(20261222);
    while (random.size() < 300'000) {
        const double value = std::bit_cast<double>(static_cast<std::uint64_t>(bits()));
        if (std::isfinite(value))
            random << value;
    }
    QTest::newRow("random bit patterns") << random;
}

void TestNumbers::numbersAreWrittenAsTheStandardLibraryWritesThem() {
    QFETCH(QList<double>, values);

    for (const double magnitude : values) {
        for (const double value : {magnitude, -magnitude}) {
            const QString expected = QString::fromStdString(form::tests::writtenNumber(value));
            const QString text = numberToText(value);
            if (text != expected)
                QFAIL(qPrintable(exact(value) + u" was written as "_qs + text.left(400) +
                                 u", std::to_chars writes "_qs + expected.left(400)));
            verifyReadBack(value, text);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void TestNumbers::textsHalfwayBetweenTwoDoublesReadAsTheStandardLibraryReadsThem() {
    // Halfway between two doubles takes one bit more than a double holds.
    if (LDBL_MANT_DIG <= DBL_MANT_DIG)
        QSKIP("long double holds no more bits than double here");
    constexpr double infinity = std::numeric_limits<double>::infinity();
    QList<double> values{0.0, std::numeric_limits<double>::max()};
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        values << power << std::nextafter(power, 0.0);
    }
    std::mt19937_64 bits(20261223);
    while (values.size() < 10'000) {
        const double value = std::abs(std::bit_cast<double>(static_cast<std::uint64_t>(bits())));
        if (std::isfinite(value))
            values << value;
    }

    for (const double value : values) {
        const long double above = value == std::numeric_limits<double>::max()
                                      ? 0x1p1024L
                                      : std::nextafter(value, infinity);
        const long double halfway = (value + above) / 2;
        char buffer[1400]; // 309 digits before the point at most, 1075 after it
        const int length = std::snprintf(buffer, sizeof buffer, "%.1075Lf", halfway);
        std::string exactly(buffer, length);
        exactly.erase(exactly.find_last_not_of('0') + 1);
        for (const std::string& text : {exactly, exactly + "1"}) {
            double expected = 0.0;
            const auto read = std::from_chars(text.data(), text.data() + text.size(), expected,
                                              std::chars_format::fixed);
            const bool beyondRange = read.ec == std::errc::result_out_of_range && halfway > 1;
            if (read.ec == std::errc::result_out_of_range)
                expected = beyondRange ? std::numeric_limits<double>::max() : 0.0;

            const QString number = QString::fromLatin1(text);
            const double value = textToNumber(number);
            if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(expected))
                QFAIL(qPrintable(number.left(400) + u" was read as "_qs + exact(value) +
                                 u", std::from_chars reads "_qs + exact(expected)));
            QCOMPARE(textToNumberInRange(number).has_value(), !beyondRange);
        }
    }
}

void TestNumbers::integerPartIsTheGreatestWholeNumberNotAbove_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("whole") << 7.0 << 7.0;
    QTest::newRow("negative whole") << -2.0 << -2.0;
    QTest::newRow("a half") << 0.5 << 0.0;
    QTest::newRow("one and a half") << 1.5 << 1.0;
    QTest::newRow("two and a half") << 2.5 << 2.0;
    QTest::newRow("just below one") << std::nextafter(1.0, 0.0) << 0.0;
    QTest::newRow("minus a half") << -0.5 << -1.0;
    QTest::newRow("minus one and a half") << -1.5 << -2.0;
    QTest::newRow("minus a tiny bit") << -1e-300 << -1.0;
    QTest::newRow("large") << 1e300 << 1e300;
}

void TestNumbers::integerPartIsTheGreatestWholeNumberNotAbove() {
    QFETCH(double, value);
    QFETCH(double, expected);

    QCOMPARE(exact(form::integerPart(value)), exact(expected));
}

void TestNumbers::roundToSingleRoundsToTheNearestSingle_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("expected");

    const float largest = std::numeric_limits<float>::max();
    QTest::newRow("whole") << 1300.0 << 1300.0f;
    QTest::newRow("a tenth") << 0.1 << 0.1f;
    QTest::newRow("a third") << 1.0 / 3.0 << 1.0f / 3.0f;
    QTest::newRow("half an ulp above 2^24 rounds to even") << 16777217.0 << 16777216.0f;
    QTest::newRow("above half an ulp rounds up") << 16777217.5 << 16777218.0f;
    QTest::newRow("largest single") << static_cast<double>(largest) << largest;
    QTest::newRow("negative largest single") << -static_cast<double>(largest) << -largest;
    QTest::newRow("just above the largest, rounds to it") << 3.4028235e38 << largest;
    QTest::newRow("below the smallest single") << 1e-50 << 0.0f;
}

void TestNumbers::roundToSingleRoundsToTheNearestSingle() {
    QFETCH(double, value);
    QFETCH(float, expected);

    QCOMPARE(exact(form::roundToSingle(value)), exact(expected));
}

void TestNumbers::roundToSingleRaisesOnValuesNoSingleHolds_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("1e39") << 1e39 << Kind::Overflow;
    QTest::newRow("-1e39") << -1e39 << Kind::Overflow;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << Kind::Overflow;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << Kind::Overflow;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << Kind::InvalidOperation;
}

void TestNumbers::roundToSingleRaisesOnValuesNoSingleHolds() {
    QFETCH(double, value);
    QFETCH(Kind, kind);

    QCOMPARE(errorOf([value] { form::roundToSingle(value); }), kindName(kind));
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
