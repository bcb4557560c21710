// Reads a PNG back for the tests through python3's zlib, an implementation
// independent of the encoder under test: the script checks every chunk's
// CRC, inflates the image data, undoes the row filters and writes the raw
// pixels. Tests skip when python3 is not on the machine.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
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

// The shell returns 0 only if python3 starts and can import zlib; its output is discarded to keep
// the test log readable.
inline bool HasPython3() { return std::system("python3 -c 'import zlib' >/dev/null 2>&1") == 0; }

// Writes the script and its result into scratch, which must already exist, and overwrites those of
// an earlier call. The script takes only 8-bit RGB or RGBA; any other format, a bad signature or a
// bad CRC ends it with an error, which comes back as nullopt.
inline std::optional<DecodedPng> DecodePngWithPython(const std::filesystem::path& png,
                                                     const std::filesystem::path& scratch) {
  const std::filesystem::path script = scratch / "decode_png.py";
  const std::filesystem::path raw = scratch / "decoded.raw";
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before python3 reads it.
  std::ofstream(script) << R"PY(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'signature'
pos, idat, w, h, ch = 8, b'', 0, 0, 0
while pos < len(data):
    n, = struct.unpack('>I', data[pos:pos+4]); kind = data[pos+4:pos+8]; body = data[pos+8:pos+8+n]
    crc, = struct.unpack('>I', data[pos+8+n:pos+12+n])
    assert zlib.crc32(kind + body) & 0xffffffff == crc, 'crc of ' + kind.decode()
    if kind == b'IHDR':
        w, h, depth, ctype = struct.unpack('>IIBB', body[:10]); ch = {2: 3, 6: 4}[ctype]; assert depth == 8
    elif kind == b'IDAT': idat += body
    pos += 12 + n
raw = zlib.decompress(idat); stride = w * ch; out = bytearray(); prev = bytearray(stride)
for y in range(h):
    f = raw[y*(stride+1)]; row = bytearray(raw[y*(stride+1)+1:(y+1)*(stride+1)])
    for i in range(stride):
        a = row[i-ch] if i >= ch else 0; b = prev[i]; c = prev[i-ch] if i >= ch else 0
        if f == 1: row[i] = (row[i] + a) & 255
        elif f == 2: row[i] = (row[i] + b) & 255
        elif f == 3: row[i] = (row[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p-a), abs(p-b), abs(p-c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
    out += row; prev = row
open(sys.argv[2], 'wb').write(struct.pack('<III', w, h, ch) + bytes(out))
)PY";
  // The quotes keep paths with spaces as single arguments.
  const std::string command = "python3 '" + script.string() + "' '" + png.string() + "' '" + raw.string() + "'";
  if (std::system(command.c_str()) != 0) {
    return std::nullopt;
  }
  std::ifstream in(raw, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The script writes a 12-byte header of three numbers, so anything shorter cannot be read.
  if (bytes.size() < 12) {
    return std::nullopt;
  }
  DecodedPng image;
  // Little-endian, matching '<III' in the script: a width of 256 arrives as bytes 0, 1, 0, 0 and
  // gives 1 << 8 = 256.
  const auto u32 = [&](std::size_t at) {
    return static_cast<int>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24));
  };
  image.width = u32(0);
  image.height = u32(4);
  image.channels = u32(8);
  image.pixels.assign(bytes.begin() + 12, bytes.end());
  return image;
}

}  // namespace testsupport
