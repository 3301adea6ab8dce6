/*
 * Filters UTF-16 input in one pass, joining surrogate pairs into code points so that characters
 * above U+FFFF can be looked up in the same table of ranges as the others. What passes is copied
 * unchanged and in order.
 */
#include "typed_text.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace form {

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Unicode 15's general category Cf, the format characters.
constexpr std::array formatCharacters{
    CodePointRange{0x00AD, 0x00AD},   CodePointRange{0x0600, 0x0605},
    CodePointRange{0x061C, 0x061C},   CodePointRange{0x06DD, 0x06DD},
    CodePointRange{0x070F, 0x070F},   CodePointRange{0x0890, 0x0891},
    CodePointRange{0x08E2, 0x08E2},   CodePointRange{0x180E, 0x180E},
    CodePointRange{0x200B, 0x200F},   CodePointRange{0x202A, 0x202E},
    CodePointRange{0x2060, 0x2064},   CodePointRange{0x2066, 0x206F},
    CodePointRange{0xFEFF, 0xFEFF},   CodePointRange{0xFFF9, 0xFFFB},
    CodePointRange{0x110BD, 0x110BD}, CodePointRange{0x110CD, 0x110CD},
    CodePointRange{0x13430, 0x1343F}, CodePointRange{0x1BCA0, 0x1BCA3},
    CodePointRange{0x1D173, 0x1D17A}, CodePointRange{0xE0001, 0xE0001},
    CodePointRange{0xE0020, 0xE007F},
};

// The binary search needs the ranges sorted and without overlap. It finds the first range that
// starts after c, so only the one before can hold c: for U+200D that is 0x200B to 0x200F.
bool isFormatCharacter(char32_t c) {
    const auto after = std::upper_bound(
        formatCharacters.begin(), formatCharacters.end(), c,
        [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return after != formatCharacters.begin() && c <= std::prev(after)->last;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u16string keptOfTyped(std::u16string_view typed) {
    std::u16string kept;
    kept.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char16_t unit = typed[i];
        if (isHighSurrogate(unit) && i + 1 < typed.size() && isLowSurrogate(typed[i + 1])) {
            // Each half carries ten bits: 0xDB40 0xDC01 gives 0x10000 + 0xD0000 + 1 = U+E0001, a
            // format character, so both units are dropped.
            const char32_t c =
                0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{typed[i + 1]} - 0xDC00);
            if (!isFormatCharacter(c))
                kept.append(typed.substr(i, 2));
            // An unpaired high surrogate is dropped alone; the unit after it gets its own turn.
            ++i;
        } else if (unit != 0 && !isHighSurrogate(unit) && !isLowSurrogate(unit) &&
                   !isFormatCharacter(unit)) {
            kept += unit;
        }
    }
    return kept;
}

} // namespace form
