/*
 * Builds a BMP file in memory by appending its fields and pixels strictly in file order, so the
 * order of the calls is the file layout. The sizes are worked out first, because the headers state
 * them before any pixel is written.
 */
#include "bmp_file.h"

#include <cstdint>

namespace sprites {

namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
// 54 bytes; this holds only while no palette or other data comes between the headers and the
// pixels.
constexpr std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize;
constexpr std::uint16_t planes = 1;
constexpr std::uint16_t bitsPerPixel = 24;
constexpr std::uint32_t noCompression = 0;
constexpr std::int32_t horizontalPixelsPerMetre = 3790;
constexpr std::int32_t verticalPixelsPerMetre = 3800;
constexpr std::uint32_t bytesPerPixel = bitsPerPixel / 8;

// Byte by byte, so that the layout does not depend on the host's byte order or struct padding.
void appendUint16(std::string& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

// Low byte first: 54 is written as 36 00 00 00 in hexadecimal.
void appendUint32(std::string& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void appendInt32(std::string& bytes, std::int32_t value) {
    appendUint32(bytes, static_cast<std::uint32_t>(value));
}

} // namespace

std::string bmpFile(const form::Picture& image) {
    if (image.isNull())
        return {};
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    const std::uint32_t rowBytes = width * bytesPerPixel;
    // Rounds up to a multiple of 4: a width of 50 gives 150 bytes of pixels and a stride of 152, a
    // width of 4 gives 12 for both.
    const std::uint32_t rowStride = (rowBytes + 3) / 4 * 4;
    const std::uint32_t imageSize = rowStride * height;
    const std::uint32_t fileSize = pixelOffset + imageSize;

    std::string bytes;
    bytes.reserve(fileSize);

    bytes.append("BM", 2);
    appendUint32(bytes, fileSize);
    appendUint16(bytes, 0); // reserved
    appendUint16(bytes, 0); // reserved
    appendUint32(bytes, pixelOffset);

    appendUint32(bytes, infoHeaderSize);
    appendInt32(bytes, image.width);
    appendInt32(bytes, image.height); // positive: the rows run from the bottom up
    appendUint16(bytes, planes);
    appendUint16(bytes, bitsPerPixel);
    appendUint32(bytes, noCompression);
    appendUint32(bytes, imageSize);
    appendInt32(bytes, horizontalPixelsPerMetre);
    appendInt32(bytes, verticalPixelsPerMetre);
    appendUint32(bytes, 0); // palette colours
    appendUint32(bytes, 0); // important colours

    // The height above is written as positive, so readers take the first row in the file as the
    // lowest; counting down from the last row keeps the picture upright.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const form::Color& pixel = image.at(x, y);
            bytes.push_back(static_cast<char>(pixel.blue));
            bytes.push_back(static_cast<char>(pixel.green));
            bytes.push_back(static_cast<char>(pixel.red));
        }
        bytes.append(rowStride - rowBytes, '\0');
    }
    return bytes;
}

} // namespace sprites
