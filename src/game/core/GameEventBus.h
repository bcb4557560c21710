// The game event bus: announce one of the five events without knowing who listens.
//
// One bus per scene (GameEventBus::Instance()). A listener registers a
// callback and keeps the handle it gets back; removing by that handle is the
// only way out, and removing an empty or unknown handle does nothing. That
// supports the pattern every listener follows on set-up: remove the stored
// handle, register anew, store the new handle, so a second set-up never
// leaves two callbacks of one object registered.
//
// Posting calls the callbacks of that event at once, before PostEvent returns,
// with a null argument. Callbacks may post, register and remove re-entrantly:
// removal during a post only blanks the slot (compacted when the outermost
// post ends) and callbacks registered during a post are first called by the
// next post. Senders are accepted for the game's call shape and not passed on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/core/EventID.h"

namespace game {

// A listener's registration; 0 means none.
struct EventListenerHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class GameEventBus {
 public:
  using Callback = std::function<void(const void* param)>;

  GameEventBus();

  static GameEventBus& Instance();

  EventListenerHandle RegisterListener(const void* sender, EventID id, Callback callback);
  // Removes the callback and empties the handle.
  void RemoveListener(const void* sender, EventID id, EventListenerHandle& handle);
  void PostEvent(const void* sender, EventID id);

  std::size_t ListenerCount(EventID id) const;

 private:
  struct Entry {
    std::uint32_t id = 0;
    Callback callback;
  };
  struct Channel {
    // Entries stay put while a post runs, so a callback that registers or
    // removes listeners never moves or frees the callable being called.
    std::vector<std::unique_ptr<Entry>> entries;
    int postDepth = 0;
    bool hasBlanks = false;
  };

  Channel& ChannelOf(EventID id) { return channels_[static_cast<std::size_t>(id)]; }

  void Recycle(std::unique_ptr<Entry> entry);

  // Made with the bus: more than a crowded level has listening at once.
  static constexpr std::size_t kPreparedEntries = 256;
  static constexpr std::size_t kChannelRoom = 256;

  std::array<Channel, kEventIdCount> channels_;
  // Removed entries kept for reuse: pooled enemies register and remove on every
  // spawn, and that must not touch the heap once the pools are warm.
  std::vector<std::unique_ptr<Entry>> spare_;
  // Handles are unique across buses, so a handle kept from an earlier scene's
  // bus can never remove a listener of the current one.
  static inline std::uint32_t nextId_ = 1;
};

}  // namespace game
