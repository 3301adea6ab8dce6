/*
 * Turns a sprite into icon files held in strings. cutOut gives the sprite an alpha channel and
 * clears the background around it; svgOf can write that drawing directly, while for a PNG it is
 * enlarged by a whole factor, centred on a square and passed to pngOf. The PNG is assembled
 * without a compression library: pngOf lays out the chunks, appendChunk adds lengths and
 * checksums, and zlibStored wraps the pixel bytes.
 */
#include "sprite_icon.h"

#include "sprites.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace sprites {

namespace {

constexpr form::Color spriteBackground{0xC0, 0xC0, 0xC0};

struct Point {
    int x, y;
};

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The CRC-32 that PNG asks for, taken a byte at a time: entry n of the table, built when
// compiling, holds the effect of eight single-bit steps on the byte n.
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

// The length counts the data alone, but the checksum covers the type and the data, so these two
// are joined first.
void appendChunk(std::string& png, std::string_view type, const std::string& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body += data;
    png += body;
    appendBigEndian(png, crc32(body));
}

// A zlib stream of stored blocks: no compression, which no icon of a few kilobytes needs.
std::string zlibStored(const std::string& raw) {
    std::string out = "\x78\x01";
    // A stored block gives its length in 16 bits, so 70000 bytes become blocks of 65535 and 4465.
    constexpr std::size_t blockSize = 65535;
    std::size_t at = 0;
    // Runs at least once, so that empty input still gets the final block a stream must end with.
    do {
        const std::size_t length = std::min(blockSize, raw.size() - at);
        const bool last = at + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes: the single byte 97 gives a = 98 and b = 98, written as
    // 00 62 00 62.
    std::uint32_t a = 1, b = 0;
    for (const char byte : raw) {
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

const form::Picture* spriteNamed(std::string_view name) {
    if (name == "flag")
        return &flag();
    for (int number = firstCarNumber; number <= lastCarNumber; ++number) {
        if (name == "car" + std::to_string(number))
            return &car(number);
    }
    return nullptr;
}

// Only background connected to the border is cleared, by a flood fill from the edge pixels. The
// same grey enclosed by the drawing, as in a car's windows, stays opaque.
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
        // Neighbours are pushed unchecked, so points outside the picture turn up here and must be
        // dropped before at() is called.
        if (point.x < 0 || point.y < 0 || point.x >= image.width || point.y >= image.height)
            continue;
        Rgba& pixel = image.at(point.x, point.y);
        // Alpha 0 marks a pixel as done; without this test neighbours would push each other for
        // ever. It also absorbs the corners, which are pushed twice.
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

// The drawing must fit into size, or the offsets turn negative. An odd remainder puts the extra
// pixel on the right or below: 192 less 165 leaves 13 on the left and 14 on the right.
IconPixels centredOn(const IconPixels& drawing, int size) {
    IconPixels icon{size, size, std::vector<Rgba>(std::size_t(size) * size)};
    const int left = (size - drawing.width) / 2;
    const int top = (size - drawing.height) / 2;
    for (int y = 0; y < drawing.height; ++y)
        for (int x = 0; x < drawing.width; ++x)
            icon.at(left + x, top + y) = drawing.at(x, y);
    return icon;
}

// Integer division rounds down: 192 for a longer side of 50 gives 3. The drawing must not be
// empty, and one larger than size gives 0.
int wholeFactorFor(const IconPixels& drawing, int size) {
    return size / std::max(drawing.width, drawing.height);
}

std::string svgOf(const IconPixels& drawing) {
    // The view is a square of the longer side, centred on the drawing: 60 by 30 pixels give it a
    // top edge of -15.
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
            int end = x + 1;
            // Equal neighbours in a row become one rectangle, which keeps the file short.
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
    // The length is given because the first zero would otherwise end the string after two bytes.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, no interlacing
    appendChunk(png, "IHDR", header);
    std::string raw;
    raw.reserve(std::size_t(image.height) * (1 + 4 * std::size_t(image.width)));
    for (int y = 0; y < image.height; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < image.width; ++x) {
            const Rgba& pixel = image.at(x, y);
            raw += {static_cast<char>(pixel.red), static_cast<char>(pixel.green),
                    static_cast<char>(pixel.blue), static_cast<char>(pixel.alpha)};
        }
    }
    appendChunk(png, "IDAT", zlibStored(raw));
    // With no data, the chunk is a length of 0, its type and the checksum of the type.
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace sprites
