/*
 * Turns a sprite into an icon and encodes it as SVG or PNG text in memory, leaving the writing of
 * files to the caller. cutOut makes an RGBA copy whose outer background is transparent; svgOf can
 * write that copy directly, while enlarged and centredOn first bring it to a fixed square for
 * pngOf. pngOf filters the rows, packs them with zlibDeflated and wraps the parts in checksummed
 * chunks, so no compression library is needed. The functions share no state: each takes a picture
 * and returns a new value.
 */
#include "sprite_icon.h"

#include "sprites.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace sprites {

namespace {

// Compared exactly in cutOut, so a pixel of even a slightly different grey counts as part of the
// drawing.
constexpr form::Color spriteBackground{0xC0, 0xC0, 0xC0};

struct Point {
    int x, y;
};

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The table, worked out at compile time, holds the effect of eight single-bit steps for each byte
// value, so the loop below takes a whole byte at a time.
std::uint32_t crc32(std::string_view bytes) {
    static constexpr auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The length counts the data alone, but the checksum covers the type as well: an empty IEND chunk
// has length 0 and still a checksum over its four letters.
void appendChunk(std::string& png, std::string_view type, const std::string& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body += data;
    png += body;
    appendBigEndian(png, crc32(body));
}

// The bits of a deflate stream, packed from each byte's least significant bit on.
class DeflateBits {
public:
    explicit DeflateBits(std::string& out)
        : m_out(out) {}

    // The value must have no bits set above count, as they would run into the next field. At most
    // 7 bits stay waiting between calls: put(1, 1) and then put(1, 2) leave the bits 011 and write
    // nothing yet.
    void put(std::uint32_t value, int count) {
        m_waiting |= value << m_count;
        m_count += count;
        for (; m_count >= 8; m_count -= 8) {
            m_out += static_cast<char>(m_waiting & 0xFF);
            m_waiting >>= 8;
        }
    }
    // A Huffman code goes in from its most significant bit on.
    void putCode(std::uint32_t code, int length) {
        // put() sends the lowest bit first, so the code is mirrored: 0x30 in 8 bits, 00110000,
        // goes in as 00001100.
        std::uint32_t reversed = 0;
        for (int k = 0; k < length; ++k)
            reversed |= ((code >> k) & 1) << (length - 1 - k);
        put(reversed, length);
    }
    // Fills the last byte up with zero bits. It has to run before anything is appended to the
    // string directly, since the checksum after the block starts on a whole byte.
    void finish() {
        if (m_count > 0)
            m_out += static_cast<char>(m_waiting & 0xFF);
        m_waiting = 0;
        m_count = 0;
    }

private:
    std::string& m_out;
    std::uint32_t m_waiting = 0;
    int m_count = 0;
};

// A literal byte, the end of the block (256) or a length (257 to 285) in deflate's fixed code.
void putFixedSymbol(DeflateBits& bits, int symbol) {
    if (symbol < 144)
        bits.putCode(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.putCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.putCode(symbol - 256, 7);
    else
        bits.putCode(0xC0 + symbol - 280, 8);
}

// "Copy length bytes from distance bytes back", for a length of 3 to 258 and a distance of 1 to 4.
void putCopy(DeflateBits& bits, int length, int distance) {
    static constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> lengthExtraBits = {
        0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Finds the largest base that is not above the length; a length below 3 would run off the
    // front of the table. Length 100 stops at base 99, code 22, and is sent as symbol 279 with the
    // remainder 1 in 4 extra bits.
    int code = 28;
    while (lengthBase[code] > length)
        --code;
    putFixedSymbol(bits, 257 + code);
    bits.put(length - lengthBase[code], lengthExtraBits[code]);
    // Distances 1 to 4 have the codes 0 to 3, five bits each, without extra bits.
    bits.putCode(distance - 1, 5);
}

// A zlib stream of one block in deflate's fixed code, whose copies reach back one byte (a run of
// equal bytes: rows filtered as their difference from the row above are mostly zeros) or one
// pixel (a run of equal pixels); the icons are drawings of a few colours in large squares.
std::string zlibDeflated(const std::string& raw) {
    std::string out = "\x78\x01";
    DeflateBits bits(out);
    bits.put(1, 1); // the last block
    bits.put(1, 2); // in the fixed code
    constexpr std::size_t longestCopy = 258;
    std::size_t at = 0;
    while (at < raw.size()) {
        std::size_t length = 0;
        int distance = 0;
        for (const int back : {1, 4}) {
            if (at < std::size_t(back))
                continue;
            std::size_t same = 0;
            // The run may extend past the position it is copied from, because a decoder can reread
            // bytes that it has just written: ten zeros at the start become one literal and a copy
            // of 9 from distance 1.
            while (same < longestCopy && at + same < raw.size() &&
                   raw[at + same] == raw[at + same - back])
                ++same;
            if (same > length) {
                length = same;
                distance = back;
            }
        }
        // Deflate has no copy shorter than 3 bytes, so shorter matches go out as literals.
        if (length >= 3) {
            putCopy(bits, static_cast<int>(length), distance);
            at += length;
        } else {
            putFixedSymbol(bits, static_cast<unsigned char>(raw[at]));
            ++at;
        }
    }
    putFixedSymbol(bits, 256);
    bits.finish();
    // The Adler-32 checksum that ends a zlib stream is taken over the raw bytes, not the packed
    // ones. Reducing at every step keeps both sums below 65521, so they fit the two halves of 32
    // bits.
    std::uint32_t a = 1, b = 0;
    for (const char byte : raw) {
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

// The name must match exactly; any other gives null, which the caller has to check for.
const form::Picture* spriteNamed(std::string_view name) {
    if (name == "flag")
        return &flag();
    for (int number = firstCarNumber; number <= lastCarNumber; ++number) {
        if (name == "car" + std::to_string(number))
            return &car(number);
    }
    return nullptr;
}

// Clears the background by flooding inwards from the border, so that areas of the background
// colour enclosed by the drawing stay opaque. The flood spreads to the four direct neighbours
// only, not diagonally.
IconPixels cutOut(const form::Picture& sprite) {
    IconPixels image{sprite.width, sprite.height, {}};
    image.pixels.reserve(sprite.pixels.size());
    for (const form::Color& pixel : sprite.pixels)
        image.pixels.push_back({pixel.red, pixel.green, pixel.blue, 0xFF});
    std::vector<Point> pending;
    for (int x = 0; x < image.width; ++x)
        pending.insert(pending.end(), {{x, 0}, {x, image.height - 1}});
    for (int y = 0; y < image.height; ++y)
        pending.insert(pending.end(), {{0, y}, {image.width - 1, y}});
    while (!pending.empty()) {
        const Point point = pending.back();
        pending.pop_back();
        if (point.x < 0 || point.y < 0 || point.x >= image.width || point.y >= image.height)
            continue;
        Rgba& pixel = image.at(point.x, point.y);
        // Alpha 0 marks a pixel as already visited, which is what makes the flood end. The colour
        // is read from the sprite, which stays unchanged.
        if (pixel.alpha == 0 || sprite.at(point.x, point.y) != spriteBackground)
            continue;
        pixel = {};
        pending.insert(pending.end(), {{point.x + 1, point.y},
                                       {point.x - 1, point.y},
                                       {point.x, point.y + 1},
                                       {point.x, point.y - 1}});
    }
    return image;
}

IconPixels enlarged(const IconPixels& drawing, int factor) {
    IconPixels result{drawing.width * factor, drawing.height * factor, {}};
    result.pixels.resize(std::size_t(result.width) * result.height);
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.at(x, y) = drawing.at(x / factor, y / factor);
    return result;
}

// The drawing must not be larger than size on either side, or the writes would fall outside the
// icon. An odd remainder goes to the right and bottom: 185 pixels in 192 leave 3 on the left and 4
// on the right.
IconPixels centredOn(const IconPixels& drawing, int size) {
    IconPixels icon{size, size, std::vector<Rgba>(std::size_t(size) * size)};
    const int left = (size - drawing.width) / 2;
    const int top = (size - drawing.height) / 2;
    for (int y = 0; y < drawing.height; ++y)
        for (int x = 0; x < drawing.width; ++x)
            icon.at(left + x, top + y) = drawing.at(x, y);
    return icon;
}

// The longer side decides, and must not be 0: a drawing of 32 by 20 in 192 gives 6.
int wholeFactorFor(const IconPixels& drawing, int size) {
    return size / std::max(drawing.width, drawing.height);
}

std::string svgOf(const IconPixels& drawing) {
    // The view is a square around the drawing's centre: 32 by 20 gives side 32 and a top edge of
    // -6, leaving 6 empty units above and below.
    const int side = std::max(drawing.width, drawing.height);
    char line[200];
    std::snprintf(line, sizeof line,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%d\" "
                  "height=\"%d\" viewBox=\"%g %g %d %d\" shape-rendering=\"crispEdges\">\n",
                  side, side, (drawing.width - side) / 2.0, (drawing.height - side) / 2.0, side,
                  side);
    std::string svg = line;
    for (int y = 0; y < drawing.height; ++y) {
        for (int x = 0; x < drawing.width;) {
            const Rgba colour = drawing.at(x, y);
            // Equal neighbours in a row become one rectangle; transparent runs are skipped without
            // output.
            int end = x + 1;
            while (end < drawing.width && drawing.at(end, y) == colour)
                ++end;
            if (colour.alpha != 0) {
                std::snprintf(line, sizeof line,
                              "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" "
                              "fill=\"#%02x%02x%02x\"/>\n",
                              x, y, end - x, colour.red, colour.green, colour.blue);
                svg += line;
            }
            x = end;
        }
    }
    svg += "</svg>\n";
    return svg;
}

std::string pngOf(const IconPixels& image) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height));
    // The length is given explicitly because the string contains zero bytes, at the first of which
    // it would otherwise end.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, no interlacing
    appendChunk(png, "IHDR", header);
    std::string raw;
    raw.reserve(std::size_t(image.height) * (1 + 4 * std::size_t(image.width)));
    // Each row as its difference from the row above (PNG's filter "Up"; the first row's is
    // itself): a row that repeats the one above is all zeros.
    const Rgba none{};
    for (int y = 0; y < image.height; ++y) {
        raw += '\2';
        for (int x = 0; x < image.width; ++x) {
            const Rgba& pixel = image.at(x, y);
            const Rgba& above = y > 0 ? image.at(x, y - 1) : none;
            // The differences wrap modulo 256, as the decoder's additions do: 0x00 below 0xC0 is
            // stored as 0x40, and 0x40 + 0xC0 gives 0x00 again.
            raw += {static_cast<char>(pixel.red - above.red),
                    static_cast<char>(pixel.green - above.green),
                    static_cast<char>(pixel.blue - above.blue),
                    static_cast<char>(pixel.alpha - above.alpha)};
        }
    }
    appendChunk(png, "IDAT", zlibDeflated(raw));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace sprites
