#include "engine/store/MemoryStore.h"

#include <string>

namespace engine {

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, int value) {
  if (const auto it = values_.find(key); it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

bool MemoryStore::SetInts(std::span<const KeyIntWrite> writes) {
  for (const KeyIntWrite& write : writes) {
    SetInt(write.key, write.value);
  }
  return true;
}

bool MemoryStore::HasKey(std::string_view key) const { return values_.contains(key); }

void MemoryStore::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
  }
}

}  // namespace engine
