/*
 * Turns a double or a decimal text into a count of millionths, and multiplies whole numbers by
 * that count without floating point. The constructor rounds and saturates, while Parse reads digit
 * by digit and refuses what it cannot hold exactly. Scale works on magnitudes, with the sign set
 * aside until the end, and splits the rate into whole and fractional parts so the products fit in
 * 64 bits.
 */
#include "game/util/ScaleRate.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

// Half the 64-bit range leaves room for Parse to add the fraction to the whole part, and for the
// sign to be flipped, without overflow.
constexpr std::int64_t kMaxMillionths = std::numeric_limits<std::int64_t>::max() / 2;

}  // namespace

ScaleRate::ScaleRate(double rate) {
  if (std::isnan(rate)) {
    millionths_ = 0;
    return;
  }
  const double scaled = std::round(rate * static_cast<double>(kPerUnit));
  // Infinities and huge rates must be caught before the cast, which is undefined for a double that
  // does not fit the integer.
  if (scaled >= static_cast<double>(kMaxMillionths)) {
    millionths_ = kMaxMillionths;
  } else if (scaled <= -static_cast<double>(kMaxMillionths)) {
    millionths_ = -kMaxMillionths;
  } else {
    millionths_ = static_cast<std::int64_t>(scaled);
  }
}

std::optional<ScaleRate> ScaleRate::Parse(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::int64_t whole = 0;
  int wholeDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    whole = whole * 10 + (text[i] - '0');
    // Tested after each digit, so the next multiplication by ten cannot overflow however long the
    // text is.
    if (whole > kMaxMillionths / kPerUnit) {
      return std::nullopt;
    }
    ++wholeDigits;
  }
  std::int64_t fraction = 0;
  int decimals = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      // Trailing zeros count as well: 1.1500000 has seven decimals and is refused.
      if (++decimals > kMaxDecimals) {
        return std::nullopt;
      }
      fraction = fraction * 10 + (text[i] - '0');
    }
  }
  // Refuses leftover characters such as a space or an exponent, and texts without a digit such as
  // "+" or "."; "5." passes.
  if (i != text.size() || wholeDigits + decimals == 0) {
    return std::nullopt;
  }
  // Pads the fraction to millionths: for 1.15, 15 becomes 150000 and the total 1150000.
  for (int d = decimals; d < kMaxDecimals; ++d) {
    fraction *= 10;
  }
  const std::int64_t millionths = whole * kPerUnit + fraction;
  return FromMillionths(negative ? -millionths : millionths);
}

// For 10 x 1.15 the whole part gives 10 and the fraction 10 x 150000 = 1500000, which adds 1 and
// leaves 500000. That is exactly half and 11 is odd, so the result is 12.
int ScaleRate::Scale(int value) const {
  if (value == 0 || millionths_ == 0) {
    return 0;
  }
  const bool negative = (value < 0) != (millionths_ < 0);
  // Widened before negating, because the lowest int has no positive counterpart in int.
  const std::uint64_t a = value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                                    : static_cast<std::uint64_t>(value);
  const std::uint64_t b = millionths_ < 0 ? static_cast<std::uint64_t>(-millionths_)
                                          : static_cast<std::uint64_t>(millionths_);
  const std::uint64_t unit = static_cast<std::uint64_t>(kPerUnit);
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + 1;
  const std::uint64_t whole = b / unit;
  // a < 2^31 and the fraction < 10^6, so this product is exact in 64 bits.
  const std::uint64_t fractionProduct = a * (b % unit);
  // The value is at least 1 here, so the product is already out of range; returning now also keeps
  // a * whole from overflowing.
  if (whole >= kLimit) {
    return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  std::uint64_t magnitude = a * whole + fractionProduct / unit;
  const std::uint64_t rest = fractionProduct % unit;
  // Halves go to the even neighbour, which is the same rule on either side of 0.
  if (rest * 2 > unit || (rest * 2 == unit && magnitude % 2 == 1)) {
    ++magnitude;
  }
  if (negative) {
    return magnitude >= kLimit ? std::numeric_limits<int>::min() : -static_cast<int>(magnitude);
  }
  return magnitude >= kLimit ? std::numeric_limits<int>::max() : static_cast<int>(magnitude);
}

}  // namespace game
