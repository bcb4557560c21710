/*
 * Queues requests stamped with their frame number; Update moves out those from earlier frames,
 * closes the gaps in order and answers through the registry.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void AssetLoader::LoadAsync(std::string_view key, Callback callback) {
  pending_.push_back(Request{std::string(key), std::move(callback), time_.FrameCount()});
}

void AssetLoader::Update() {
  if (pending_.empty()) {
    return;
  }
  const std::int64_t frame = time_.FrameCount();
  answering_.clear();
  std::size_t kept = 0;
  for (auto& request : pending_) {
    if (request.frame < frame) {
      // Moved out before any callback runs, because a LoadAsync from a callback may reallocate
      // pending_.
      answering_.push_back(std::move(request));
    } else {
      // Skips moving a request onto itself, which could empty it.
      if (&pending_[kept] != &request) {
        pending_[kept] = std::move(request);
      }
      ++kept;
    }
  }
  pending_.resize(kept);
  // Callbacks may request more; those land in pending_ with this frame's number.
  for (auto& request : answering_) {
    const Prefab* prefab = prefabs_.Find(request.key);
    if (prefab == nullptr) {
      Log::Warn("assets: no asset with key '{}'", request.key);
    }
    if (request.callback) {
      request.callback(prefab);
    }
  }
  answering_.clear();
}

}  // namespace engine
