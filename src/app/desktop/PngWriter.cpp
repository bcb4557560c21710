/*
 * Turns 8-bit RGB or RGBA pixels into a PNG and saves it, using its own deflate compressor. Write
 * calls Encode, which filters each row, hands all filtered rows to ZlibCompress and wraps the
 * result in chunks with their checksums. The compressor finds repeats through hash chains and
 * emits literals and matches into a BitWriter, which holds back unfinished bytes until it is
 * flushed. Encode signals unusable arguments with an empty vector, which Write turns into an error
 * message.
 */
#include "app/desktop/PngWriter.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace app {

namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
// Must stay a power of two, because positions are wrapped with & (kWindow - 1).
constexpr int kWindow = 32768;
constexpr int kHashBits = 15;
// Caps how many earlier positions are tried at each step. A higher value can shrink the output but
// costs time; the stream stays valid either way.
constexpr int kMaxChain = 48;

// Deflate's length codes: each entry is the shortest length of its code, and the matching
// kLengthExtra entry says how many bits follow to pick the exact length. The distance tables below
// work the same way.
constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistBase{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                  33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits go out least significant first; Huffman codes are defined most significant first, so they are reversed.
class BitWriter {
 public:
  // Keeps a reference to out, so nothing else may append to it between the first bit and Flush.
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // value must have no bits set at or above count, or they would spill into the next field. At
  // most 7 bits stay pending between calls, so the 64-bit buffer has ample room.
  void Bits(std::uint32_t value, int count) {
    buffer_ |= static_cast<std::uint64_t>(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  // For example, the 7-bit code 0000001 is reversed to 1000000 (64) before it goes out.
  void Code(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) {
      reversed |= ((code >> i) & 1u) << (length - 1 - i);
    }
    Bits(reversed, length);
  }
  // Pads the last byte with zero bits; without this call up to 7 bits of the stream would be lost.
  void Flush() {
    if (filled_ > 0) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
    }
    buffer_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t buffer_ = 0;
  int filled_ = 0;
};

// Writes one symbol with deflate's fixed Huffman codes: 0 to 255 are bytes, 256 ends the block and
// higher ones are length codes. Byte 65 becomes 0x71 in 8 bits, while byte 144 becomes 0x190 in 9.
void Literal(BitWriter& bits, int symbol) {
  if (symbol < 144) {
    bits.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    bits.Code(0x190 + (symbol - 144), 9);
  } else if (symbol < 280) {
    bits.Code(symbol - 256, 7);
  } else {
    bits.Code(0xC0 + (symbol - 280), 8);
  }
}

// Needs length 3 to 258 and distance 1 to 32768; smaller values would run the searches below index
// 0. Length 20 with distance 100 gives symbol 269 plus 2 extra bits holding 1 (20 - 19), then
// distance code 13 plus 5 extra bits holding 3 (100 - 97).
void Match(BitWriter& bits, int length, int distance) {
  // Searching from the top gives length 258 its own code, which has no extra bits.
  int li = static_cast<int>(kLengthBase.size()) - 1;
  while (kLengthBase[static_cast<std::size_t>(li)] > length) {
    --li;
  }
  Literal(bits, 257 + li);
  bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(li)]),
            kLengthExtra[static_cast<std::size_t>(li)]);
  int di = static_cast<int>(kDistBase.size()) - 1;
  while (kDistBase[static_cast<std::size_t>(di)] > distance) {
    --di;
  }
  bits.Code(static_cast<std::uint32_t>(di), 5);
  bits.Bits(static_cast<std::uint32_t>(distance - kDistBase[static_cast<std::size_t>(di)]),
            kDistExtra[static_cast<std::size_t>(di)]);
}

// Reads three bytes, so the caller must have that many left. The product wraps at 32 bits and its
// top 15 index the head table. Collisions are harmless because the compressor compares the real
// bytes.
std::uint32_t Hash3(const std::uint8_t* p) {
  const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16);
  return (v * 2654435761u) >> (32 - kHashBits);
}

// Most significant byte first, as both PNG and the zlib trailer require.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// The length field counts the data alone, while the checksum covers the type and the data, hence
// the + 4. data must not point into out, which may reallocate while growing.
void Chunk(std::vector<std::uint8_t>& out, const char type[4], std::span<const std::uint8_t> data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, PngWriter::Crc32(std::span<const std::uint8_t>(out.data() + typeAt, data.size() + 4)));
}

// Picks whichever of left, above and upper left is nearest to a + b - c. With 10, 20 and 12 the
// estimate is 18, so 20 wins. Ties must go to a, then b, then c, because a decoder repeats the
// same choice.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) {
    return a;
  }
  return pb <= pc ? b : c;
}

}  // namespace

// The value is inverted on entry and again on exit, so an earlier result can be passed as crc to
// continue over more bytes. The table is built once, on the first call.
std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) {
        c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      }
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (const std::uint8_t b : bytes) {
    crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  }
  return ~crc;
}

// Sums the bytes in a and the running values of a in b, reducing both only once per run. Empty
// input gives 1; the single byte 97 gives 0x00620062.
std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // 5552 bytes is the most that can be summed before the 32-bit sums could overflow.
    const std::size_t end = std::min(bytes.size(), i + 5552);
    for (; i < end; ++i) {
      a += bytes[i];
      b += a;
    }
    a %= kMod;
    b %= kMod;
  }
  return (b << 16) | a;
}

// Greedy compression into one block: at each position the longest match found is taken, otherwise
// a literal. Empty input still gives a complete stream with just the end marker.
std::vector<std::uint8_t> PngWriter::ZlibCompress(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  out.reserve(bytes.size() / 4 + 64);
  out.push_back(0x78);  // deflate, 32K window
  out.push_back(0x01);  // no dictionary, fastest level; (0x78 << 8 | 0x01) % 31 == 0
  BitWriter bits(out);
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // fixed Huffman codes
  const int n = static_cast<int>(bytes.size());
  const std::uint8_t* data = bytes.data();
  // head holds the newest position for each hash and prev links each position to the one before it
  // with the same hash; -1 means none. prev is a ring, so old links are overwritten as pos
  // advances.
  std::vector<int> head(static_cast<std::size_t>(1) << kHashBits, -1);
  std::vector<int> prev(static_cast<std::size_t>(kWindow), -1);
  const auto insert = [&](int pos) {
    // The last two positions have fewer than three bytes left to hash and are not recorded.
    if (pos + kMinMatch <= n) {
      const std::uint32_t h = Hash3(data + pos);
      prev[static_cast<std::size_t>(pos & (kWindow - 1))] = head[h];
      head[h] = pos;
    }
  };
  int pos = 0;
  while (pos < n) {
    int bestLength = 0;
    int bestDistance = 0;
    if (pos + kMinMatch <= n) {
      int candidate = head[Hash3(data + pos)];
      const int maxLength = std::min(kMaxMatch, n - pos);
      for (int chain = 0; chain < kMaxChain && candidate >= 0 && pos - candidate <= kWindow - 1; ++chain) {
        // A candidate can beat the best only if it also agrees at offset bestLength, so this one
        // test skips most comparisons. The index stays in range because a match of maxLength has
        // already left the loop.
        if (data[candidate + bestLength] == data[pos + bestLength]) {
          int length = 0;
          // The match may run past pos into the bytes it is producing, which deflate allows. Six
          // equal bytes become one literal and a match of length 5 at distance 1.
          while (length < maxLength && data[candidate + length] == data[pos + length]) {
            ++length;
          }
          // Strictly longer, so on a tie the nearer candidate stays, whose distance never needs
          // more bits.
          if (length > bestLength) {
            bestLength = length;
            bestDistance = pos - candidate;
            if (length == maxLength) {
              break;
            }
          }
        }
        const int next = prev[static_cast<std::size_t>(candidate & (kWindow - 1))];
        if (next >= candidate) {
          break;  // the slot was reused by a newer position: the chain is over
        }
        candidate = next;
      }
    }
    if (bestLength >= kMinMatch) {
      Match(bits, bestLength, bestDistance);
      // Every position inside the match is recorded too, so later matches can start in its middle.
      for (int i = 0; i < bestLength; ++i) {
        insert(pos + i);
      }
      pos += bestLength;
    } else {
      Literal(bits, data[pos]);
      insert(pos);
      ++pos;
    }
  }
  Literal(bits, 256);
  bits.Flush();
  // The checksum is of the uncompressed input and must come after Flush, on a byte boundary.
  PutU32(out, Adler32(bytes));
  return out;
}

// Expects rows from top to bottom with no padding between them.
std::vector<std::uint8_t> PngWriter::Encode(const std::uint8_t* pixels, int width, int height, int channels) {
  if (pixels == nullptr || width <= 0 || height <= 0 || (channels != 3 && channels != 4) || width > 1 << 15 ||
      height > 1 << 15) {
    return {};
  }
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  std::vector<std::uint8_t> filtered;
  filtered.reserve((stride + 1) * static_cast<std::size_t>(height));
  std::vector<std::uint8_t> candidate(stride);
  std::vector<std::uint8_t> best(stride);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + stride * static_cast<std::size_t>(y);
    // Prediction uses the original row above, not its filtered form, because a decoder has already
    // restored that row.
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    long bestCost = -1;
    int bestFilter = 0;
    for (int filter = 0; filter < 5; ++filter) {
      if (filter == 3) {
        continue;  // average rarely wins on flat art
      }
      long cost = 0;
      for (std::size_t i = 0; i < stride; ++i) {
        // The left neighbour is the same channel one pixel back; neighbours outside the image
        // count as 0.
        const int a = i >= static_cast<std::size_t>(channels) ? row[i - static_cast<std::size_t>(channels)] : 0;
        const int b = up != nullptr ? up[i] : 0;
        const int c = up != nullptr && i >= static_cast<std::size_t>(channels)
                          ? up[i - static_cast<std::size_t>(channels)]
                          : 0;
        int predicted = 0;
        if (filter == 1) {
          predicted = a;
        } else if (filter == 2) {
          predicted = b;
        } else if (filter == 4) {
          predicted = Paeth(a, b, c);
        }
        // The difference wraps modulo 256, which decoding undoes: 5 predicted as 250 is stored as
        // 11.
        const auto value = static_cast<std::uint8_t>(row[i] - predicted);
        candidate[i] = value;
        // Reads the byte as signed, so 255 costs 1, not 255. The filter with the smallest sum
        // wins, as small differences tend to compress better.
        cost += std::abs(static_cast<int>(static_cast<std::int8_t>(value)));
      }
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestFilter = filter;
        // The swap keeps the winning row without copying; the next filter overwrites the loser.
        best.swap(candidate);
      }
    }
    // Each row starts with its filter number, which the decoder needs to undo it.
    filtered.push_back(static_cast<std::uint8_t>(bestFilter));
    filtered.insert(filtered.end(), best.begin(), best.end());
  }

  std::vector<std::uint8_t> out;
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.insert(out.end(), kSignature, kSignature + 8);
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header.push_back(8);                                           // bits per channel
  header.push_back(static_cast<std::uint8_t>(channels == 4 ? 6 : 2));  // RGBA or RGB
  header.push_back(0);                                           // deflate
  header.push_back(0);                                           // adaptive filters
  header.push_back(0);                                           // not interlaced
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", ZlibCompress(filtered));
  Chunk(out, "IEND", {});
  return out;
}

bool PngWriter::Write(const std::string& path, const std::uint8_t* pixels, int width, int height, int channels,
                      std::string* error) {
  // Encoding comes before the file is opened, so bad arguments never truncate an existing file.
  const std::vector<std::uint8_t> bytes = Encode(pixels, width, height, channels);
  if (bytes.empty()) {
    if (error != nullptr) {
      *error = "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " image with " +
               std::to_string(channels) + " channels as PNG";
    }
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    if (error != nullptr) {
      *error = "cannot write '" + path + "': " + std::strerror(errno);
    }
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check flushes buffered bytes, so a failure that shows only then, such as a
  // full disk, is still reported.
  file.close();
  if (!file) {
    if (error != nullptr) {
      *error = "writing '" + path + "' failed";
    }
    return false;
  }
  return true;
}

}  // namespace app
