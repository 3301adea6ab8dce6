// The number operations of the run time: exact, locale-independent and free of infinities.
#pragma once

#include <string>
#include <string_view>

#include <optional>

namespace form {

// Leading blanks, an optional sign, digits with an optional decimal point; reading stops at the
// first other character. No number gives 0; a number beyond the double range gives the largest
// finite value of its sign.
double textToNumber(std::string_view text);

// The same reading, for a caller that must not take the largest double for a number beyond it:
// such a number gives no value.
std::optional<double> textToNumberInRange(std::string_view text);

// Whole numbers as plain digits, every one of them; fractions as a plain decimal rounded to 15
// significant digits, without zeros at the end, which textToNumber reads back to a value that is
// written the same. A value that is not finite raises the run-time error.
std::string numberToText(double value);

// The greatest whole number not above the value.
double integerPart(double value);

// Rounds an intermediate result to single precision; a value outside the single range, or not a
// number, raises the run-time error.
float roundToSingle(double value);

} // namespace form
