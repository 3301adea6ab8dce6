// The fixed numbers of Ovalo's rules.
#pragma once

namespace ovalo {

// A step is the integer part of a random single in [0, 1) times this: 0 to 49 twips.
inline constexpr float stepFactor = 50.0f;
// A player whose car leads gains this many times the stake.
inline constexpr double payoutFactor = 3.0;
// The left edge of every car before a race, just short of the start line.
inline constexpr float startPosition = 240.0f;

} // namespace ovalo
