// Pictures of one colour, for controls and files whose every pixel is known.
#pragma once

#include "picture.h"

#include <cstddef>

inline form::Picture solidPicture(int width, int height, form::Color colour) {
    return {width, height, std::vector<form::Color>(std::size_t(width) * height, colour)};
}
