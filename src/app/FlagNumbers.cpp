/*
 * Turns flag text into numbers in two steps: a helper reads the complete text with
 * std::from_chars, then the public function applies its range. Text that fails either step ends in
 * Refuse, whose exception leaves the function, so a returned value has passed both. No state is
 * kept between calls.
 */
#include "app/FlagNumbers.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace app {

namespace {

[[noreturn]] void Refuse(const std::string& flag, const std::string& rule) {
  throw CLI::ValidationError(flag + " must be " + rule);
}

// The whole text as a T, or nothing: no sign other than a leading '-' for
// signed types, no blanks, no trailing letters, nothing out of T's range.
template <typename T>
bool ParseWhole(const std::string& text, T& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, code] = std::from_chars(first, last, value, 10);
  // from_chars stops at the first character it cannot use, so "12x" converts to 12 without an
  // error; only end == last rejects it.
  return !text.empty() && code == std::errc{} && end == last;
}

bool ParseReal(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, code] = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan". NaN would slip through the callers' range tests,
  // since its comparisons are false.
  return !text.empty() && code == std::errc{} && end == last && std::isfinite(value);
}

}  // namespace

std::uint64_t ParseSeedFlag(const std::string& flag, const std::string& text) {
  std::uint64_t seed = 0;
  if (!ParseWhole(text, seed)) {
    Refuse(flag, fmt::format("a whole number from 0 to {}", std::numeric_limits<std::uint64_t>::max()));
  }
  return seed;
}

int ParseCountFlag(const std::string& flag, const std::string& text) {
  long long count = 0;
  // Both 0 and 2147483648 parse as long long and are refused here, before the cast could change
  // the value.
  if (!ParseWhole(text, count) || count < 1 || count > std::numeric_limits<int>::max()) {
    Refuse(flag, fmt::format("1 or more (a whole number up to {})", std::numeric_limits<int>::max()));
  }
  return static_cast<int>(count);
}

double ParseSecondsFlag(const std::string& flag, const std::string& text, double min, double max) {
  double seconds = 0.0;
  if (!ParseReal(text, seconds) || seconds < min || seconds > max) {
    Refuse(flag, fmt::format("a number of seconds from {} to {}", min, max));
  }
  return seconds;
}

double ParseNonNegativeSecondsFlag(const std::string& flag, const std::string& text) {
  double seconds = 0.0;
  if (!ParseReal(text, seconds) || seconds < 0.0) {
    Refuse(flag, "a number of seconds, 0 or more");
  }
  return seconds;
}

}  // namespace app
