/*
 * Turns pictures typed as rows of characters into images. Static assertions check the rows when
 * compiling, and the painting code relies on that: it takes the width from the first row and looks
 * up each symbol without handling unknown ones. The cars are painted together from one drawing
 * with differing body colours, the flag from its own rows. Each result sits in a function-local
 * static built on first use, and callers get copies that share its pixels.
 */
#include "sprites.h"

#include <QRgb>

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

// The flag has no symbol of variable colour: it is drawn in black and white, with a black pole
// running down to the lower left.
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

constexpr char bodySymbol = 'B';

// A mistyped row would shift every pixel after it, so the drawings are checked when compiling.
template <std::size_t height>
constexpr bool isWellFormed(const std::array<std::string_view, height>& rows, int width,
                            std::string_view legend) {
    // An initialiser with too few rows leaves empty views at the end of the array; they have
    // length 0 and fail the width test, so a missing row is caught too.
    for (std::string_view row : rows) {
        if (row.size() != static_cast<std::size_t>(width))
            return false;
        // colourOf has no fallback for an unknown symbol, so one stray character, say a capital K,
        // must stop the build here.
        for (char symbol : row) {
            if (legend.find(symbol) == std::string_view::npos)
                return false;
        }
    }
    return true;
}

// The legend for the cars leaves out 'w' and the one for the flag leaves out 'B', 'g' and 'y', so
// a symbol that belongs only to the other picture is rejected as well. A new symbol has to be
// added both here and in colourOf.
static_assert(isWellFormed(carRows, carWidth, ".Bkgy"));
static_assert(isWellFormed(flagRows, flagWidth, ".kw"));

// In the order of the car numbers, the first car taking entry 0. The array has lastCarNumber
// entries, and one without an initialiser would be zero and paint its car black.
constexpr std::array<QRgb, lastCarNumber> bodyColours = {
    qRgb(0xFF, 0x00, 0x00), // 1 red
    qRgb(0x00, 0x80, 0x00), // 2 green
    qRgb(0x00, 0x80, 0xFF), // 3 blue
    qRgb(0xFF, 0x80, 0x40), // 4 orange
};

// The fixed colours come from qRgb, which sets alpha to 0xFF, as Format_RGB32 expects of its
// pixels.
QRgb colourOf(char symbol, QRgb bodyColour) {
    switch (symbol) {
    case '.':
        return qRgb(0xC0, 0xC0, 0xC0);
    case 'k':
        return qRgb(0x00, 0x00, 0x00);
    case 'g':
        return qRgb(0x80, 0x80, 0x80);
    case 'y':
        return qRgb(0xFF, 0xFF, 0x00);
    case 'w':
        return qRgb(0xFF, 0xFF, 0xFF);
    case bodySymbol:
        return bodyColour;
    }
    Q_UNREACHABLE(); // isWellFormed admits no other symbol
    return bodyColour;
}

// The default body colour of 0 is for drawings without 'B', such as the flag, where no pixel takes
// it.
template <std::size_t height>
QImage paint(const std::array<std::string_view, height>& rows, QRgb bodyColour = 0) {
    const int width = static_cast<int>(rows.front().size());
    QImage image(width, static_cast<int>(height), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 holds one 32-bit value a pixel, so a scan line can be written as an array
        // of QRgb. The start is asked for anew in each row because the image decides how far apart
        // its rows lie.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = colourOf(rows[y][x], bodyColour);
    }
    return image;
}

} // namespace

QImage car(int carNumber) {
    // Painted once; QImage shares its pixels with every copy handed out.
    static const std::array<QImage, lastCarNumber> cars = [] {
        std::array<QImage, lastCarNumber> painted;
        for (std::size_t i = 0; i < painted.size(); ++i)
            painted[i] = paint(carRows, bodyColours[i]);
        return painted;
    }();
    // The range is tested before the subtraction below becomes an index; a number outside it gives
    // a null image. The first call paints the cars even if its own number is out of range.
    if (carNumber < firstCarNumber || carNumber > lastCarNumber)
        return {};
    // With car numbers from 1 to 4, car 3 is entry 2, the blue one.
    return cars[static_cast<std::size_t>(carNumber - firstCarNumber)];
}

// Painted on the first call. A caller that draws on its copy detaches it, which leaves the stored
// picture as it was.
QImage flag() {
    static const QImage picture = paint(flagRows);
    return picture;
}

} // namespace sprites
