// Pictures as standard uncompressed 24-bit BMP files, the form in which window descriptions
// store them: a sprite written out is the file that a game's window description would hold. The
// run time itself keeps pictures as pixels only and needs no files.
#pragma once

#include "picture.h"

#include <string>

namespace sprites {

// The whole file: 14-byte file header, 40-byte information header, then the rows from the
// bottom up as blue, green, red bytes, each row padded with zeros to a multiple of 4 bytes.
// A null picture gives no bytes.
std::string bmpFile(const form::Picture& picture);

} // namespace sprites
