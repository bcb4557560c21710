// Reading the numbers of the command line's flags, with messages that name
// the flag and its rule in words ("--level must be 1 or more"). CLI11's own
// checks print the rule as a range of doubles (a 300-digit upper bound) and
// its unsigned conversion caps a seed past 2^64 - 1 instead of refusing it;
// these parse the text themselves with std::from_chars, which reports both.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// Each returns the value, or throws CLI::ValidationError whose text is the
// whole message ("--seed must be a whole number from 0 to 18446744073709551615").
std::uint64_t ParseSeedFlag(const std::string& flag, const std::string& text);
int ParseCountFlag(const std::string& flag, const std::string& text);  // 1 or more
double ParseSecondsFlag(const std::string& flag, const std::string& text, double min, double max);
double ParseNonNegativeSecondsFlag(const std::string& flag, const std::string& text);

}  // namespace app
