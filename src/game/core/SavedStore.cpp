/*
 * Keeps one store binding per scene and looks it up on each access, creating a memory store when
 * the scene has none.
 */
#include "game/core/SavedStore.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SceneStatic.h"

namespace game {

namespace {

struct Binding {
  engine::KeyValueStore* store = nullptr;
  std::shared_ptr<engine::KeyValueStore> owned;  // the fallback memory store
};

SceneStatic<Binding> g_binding;

}  // namespace

void SavedStore::Bind(engine::KeyValueStore& store) { g_binding.Set(Binding{&store, nullptr}); }

engine::KeyValueStore& SavedStore::Store() {
  Binding& binding = g_binding.Get();
  if (binding.store != nullptr) {
    return *binding.store;
  }
  auto memory = std::make_shared<engine::MemoryStore>();
  engine::KeyValueStore* raw = memory.get();
  g_binding.Set(Binding{raw, memory});
  // The binding is read back because without a scene Set has nowhere to keep it; the local memory
  // store then dies on return and the scratch store serves instead.
  if (g_binding.Get().store != nullptr) {
    engine::Log::Debug("saved store: none bound to this scene; using memory");
    return *g_binding.Get().store;
  }
  // No scene at all: one process-wide scratch store.
  static engine::MemoryStore scratch;
  return scratch;
}

}  // namespace game
