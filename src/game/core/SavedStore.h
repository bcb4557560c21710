// The game's door to the saved key-value store of the running scene.
//
// The front end (or a test) binds the store it opened to the scene with
// Bind; game code then reads and writes through the static calls, which go
// straight to the store (written at the moment a value changes). A scene with
// nothing bound gets a fresh in-memory store on first use, so a test scene
// never touches the player's save by accident.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace engine {
class Scene;
}

namespace game {

class SavedStore {
 public:
  // Binds `store` (not owned; it must outlive the scene) to the current scene.
  static void Bind(engine::KeyValueStore& store);
  static engine::KeyValueStore& Store();

  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  // All of them as one write, or none (false).
  static bool SetInts(std::span<const engine::KeyIntWrite> writes) { return Store().SetInts(writes); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void Flush() { Store().Flush(); }
  // At set-up: the save may come to hold `keyCount` keys (see KeyValueStore::Reserve).
  static void Reserve(std::size_t keyCount) { Store().Reserve(keyCount); }
};

}  // namespace game
