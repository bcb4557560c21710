// A two-level map: outer key to a map of inner keys to values. Reading an
// outer key creates its inner map; asking whether a pair exists does not.
#pragma once

#include <map>

namespace game {

template <typename T1, typename T2, typename T3>
class MultiKeyDictionary {
 public:
  std::map<T2, T3>& operator[](const T1& key) { return maps_[key]; }

  bool ContainsKey(const T1& key1, const T2& key2) const {
    const auto outer = maps_.find(key1);
    return outer != maps_.end() && outer->second.count(key2) != 0;
  }

  std::size_t OuterCount() const { return maps_.size(); }

 private:
  std::map<T1, std::map<T2, T3>> maps_;
};

}  // namespace game
