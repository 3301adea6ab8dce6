// The five pictures that both games show: a car for each car number and the chequered flag.
#pragma once

#include "picture.h"

namespace sprites {

inline constexpr int carWidth = 66, carHeight = 27, flagWidth = 50, flagHeight = 42;
inline constexpr int firstCarNumber = 1, lastCarNumber = 4;

// The side view of car 1 to 4, facing right, the direction of the race: red, green, blue and
// orange. Any other number gives a null picture.
const form::Picture& car(int carNumber);

// The chequered flag on its pole, flying to the right.
const form::Picture& flag();

} // namespace sprites
