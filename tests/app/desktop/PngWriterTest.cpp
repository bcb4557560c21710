/*
 * Encodes generated images and checks the result from both ends: shapes that must be refused, a
 * lossless trip through a decoder, and a limit on size. The round trip goes through a file in a
 * scratch directory, so it covers writing as well as encoding, while the size check looks at the
 * bytes in memory.
 */
#include "app/desktop/PngWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PngDecode.h"
#include "support/ScratchDir.h"

namespace {

using app::PngWriter;

TEST(PngWriterTest, RefusesShapesItCannotEncode) {
  const std::uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_TRUE(PngWriter::Encode(pixel, 0, 1, 3).empty());
  EXPECT_TRUE(PngWriter::Encode(pixel, 1, 1, 2).empty());
  EXPECT_TRUE(PngWriter::Encode(nullptr, 1, 1, 3).empty());
  std::string error;
  // The four bytes of pixel are enough for a 1x1 image of three channels, so the missing directory
  // alone makes this call fail.
  EXPECT_FALSE(PngWriter::Write("/nonexistent/dir/x.png", pixel, 1, 1, 3, &error));
  EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos) << error;
}

// Images of every kind a frame holds: flat areas, gradients, noise, one
// pixel, and rows wider than deflate's match window.
struct ImageCase {
  const char* name;
  int width;
  int height;
  int channels;
};

std::vector<std::uint8_t> MakePixels(const ImageCase& c) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width * c.height * c.channels));
  // A fixed seed gives the same image on every run, so a failure can be repeated.
  std::uint32_t noise = 12345;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      for (int k = 0; k < c.channels; ++k) {
        noise = noise * 1664525u + 1013904223u;
        std::uint8_t v = 0;
        // At width 97 columns 0 to 31 are flat, 32 to 63 gradient and 64 to 96 noise. At width 1
        // both limits are 0, so the single pixel is noise.
        if (x < c.width / 3) {
          v = static_cast<std::uint8_t>(k * 80 + 20);  // flat
        } else if (x < 2 * c.width / 3) {
          v = static_cast<std::uint8_t>(x + y * 3 + k * 7);  // gradient
        } else {
          // The top byte is used because the low bits of such a generator repeat after short
          // periods.
          v = static_cast<std::uint8_t>(noise >> 24);  // noise
        }
        pixels[static_cast<std::size_t>((y * c.width + x) * c.channels + k)] = v;
      }
    }
  }
  return pixels;
}

TEST(PngWriterTest, ADecoderReadsBackEveryPixel) {
  testsupport::ScratchDir dir;
  // The last case has rows of 12000 * 3 = 36000 bytes, more than the 32768 deflate can look back.
  const ImageCase cases[] = {
      {"one pixel", 1, 1, 3}, {"rgb", 97, 61, 3}, {"rgba", 64, 40, 4}, {"wider than the window", 12000, 3, 3}};
  for (const ImageCase& c : cases) {
    const std::vector<std::uint8_t> pixels = MakePixels(c);
    const auto path = dir.path() / "image.png";
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path.string(), pixels.data(), c.width, c.height, c.channels, &error)) << error;
    const auto decoded = testsupport::DecodePng(path);
    ASSERT_TRUE(decoded.has_value()) << c.name;
    EXPECT_EQ(decoded->width, c.width) << c.name;
    EXPECT_EQ(decoded->height, c.height) << c.name;
    EXPECT_EQ(decoded->channels, c.channels) << c.name;
    EXPECT_TRUE(decoded->pixels == pixels) << c.name;
  }
}

TEST(PngWriterTest, FlatFramesCompressFarBelowTheirRawSize) {
  const int w = 640;
  const int h = 360;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 3));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool sky = y < h / 2;
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * w + x) * 3)];
      p[0] = sky ? 80 : 150;
      p[1] = sky ? 120 : 110;
      p[2] = sky ? 190 : 70;
    }
  }
  const std::vector<std::uint8_t> png = PngWriter::Encode(pixels.data(), w, h, 3);
  // The raw frame is 640 * 360 * 3 = 691200 bytes, so the PNG must stay under 34560.
  EXPECT_LT(png.size(), pixels.size() / 20);
}

}  // namespace
