#include "engine/store/MemoryStore.h"

#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The heap, for what a room has no place for. Growing past a reservation is
// not an error (the store still holds everything) but it means a key was
// written that set-up did not count, and that write allocated in play:
// worth one line in the log, not one per key.
class OverflowHeap final : public std::pmr::memory_resource {
 public:
  explicit OverflowHeap(std::size_t reservedKeys) : reservedKeys_(reservedKeys) {}

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (reservedKeys_ > 0 && !hasSaid_) {
      hasSaid_ = true;
      Log::Warn("memory store: more keys than the {} reserved at set-up; taking more room from the heap",
                reservedKeys_);
    }
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::size_t reservedKeys_;
  bool hasSaid_ = false;
};

// A key's value, or its absence: a deleted key keeps its node (and its
// room), so writing it again, or the same number of keys again, takes no
// more room.
struct Slot {
  int value = 0;
  bool isSet = false;
};

using RoomMap = std::pmr::unordered_map<std::pmr::string, Slot, KeyHash, std::equal_to<>>;

// One key's share of a room: its node in the map (the link, the pair, the
// cached hash) and its text, when that is too long for the string's own buffer.
constexpr std::size_t kNodeBytes = sizeof(void*) + sizeof(RoomMap::value_type) + sizeof(std::size_t);
constexpr std::size_t kKeyShareBytes = kNodeBytes + MemoryStore::kKeyTextRoom;

}  // namespace

// The buffer, the arena that hands it out and the map it serves, in the
// order they must be built (and, backwards, torn down). Nothing is handed
// back to the arena while the room lives (keys are never erased, and the
// bucket table is made once for the reserved count), so an arena that only
// moves forward is all it needs, and its size is the sum of its parts.
struct MemoryStore::Room {
  explicit Room(std::size_t reservedKeys)
      : keyCount(reservedKeys),
        buffer(BufferBytes(reservedKeys)),
        overflow(reservedKeys),
        arena(buffer.data(), buffer.size(), &overflow),
        values(&arena) {
    values.reserve(reservedKeys);
  }
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  static std::size_t BufferBytes(std::size_t keys) {
    if (keys == 0) {
      return 0;
    }
    // The bucket table: a pointer per bucket, a prime number of them, at
    // least one per key and fewer than two (and one more the table keeps).
    const std::size_t bucketBytes = (2 * keys + 2) * sizeof(void*);
    return keys * kKeyShareBytes + bucketBytes;
  }

  std::size_t keyCount;
  std::vector<std::byte> buffer;
  OverflowHeap overflow;
  std::pmr::monotonic_buffer_resource arena;
  RoomMap values;
};

MemoryStore::MemoryStore() : room_(std::make_unique<Room>(0)) {}
MemoryStore::~MemoryStore() = default;

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = room_->values.find(key);
  return it != room_->values.end() && it->second.isSet ? it->second.value : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, int value) {
  RoomMap& values = room_->values;
  if (const auto it = values.find(key); it != values.end()) {
    it->second = Slot{value, true};
  } else {
    values.emplace(key, Slot{value, true});
  }
}

bool MemoryStore::SetInts(std::span<const KeyIntWrite> writes) {
  for (const KeyIntWrite& write : writes) {
    SetInt(write.key, write.value);
  }
  return true;
}

bool MemoryStore::HasKey(std::string_view key) const {
  const auto it = room_->values.find(key);
  return it != room_->values.end() && it->second.isSet;
}

void MemoryStore::DeleteKey(std::string_view key) {
  if (const auto it = room_->values.find(key); it != room_->values.end()) {
    it->second.isSet = false;
  }
}

void MemoryStore::Reserve(std::size_t keyCount) {
  if (keyCount <= room_->keyCount) {
    return;
  }
  auto room = std::make_unique<Room>(keyCount);
  for (const auto& [key, slot] : room_->values) {
    if (slot.isSet) {
      room->values.emplace(key, slot);
    }
  }
  room_ = std::move(room);
}

IntKeyMap MemoryStore::Values() const {
  IntKeyMap copy;
  for (const auto& [key, slot] : room_->values) {
    if (slot.isSet) {
      copy.emplace(std::string(key), slot.value);
    }
  }
  return copy;
}

}  // namespace engine
