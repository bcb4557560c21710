// A KeyValueStore that lives only as long as the object: for tests and for
// `--store :memory:` runs that must leave nothing behind.
//
// The keys, their text and the map's nodes live in a room of their own: a
// buffer set aside by Reserve (at set-up, sized for the keys the game says it
// may write), handed out front to back. Writing a key for the first time in
// play then takes nothing from the heap. A deleted key keeps its place (read
// as missing), so deleting and writing again takes no more room. A store
// without a reservation takes its room from the heap as it goes; one that
// outgrows its reservation says so once in the log and goes on the same way,
// storing everything.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/store/KeyMap.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
 public:
  MemoryStore();
  ~MemoryStore() override;
  MemoryStore(const MemoryStore&) = delete;
  MemoryStore& operator=(const MemoryStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  bool SetInts(std::span<const KeyIntWrite> writes) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void Flush() override {}
  // Room for `keyCount` keys of up to kKeyTextRoom bytes each; the keys
  // already stored move into it. A smaller count than the room's keeps it.
  void Reserve(std::size_t keyCount) override;

  // The text a reserved key may have without taking more than its share of
  // the room (the game's keys are short names and numbered ids).
  static constexpr std::size_t kKeyTextRoom = 48;

  // Every key and its value: a save copied whole (the balance tool's arrival saves).
  IntKeyMap Values() const;

 private:
  struct Room;
  std::unique_ptr<Room> room_;
};

}  // namespace engine
