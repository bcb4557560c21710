/*
 * Checks the PNG encoder from four sides: its checksums against known values, its refusals, its
 * output read back by a separate decoder, and its size. MakePixels turns each ImageCase into a
 * repeatable pixel buffer, Write stores it in a scratch file, and the decoded file must match the
 * buffer exactly. The size test covers what the round trip can't show, since a file with no
 * compression at all would decode just as well.
 */
#include "app/desktop/PngWriter.h"

#include <gtest/gtest.h>

#include <string_view>

#include "PngDecode.h"
#include "support/ScratchDir.h"

namespace {

using app::PngWriter;

// Borrows the characters without copying them, so the view must not outlive its text; string
// literals live long enough. The size leaves out the terminating zero, which would change both
// checksums.
std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PngWriterTest, ChecksumsMatchTheirPublishedCheckValues) {
  EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(PngWriter::Crc32(Bytes("")), 0u);
  EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(PngWriter::Adler32(Bytes("")), 1u);
  // Long enough to pass the point where the running sums must be reduced.
  const std::vector<std::uint8_t> ones(100000, 0xFF);
  // The low half can be worked out by hand: 1 + 100000 * 255 = 25500001, and modulo 65521 that is
  // 12332, or 0x302C. The high half sums the running totals and would overflow 32 bits without
  // reduction on the way.
  EXPECT_EQ(PngWriter::Adler32(ones), 0x149A302Cu);
}

TEST(PngWriterTest, RefusesShapesItCannotEncode) {
  // Four bytes are enough for one pixel of three or four channels, so each refusal below comes
  // from the bad argument and not from a short buffer.
  const std::uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_TRUE(PngWriter::Encode(pixel, 0, 1, 3).empty());
  EXPECT_TRUE(PngWriter::Encode(pixel, 1, 1, 2).empty());
  EXPECT_TRUE(PngWriter::Encode(nullptr, 1, 1, 3).empty());
  std::string error;
  EXPECT_FALSE(PngWriter::Write("/nonexistent/dir/x.png", pixel, 1, 1, 3, &error));
  EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos) << error;
}

// Images that exercise every path of the encoder: flat areas (long matches,
// far-back distances), gradients (the filters), noise (literals), one pixel,
// and rows wider than the match window.
struct ImageCase {
  const char* name;
  int width;
  int height;
  int channels;
};

std::vector<std::uint8_t> MakePixels(const ImageCase& c) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width * c.height * c.channels));
  std::uint32_t noise = 12345;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      for (int k = 0; k < c.channels; ++k) {
        noise = noise * 1664525u + 1013904223u;
        std::uint8_t v = 0;
        // Integer division sets the bands. At width 97, columns 0 to 31 are flat, 32 to 63
        // gradient and 64 to 96 noise; at width 1 both limits are 0, so the single pixel is noise.
        if (x < c.width / 3) {
          v = static_cast<std::uint8_t>(k * 80 + 20);  // flat
        } else if (x < 2 * c.width / 3) {
          v = static_cast<std::uint8_t>(x + y * 3 + k * 7);  // gradient
        } else {
          v = static_cast<std::uint8_t>(noise >> 24);  // noise
        }
        pixels[static_cast<std::size_t>((y * c.width + x) * c.channels + k)] = v;
      }
    }
  }
  return pixels;
}

TEST(PngWriterTest, AnIndependentDecoderReadsBackEveryPixel) {
  if (!testsupport::HasPython3()) {
    GTEST_SKIP() << "python3 is needed to decode the PNG independently";
  }
  testsupport::ScratchDir dir;
  // The last case has rows of 12000 * 3 = 36000 bytes, more than deflate's 32768 byte window, so a
  // match can't reach back to the row above.
  const ImageCase cases[] = {
      {"one pixel", 1, 1, 3}, {"rgb", 97, 61, 3}, {"rgba", 64, 40, 4}, {"wider than the window", 12000, 3, 3}};
  for (const ImageCase& c : cases) {
    const std::vector<std::uint8_t> pixels = MakePixels(c);
    const auto path = dir.path() / "image.png";
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path.string(), pixels.data(), c.width, c.height, c.channels, &error)) << error;
    const auto decoded = testsupport::DecodePngWithPython(path, dir.path());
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
  // The raw frame is 640 * 360 * 3 = 691200 bytes, so the file must stay under 34560.
  EXPECT_LT(png.size(), pixels.size() / 20);
}

}  // namespace
