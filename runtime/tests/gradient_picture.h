// A picture whose every pixel differs, so that a swapped row, column or channel shows.
#pragma once

#include "picture.h"

#include <cstdint>

inline form::Picture gradientPicture(int width, int height) {
    form::Picture picture{width, height};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back({static_cast<std::uint8_t>(10 + 20 * x),
                                      static_cast<std::uint8_t>(200 - 30 * y),
                                      static_cast<std::uint8_t>(5 * x + 7 * y + 1)});
    return picture;
}
