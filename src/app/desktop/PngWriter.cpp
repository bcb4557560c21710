/*
 * Turns a packed block of pixels into PNG bytes in memory, then writes them to disk in one go.
 * Write calls Encode, which has Describe check the shape and fill in libpng's image structure; an
 * empty vector carries a failure back. The file is opened only after encoding has succeeded, so a
 * refused image leaves an existing file untouched.
 */
#include "app/desktop/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

namespace app {

namespace {

// A libpng image description of the pixels, or false for a shape it does not take.
bool Describe(const std::uint8_t* pixels, int width, int height, int channels, png_image& image) {
  if (pixels == nullptr || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
    return false;
  }
  // The row stride is a signed int in libpng's API.
  if (static_cast<long long>(width) * channels > std::numeric_limits<int>::max() / 2) {
    return false;
  }
  // libpng requires the structure to be zeroed, with its version set, before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  return true;
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const std::uint8_t* pixels, int width, int height, int channels) {
  png_image image;
  if (!Describe(pixels, width, height, channels, image)) {
    return {};
  }
  // Cannot overflow, as Describe has bounded the product. A positive stride means the top row
  // comes first; 1920 RGBA pixels give 7680.
  const int stride = width * channels;
  // First the size, then the bytes: libpng's two-call form of writing to memory.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr)) {
    png_image_free(&image);
    return {};
  }
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, nullptr)) {
    png_image_free(&image);
    return {};
  }
  // The second call sets size to the bytes actually written, so the vector is cut to match.
  bytes.resize(size);
  return bytes;
}

bool PngWriter::Write(const std::string& path, const std::uint8_t* pixels, int width, int height, int channels,
                      std::string* error) {
  const std::vector<std::uint8_t> bytes = Encode(pixels, width, height, channels);
  if (bytes.empty()) {
    if (error != nullptr) {
      *error = "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " image with " +
               std::to_string(channels) + " channels as PNG";
    }
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error != nullptr) {
      *error = "cannot write '" + path + "': " + std::strerror(errno);
    }
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check, because a full disk may show only when buffered bytes are flushed.
  out.close();
  if (!out) {
    if (error != nullptr) {
      *error = "writing '" + path + "' failed";
    }
    return false;
  }
  return true;
}

}  // namespace app
