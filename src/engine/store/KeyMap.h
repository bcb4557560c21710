// A string-keyed hash map that can be searched with a std::string_view.
//
// The stores are read every frame by the game (GetInt/HasKey), so a lookup
// must not build a std::string just to find a key. A transparent hash plus
// std::equal_to<> lets unordered_map::find take the string_view directly.
// C++20 has heterogeneous find/contains but not erase, so callers erase
// through the iterator that find returns.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

using IntKeyMap = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

}  // namespace engine
