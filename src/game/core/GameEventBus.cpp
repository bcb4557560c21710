/*
 * Delivers events synchronously from one list of entries per event, in order of registration.
 * Entries circulate between those lists and a spare pool: registering takes one from the pool,
 * removing gives it back with its callback dropped. While a post runs its list may grow but does
 * not shrink; removals are marked and swept when the outermost post ends.
 */
#include "game/core/GameEventBus.h"

#include <algorithm>
#include <memory>

#include "game/core/SceneStatic.h"

namespace game {

namespace {

SceneStatic<std::shared_ptr<GameEventBus>> g_bus;

}  // namespace

GameEventBus::GameEventBus() {
  // The listeners' entries and each event's list are made with the bus, so
  // pooled enemies registering on their first spawn in play build nothing.
  for (Channel& channel : channels_) {
    channel.entries.reserve(kChannelRoom);
  }
  spare_.reserve(kPreparedEntries);
  for (std::size_t i = 0; i < kPreparedEntries; ++i) {
    spare_.push_back(std::make_unique<Entry>());
  }
}

GameEventBus& GameEventBus::Instance() {
  auto& bus = g_bus.Get();
  if (!bus) {
    g_bus.Set(std::make_shared<GameEventBus>());
    // Read again because Set may not have kept the bus.
    if (g_bus.Get()) {
      return *g_bus.Get();
    }
    // No scene, or one being torn down: a bus that no level posts to, so
    // listeners leaving with their scene remove themselves from nothing.
    static GameEventBus detached;
    return detached;
  }
  return *bus;
}

EventListenerHandle GameEventBus::RegisterListener(const void* /*sender*/, EventID id, Callback callback) {
  if (!callback) {
    return {};
  }
  Channel& channel = ChannelOf(id);
  const std::uint32_t handle = nextId_++;
  std::unique_ptr<Entry> entry;
  // The pool comes first; the heap is used only once it is empty.
  if (!spare_.empty()) {
    entry = std::move(spare_.back());
    spare_.pop_back();
  } else {
    entry = std::make_unique<Entry>();
  }
  entry->id = handle;
  entry->callback = std::move(callback);
  channel.entries.push_back(std::move(entry));
  return EventListenerHandle{handle};
}

void GameEventBus::RemoveListener(const void* /*sender*/, EventID id, EventListenerHandle& handle) {
  if (!handle) {
    return;
  }
  Channel& channel = ChannelOf(id);
  auto it = std::find_if(channel.entries.begin(), channel.entries.end(),
                         [&](const std::unique_ptr<Entry>& e) { return e->id == handle.id; });
  // Cleared after the search, which reads handle.id by reference, and before the not-found return,
  // so an unknown handle also comes back empty.
  handle = {};
  if (it == channel.entries.end()) {
    return;
  }
  if (channel.postDepth > 0) {
    (*it)->id = 0;  // freed when the outermost post ends
    channel.hasBlanks = true;
  } else {
    // Taken out before the erase, which would otherwise destroy the entry instead of letting it be
    // reused.
    std::unique_ptr<Entry> removed = std::move(*it);
    channel.entries.erase(it);
    Recycle(std::move(removed));
  }
}

void GameEventBus::PostEvent(const void* /*sender*/, EventID id) {
  Channel& channel = ChannelOf(id);
  // Fixed before the first call: if one of 3 listeners registers a fourth, it lands at index 3 and
  // is not reached by this post.
  const std::size_t count = channel.entries.size();
  ++channel.postDepth;
  for (std::size_t i = 0; i < count && i < channel.entries.size(); ++i) {
    Entry* entry = channel.entries[i].get();
    if (entry->id != 0) {
      entry->callback(nullptr);
    }
  }
  // Nested posts leave the blanks alone, since an outer loop is still indexing this list.
  // Survivors keep their order: ids 5, 0, 7 become 5, 7 and the list shrinks to 2. Until the first
  // blank an entry is moved onto itself, which leaves a unique_ptr unchanged.
  if (--channel.postDepth == 0 && channel.hasBlanks) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < channel.entries.size(); ++i) {
      if (channel.entries[i]->id == 0) {
        Recycle(std::move(channel.entries[i]));
      } else {
        channel.entries[kept++] = std::move(channel.entries[i]);
      }
    }
    channel.entries.resize(kept);
    channel.hasBlanks = false;
  }
}

void GameEventBus::Recycle(std::unique_ptr<Entry> entry) {
  // Dropped now, so whatever the callback captured is not held until the entry is reused.
  entry->callback = nullptr;
  if (spare_.capacity() == 0) {
    spare_.reserve(64);
  }
  spare_.push_back(std::move(entry));
}

// Blanked entries are left out, so a listener removed during a post stops counting at once.
std::size_t GameEventBus::ListenerCount(EventID id) const {
  const Channel& channel = channels_[static_cast<std::size_t>(id)];
  return static_cast<std::size_t>(std::count_if(channel.entries.begin(), channel.entries.end(),
                                                [](const std::unique_ptr<Entry>& e) { return e->id != 0; }));
}

}  // namespace game
