/*
 * Holds the list as a vector of prepared slots plus a count of those in use; Add writes at the
 * count and appends a slot only when none is spare.
 */
#include "game/services/LoggedEvents.h"

#include "engine/core/Log.h"

namespace game {

namespace {

void MakeRoom(LoggedEvents::Entry& entry) {
  entry.id.reserve(LoggedEvents::kTextRoom);
  entry.suffix.reserve(LoggedEvents::kTextRoom);
}

}  // namespace

LoggedEvents::LoggedEvents(std::size_t capacity) : entries_(capacity) {
  for (Entry& entry : entries_) {
    MakeRoom(entry);
  }
}

void LoggedEvents::Reserve(std::size_t capacity) {
  if (capacity <= entries_.size()) {
    return;
  }
  entries_.reserve(capacity);
  while (entries_.size() < capacity) {
    MakeRoom(entries_.emplace_back());
  }
}

void LoggedEvents::Add(std::string_view id, std::string_view suffix) {
  if (size_ == entries_.size()) {
    if (!hasSaidFull_) {
      hasSaidFull_ = true;
      engine::Log::Warn("analytics: more than {} events in one level; the level's list grows", entries_.size());
    }
    // The slot is appended before entry is bound below, because growing the vector can move its
    // elements.
    MakeRoom(entries_.emplace_back());
  }
  Entry& entry = entries_[size_++];
  entry.id.assign(id);
  entry.suffix.assign(suffix);
}

}  // namespace game
