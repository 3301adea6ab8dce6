// What a text box keeps of what the user types or pastes.
#pragma once

#include <string>
#include <string_view>

namespace form {

// Every character of the typed text (in UTF-16, as the faces' toolkits hold it) but those that a
// text cannot hold, U+0000 and a lone surrogate, and the format characters, which change how a
// text shows without being seen themselves: U+202E turns "1\u202e005" into "1500" on the screen,
// and U+200B makes "5\u200b00" look like "500". What the box then shows is what the program reads.
std::u16string keptOfTyped(std::u16string_view typed);

} // namespace form
