// A multiplier as a designer writes it (1.15, 0.8, 20), kept exactly.
//
// Rates scale whole-number stats: an enemy's or a boss's hit points and
// damage by the level table's rates, the train's hit points by a heal or a
// boost. Held as a float, 1.15 is 1.14999997..., so 10 x 1.15 came out as
// 11.4999... and rounded to 11, while the designer's arithmetic says 11.5,
// which rounds (halves to even) to 12. A ScaleRate keeps the written value
// as a whole number of millionths, read straight from the decimal text, and
// Scale multiplies and rounds in integers, so the product is the one the
// written decimals give.
//
// A rate made from a float or double (JSON values, code constants) takes the
// nearest millionth, which is the written value for every rate of up to six
// decimals the data can hold. Reading code may still treat a rate as a float
// (the conversion is implicit), but every product that becomes hit points or
// damage goes through Scale.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

class ScaleRate {
 public:
  static constexpr std::int64_t kPerUnit = 1'000'000;
  static constexpr int kMaxDecimals = 6;

  constexpr ScaleRate() = default;  // 1
  // The nearest millionth; NaN gives 0, values beyond the range saturate.
  ScaleRate(double rate);  // NOLINT(google-explicit-constructor): rates are written as plain numbers
  static constexpr ScaleRate FromMillionths(std::int64_t millionths) {
    ScaleRate rate;
    rate.millionths_ = millionths;
    return rate;
  }
  // Exactly the decimal text ("1.15", "+2", ".5", "-1"); nothing when it is
  // not a plain decimal of at most kMaxDecimals decimals (or is out of range).
  static std::optional<ScaleRate> Parse(std::string_view text);

  std::int64_t Millionths() const { return millionths_; }
  double AsDouble() const { return static_cast<double>(millionths_) / static_cast<double>(kPerUnit); }
  operator float() const { return static_cast<float>(AsDouble()); }  // NOLINT: reading code compares rates as numbers

  // value x rate, rounded to the nearest whole number with exact halves going
  // to the even neighbour, computed in integers; clamped to the int range.
  int Scale(int value) const;

 private:
  std::int64_t millionths_ = kPerUnit;
};

}  // namespace game
