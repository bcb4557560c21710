// Writes screenshots as PNG files through libpng's simplified API: the
// encoding, compression and checksums are the maintained library's, this
// class only checks the shape it is given and reports failures in words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class PngWriter {
 public:
  // 8-bit pixels, rows top to bottom, tightly packed: 3 channels (RGB) or 4 (RGBA).
  // Returns the file's bytes; empty when the size or channel count is not one it takes.
  static std::vector<std::uint8_t> Encode(const std::uint8_t* pixels, int width, int height, int channels);
  // Encodes and writes; false with the reason on failure.
  static bool Write(const std::string& path, const std::uint8_t* pixels, int width, int height, int channels,
                    std::string* error);
};

}  // namespace app
