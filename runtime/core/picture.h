// A picture as the run time keeps it: opaque pixels, row by row from the top.
#pragma once

#include "units.h"

#include <vector>

namespace form {

struct Picture {
    int width = 0, height = 0;
    std::vector<Color> pixels{}; // width * height, the top row first

    bool isNull() const { return pixels.empty(); }
    const Color& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

} // namespace form
