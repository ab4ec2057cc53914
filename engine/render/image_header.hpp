#pragma once
#include <string>

namespace engine {

// Reads the pixel size from a PNG or JPEG header without decoding the image.
// False for other formats and for truncated or damaged headers.
bool readImageHeaderSize(const std::string& file, int& w, int& h);

}  // namespace engine
