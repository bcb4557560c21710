// A KeyValueStore that lives only as long as the object: for tests and for
// `--store :memory:` runs that must leave nothing behind.
#pragma once

#include "engine/store/KeyMap.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  bool SetInts(std::span<const KeyIntWrite> writes) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void Flush() override {}

  // Every key and its value: a save copied whole (the balance tool's arrival saves).
  const IntKeyMap& Values() const { return values_; }

 private:
  IntKeyMap values_;
};

}  // namespace engine
