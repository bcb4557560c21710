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

using RoomMap = std::pmr::unordered_map<std::pmr::string, int, KeyHash, std::equal_to<>>;

// One key's share of a room: its node in the map (the pair, the link and the
// cached hash) and its text, when that is too long for the string's own
// buffer. The pool hands out blocks in chunks that double as they are taken,
// so up to half of what it has taken may still be unused: twice the share.
constexpr std::size_t kNodeBytes = sizeof(RoomMap::value_type) + 2 * sizeof(void*);
constexpr std::size_t kKeyShareBytes = 2 * (kNodeBytes + MemoryStore::kKeyTextRoom);
// The pool's own tables (one per block size, each with its list of chunks).
constexpr std::size_t kPoolTableBytes = 4096;

}  // namespace

// The buffer, the two resources that carve it and the map they serve, in
// the order they must be built (and, backwards, torn down: the map's nodes
// go back to the pool before the pool goes).
struct MemoryStore::Room {
  explicit Room(std::size_t reservedKeys)
      : keyCount(reservedKeys),
        buffer(reservedKeys > 0 ? BufferBytes(reservedKeys) : 0),
        overflow(reservedKeys),
        arena(buffer.data(), buffer.size(), &overflow),
        pool(&arena),
        values(&pool) {
    values.reserve(reservedKeys);
  }
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  static std::size_t BufferBytes(std::size_t keys) {
    // The bucket table: one pointer per bucket, a prime number of them, at
    // least one per key.
    const std::size_t bucketBytes = 2 * (keys + 1) * sizeof(void*);
    return keys * kKeyShareBytes + bucketBytes + kPoolTableBytes;
  }

  std::size_t keyCount;
  std::vector<std::byte> buffer;
  OverflowHeap overflow;
  std::pmr::monotonic_buffer_resource arena;
  std::pmr::unsynchronized_pool_resource pool;
  RoomMap values;
};

MemoryStore::MemoryStore() : room_(std::make_unique<Room>(0)) {}
MemoryStore::~MemoryStore() = default;

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = room_->values.find(key);
  return it != room_->values.end() ? it->second : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, int value) {
  RoomMap& values = room_->values;
  if (const auto it = values.find(key); it != values.end()) {
    it->second = value;
  } else {
    values.emplace(key, value);
  }
}

bool MemoryStore::SetInts(std::span<const KeyIntWrite> writes) {
  for (const KeyIntWrite& write : writes) {
    SetInt(write.key, write.value);
  }
  return true;
}

bool MemoryStore::HasKey(std::string_view key) const { return room_->values.contains(key); }

void MemoryStore::DeleteKey(std::string_view key) {
  if (const auto it = room_->values.find(key); it != room_->values.end()) {
    room_->values.erase(it);
  }
}

void MemoryStore::Reserve(std::size_t keyCount) {
  if (keyCount <= room_->keyCount) {
    return;
  }
  auto room = std::make_unique<Room>(keyCount);
  for (const auto& [key, value] : room_->values) {
    room->values.emplace(key, value);
  }
  room_ = std::move(room);
}

IntKeyMap MemoryStore::Values() const {
  IntKeyMap copy;
  copy.reserve(room_->values.size());
  for (const auto& [key, value] : room_->values) {
    copy.emplace(std::string(key), value);
  }
  return copy;
}

}  // namespace engine
