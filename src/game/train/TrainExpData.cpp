/*
 * Parses the comma-separated thresholds into a scratch vector and moves it into exps only after
 * every part has parsed, so a failed call leaves the old table usable. Rising order and sign are
 * not checked here; ReadExp does that while loading.
 */
#include "game/train/TrainExpData.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace game {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

bool TrainExpData::UpdateExp(std::string* problem) {
  std::vector<int> rebuilt;
  rebuilt.reserve(expInput.size() / 2 + 2);
  rebuilt.push_back(0);
  rebuilt.push_back(0);
  std::string_view rest = expInput;
  for (int part = 1;; ++part) {
    const std::size_t comma = rest.find(',');
    const std::string_view text = Trimmed(rest.substr(0, comma));
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // "4x". The empty part after a trailing comma is refused as well.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
      if (problem != nullptr) {
        *problem = "item " + std::to_string(part) + " is \"" + std::string(text) + "\", not a whole number" +
                   (ec == std::errc::result_out_of_range ? " in range" : "");
      }
      return false;
    }
    rebuilt.push_back(value);
    if (comma == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(comma + 1);
  }
  exps = std::move(rebuilt);
  return true;
}

}  // namespace game
