// Icons drawn from a sprite, as plain pixels with transparency: the sprite with the grey around
// its drawing cut away, enlarged pixel by pixel, centred on a square, or as a scalable SVG of one
// rectangle for each run of a colour. The desktop's icon generator and the site's both draw
// with these.
#pragma once

#include "picture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sprites {

struct Rgba {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Rgba&) const = default;
};

struct IconPixels {
    int width = 0, height = 0;
    std::vector<Rgba> pixels{}; // width * height, the top row first

    Rgba& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// The sprite that a game names for its icon (add_game's ICON): "car1" to "car4" or "flag"; null
// for any other name.
const form::Picture* spriteNamed(std::string_view name);

// The sprite with its outer background transparent: every background pixel that a path of
// background pixels (left, right, up, down) joins to the border. Background that the drawing
// encloses stays opaque: it is the glass of the car's windows.
IconPixels cutOut(const form::Picture& sprite);

// Each pixel as a block of factor × factor pixels.
IconPixels enlarged(const IconPixels& drawing, int factor);

// The drawing centred on a transparent square of size × size pixels, which holds it.
IconPixels centredOn(const IconPixels& drawing, int size);

// The largest whole factor by which the drawing fits a square of the size; 0 where none does.
int wholeFactorFor(const IconPixels& drawing, int size);

// One rectangle for each run of pixels of the same colour in a row, transparent pixels none, in
// a square view box that centres the drawing; crisp edges at any size.
std::string svgOf(const IconPixels& drawing);

// The drawing as a PNG file, 8-bit RGBA, compressed.
std::string pngOf(const IconPixels& image);

} // namespace sprites
