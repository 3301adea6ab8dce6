/*
 * Draws the car and flag pictures from text tables built into the program. The tables are checked
 * when compiling, so a row of the wrong width or an unlisted character stops the build and the
 * painting code needs no error path. At run time paint() walks a table row by row and colourOf()
 * turns each character into a colour. car() and flag() do this on their first call, keep the
 * result in function-local statics and hand out references to it. Callers therefore share the same
 * pictures, which last until the statics are destroyed at program exit.
 */
#include "sprites.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace sprites {

namespace {

// One character a pixel, one string a row, top row first. Legend of both pictures:
//   '.' background C0C0C0, also seen through the windows    'B' body colour of the car
//   'k' black 000000                                        'g' grey 808080 (door seams, handles)
//   'y' yellow FFFF00 (rear lamp, headlamp)                 'w' white FFFFFF
//
// All four cars share this drawing; only the colour that 'B' stands for differs.
constexpr std::array<std::string_view, carHeight> carRows = {
    ".................BBBBBBBBBBBBBBBBBBBBBBB..........................",
    "................BBBBBBBBBBBBBBBBBBBBBBBBBB........................",
    "...............BB..........BB............BB.......................",
    "...............BB..........BB.............BB......................",
    "..............BB...........BB..............BB.....................",
    "..............BBk..........BBk.............BB.....................",
    ".............BBkk..........BBkk............kBB....................",
    ".............BBkkk.........BBkk...........kk.BB...................",
    "............BBkkkk.........BBkkk..........kk.BB...................",
    "............BBkkkkk........BBkkk.........kkkk.BB..................",
    "...........BBkkkkkk........BBkkkk.......kkkkkkkBBBB...............",
    "..yBBBBBBBBgBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBBgBBBB..............",
    ".yyBBBBBBBBgBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBBgBBBBBBB...........",
    ".yyBBBBBBBBgBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBBgBBBBBBBBBB........",
    "yyyBBBBBBBBgBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBBgBBBBBBBBBBBB......",
    "BBBBBBBBBBBggBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBggBBBBBBBBBBBBBBB...",
    "BBBBBBBBBBBBgBgggBBBBBBBBBBgBgggBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBByy.",
    "BBBBBBBBBBBBgBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBByy.",
    "BBBBBBBBBBBBgBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBByy.",
    "BBBBBBBBBBBBggBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBgBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBBB",
    ".BBBBBBBBBBBBgBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBBB",
    "..BBBBBBBBBBBgBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBgBBBBBBBBBBBBBBBBBBB.",
    "........kkkkkkkkk..................................kkkkkkkkk......",
    "........kkkkkkkkk..................................kkkkkkkkk......",
    ".........kkkkkkk....................................kkkkkkk.......",
    "..........kkkkk......................................kkkkk........",
};

// The last ten rows hold nothing but the pole. Every 'w' needs a 'k' or another 'w' on all four
// sides, because the sprite tests reject a white pixel that touches the background or the
// picture's edge. The tests also fix the number of pixels of each colour, so a redrawn flag needs
// new counts there.
constexpr std::array<std::string_view, flagHeight> flagRows = {
    "................kkkkkkk...........................",
    "...............kkkkkkwwkk.........................",
    "..............kkkkkkwwwwwkk.......................",
    "..............kkkkkkwwwwwkkkkk....................",
    "..............kkwkkkwwwwwkkkkkkk..................",
    ".............kkkwwwkkwwwwkkkkkkkkk................",
    ".............kkwwwwkkkkwkkkkkkwwkkkkk.............",
    "............kkkwwwwkkkkkwkkkkwwwwwkkkkk...........",
    "............kkkwwwwkkkkkwwwkkwwwwwkkkkkkk.........",
    "............kkkkkkkkkkkkwwwwkwwwwwkkkkkwwkk.......",
    "...........kkkkkkkkwwkkkwwwwwkkwwwkkkkkwwwwkk.....",
    "...........kkkkkkkkwwwwkwwwwkkkkkkkkkkwwwwwwkkkk..",
    "...........kkkkkkkkwwwwwkwwwkkkkkwwwwkwwwwwkkkkkkk",
    "..........kkkwwwwkwwwwwkkkkkkkkkkwwwwwkkkkwkkkkkkk",
    "..........kkkwwwwwkkwwwkkkkkwkkkkwwwwwkkkkkwwkkkkk",
    ".........kkkwwwwwwkkkkwkkkkkwwwwkwwwwwkkkkkwwwwkkk",
    ".........kkkwwwwwkkkkkkkkkkkwwwwwkkwkkkkkkwwwwwkkk",
    ".........kkkkkkwkkkkkkwwwkkwwwwwkkkkkwwwwkwwwwwkk.",
    "........kkkkkkkkwwkkkwwwwwkwwwwwkkkkkwwwwwkwwwwk..",
    "........kkkkkkkwwwwwkwwwwwkkkkwkkkkkkwwwwwkkkwk...",
    "........kkkkkkkwwwwwkwwwwwkkkkkwwwwkkwwwwwkkkk....",
    ".......kkk.....kkkwkkkkwkkkkkkkwwwwwkkkwwwkkkk....",
    ".......kk.........kkkkkkwwwkkkwwwwwwkkkkkkkkk.....",
    "......kkk...........kkkkwwwwkkwwwwwkkkkkkwwkk.....",
    "......kkk.............kkwwwwkkkkkwkkkkkkwwwk......",
    "......kk................kwwwkkkkkkwwwkkwwwwk......",
    ".....kkk.................kkkkkkkkwwwwwkkwwk.......",
    ".....kkk...................kkkkkwwwwwwkkkkk.......",
    ".....kk.....................kkkkwwwwwkkkkkk.......",
    "....kkk.......................kkkkkkkkkkk.........",
    "....kk.........................kkkkkkkkkk.........",
    "...kkk..........................kkkkkkkkk.........",
    "...kkk............................................",
    "...kk.............................................",
    "..kkk.............................................",
    "..kkk.............................................",
    "..kk..............................................",
    ".kkk..............................................",
    ".kk...............................................",
    "kkk...............................................",
    "kkk...............................................",
    "kk................................................",
};

// A mistyped row would shift every pixel after it, so the drawings are checked when compiling.
template <std::size_t height>
constexpr bool isWellFormed(const std::array<std::string_view, height>& rows, int width,
                            std::string_view legend) {
    for (std::string_view row : rows) {
        // This also catches a forgotten row: an array element without an initialiser is an empty
        // view, and its size 0 differs from the width of 66 or 50.
        if (row.size() != static_cast<std::size_t>(width))
            return false;
        for (char symbol : row) {
            // Without this test an unlisted character would go unnoticed, as colourOf() paints
            // whatever it does not recognise in the body colour.
            if (legend.find(symbol) == std::string_view::npos)
                return false;
        }
    }
    return true;
}

// The car's legend leaves out 'w', so a stray flag character in a car row fails the build.
static_assert(isWellFormed(carRows, carWidth, ".Bkgy"));
// The flag's legend has no 'B', which is why flag() can call paint() without a body colour.
static_assert(isWellFormed(flagRows, flagWidth, ".kw"));

// The element at index i belongs to car i + 1, so the order matters. The array's length is
// lastCarNumber, which equals the number of cars only because firstCarNumber is 1.
constexpr std::array<form::Color, lastCarNumber> bodyColours = {{
    {0xFF, 0x00, 0x00}, // 1 red
    {0x00, 0x80, 0x00}, // 2 green
    {0x00, 0x80, 0xFF}, // 3 blue
    {0xFF, 0x80, 0x40}, // 4 orange
}};

// Maps one table character to its colour. Only 'B' depends on the second argument; the other
// characters look the same in every car.
form::Color colourOf(char symbol, form::Color bodyColour) {
    switch (symbol) {
    case '.':
        return {0xC0, 0xC0, 0xC0};
    case 'k':
        return {0x00, 0x00, 0x00};
    case 'g':
        return {0x80, 0x80, 0x80};
    case 'y':
        return {0xFF, 0xFF, 0x00};
    case 'w':
        return {0xFF, 0xFF, 0xFF};
    }
    return bodyColour; // isWellFormed admits no other symbol than the body's
}

// Turns a checked table into a picture. Pixels are appended left to right and top to bottom, so
// pixel (x, y) ends up at index y * width + x: the car's topmost yellow pixel, at (2, 11), is
// element 11 * 66 + 2 = 728.
template <std::size_t height>
form::Picture paint(const std::array<std::string_view, height>& rows, form::Color bodyColour = {}) {
    // The first row's length can stand for all of them because the static_asserts have proved the
    // rows equally long.
    form::Picture picture{static_cast<int>(rows.front().size()), static_cast<int>(height)};
    // One allocation of the final size, 66 * 27 = 1782 pixels for a car, instead of repeated
    // growth.
    picture.pixels.reserve(rows.front().size() * height);
    for (std::string_view row : rows) {
        for (char symbol : row)
            picture.pixels.push_back(colourOf(symbol, bodyColour));
    }
    return picture;
}

} // namespace

const form::Picture& car(int carNumber) {
    // All four cars are painted together on the first call, whatever number it asks for. The
    // language makes the initialisation of a local static run once even if several threads arrive
    // at the same time.
    static const std::array<form::Picture, lastCarNumber> cars = [] {
        std::array<form::Picture, lastCarNumber> painted;
        for (std::size_t i = 0; i < painted.size(); ++i)
            painted[i] = paint(carRows, bodyColours[i]);
        return painted;
    }();
    // The function returns a reference, so the null picture also has to be an object that outlives
    // the call.
    static const form::Picture none;
    // This has to come before the subtraction below: car number 0 would give -1, which becomes a
    // huge index once converted to std::size_t.
    if (carNumber < firstCarNumber || carNumber > lastCarNumber)
        return none;
    return cars[static_cast<std::size_t>(carNumber - firstCarNumber)];
}

const form::Picture& flag() {
    static const form::Picture picture = paint(flagRows);
    return picture;
}

} // namespace sprites
