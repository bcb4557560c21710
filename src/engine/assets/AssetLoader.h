// Loading templates by key, the way a content system streams them in.
//
// LoadAsync never answers inside the call: the callback runs during the frame
// after the request (the scene ticks the loader after the per-frame hooks), so
// callers are written for the asynchronous case from the start. An unknown key
// is logged and answered with nullptr. Requests made from inside a callback
// are answered a frame later, like any other.
//
// Requests come in the middle of play (a tunnel, a boss's helpers), so a
// callback is kept inline rather than in a std::function, which would go to
// the heap for any capture bigger than two pointers; the request lists keep
// their capacity from one request to the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/tween/InplaceFunction.h"

namespace engine {

class Time;

class AssetLoader {
 public:
  using Callback = InplaceFunction<void(const Prefab* prefab), 64>;

  AssetLoader(const PrefabRegistry& prefabs, const Time& time) : prefabs_(prefabs), time_(time) {}

  void LoadAsync(std::string_view key, Callback callback);
  // Answers the requests made in earlier frames.
  void Update();
  std::size_t PendingCount() const { return pending_.size(); }
  // Drops every request unanswered (the scene is ending).
  void Clear() { pending_.clear(); }

 private:
  struct Request {
    std::string key;
    Callback callback;
    std::int64_t frame = 0;
  };

  const PrefabRegistry& prefabs_;
  const Time& time_;
  std::vector<Request> pending_;
  std::vector<Request> answering_;
};

}  // namespace engine
