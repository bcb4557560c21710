// Writes screenshots as PNG files, with nothing but the standard library.
//
// The build links no compression library of its own, so the encoder carries
// its own: each row gets the PNG filter (none, sub, up or Paeth) whose bytes
// sum smallest as signed values, the usual cheap guess at what compresses
// best, and the filtered rows go through a one-block deflate with the fixed
// Huffman codes and a hash-chained LZ77 search. Game frames are large flat
// areas and repeated shapes, which this squeezes well without the cost of
// building per-image Huffman tables. Chunks carry their CRC-32 and the zlib
// stream its Adler-32, so any decoder reads the file.
#pragma once

#include <cstdint>
#include <span>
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

  // A zlib stream (deflate with fixed codes) of the bytes.
  static std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> bytes);
  static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
  static std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
};

}  // namespace app
