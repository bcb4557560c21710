// Reads a PNG back for the tests through libpng's reader, which checks every
// chunk's CRC and the zlib stream while it inflates and unfilters the rows;
// the result is the raw pixels in the file's own channel count.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace testsupport {

// Pixels are rows from top to bottom without padding or filter bytes, width * height * channels
// bytes in all. Channels is 3 for RGB or 4 for RGBA.
struct DecodedPng {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<std::uint8_t> pixels;
};

inline std::optional<DecodedPng> DecodePng(const std::filesystem::path& png) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, png.c_str())) {
    return std::nullopt;
  }
  DecodedPng decoded;
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  decoded.channels = hasAlpha ? 4 : 3;
  image.format = hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  decoded.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return decoded;
}

}  // namespace testsupport
