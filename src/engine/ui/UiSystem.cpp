/*
 * Keeps one UiSystem per scene in a static registry and holds the lists that enabled components
 * join and leave. Of creates the entry and ties its removal to the scene's end, while Find only
 * looks it up. The two build calls turn those lists into back-to-front draw lists: UI canvases are
 * synced and handed to the draw list builder, and world renderers are filtered, keyed and sorted
 * in scratch storage.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Renderer2D.h"

namespace engine {

namespace {

struct Registration {
  const Scene* scene;
  // Held by pointer so that references returned by Of stay valid when the registry grows or
  // another scene's entry is erased.
  std::unique_ptr<UiSystem> system;
};

// One entry per live scene that used the UI; each is dropped by its scene's end callback.
std::vector<Registration>& Registry() {
  static std::vector<Registration> registry;
  return registry;
}

template <typename T>
void EraseKeepingOrder(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

UiSystem* UiSystem::Find(const Scene& scene) {
  for (const Registration& entry : Registry()) {
    if (entry.scene == &scene) {
      return entry.system.get();
    }
  }
  return nullptr;
}

UiSystem& UiSystem::Of(Scene& scene) {
  if (UiSystem* existing = Find(scene)) {
    return *existing;
  }
  if (scene.IsTearingDown()) {
    // The scene's system is gone; a stand-in keeps late callers safe.
    Log::Warn("ui: display state asked for while its scene is being torn down");
    static UiSystem detached;
    return detached;
  }
  Registry().push_back({&scene, std::make_unique<UiSystem>()});
  UiSystem& created = *Registry().back().system;
  const Scene* key = &scene;
  // The callback only compares the address and never reads through it. Dropping the entry also
  // matters because a later scene could be allocated at the same address and would otherwise find
  // this system.
  scene.AddEndCallback([key] {
    auto& registry = Registry();
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [key](const Registration& entry) { return entry.scene == key; }),
                   registry.end());
  });
  return created;
}

UiSystem::UiSystem() : screen_(this), input_(*this) {
  cameras_.reserve(4);
  canvases_.reserve(32);
  renderers_.reserve(1024);
  worldScratch_.reserve(1024);
  barriers_.reserve(4);
  barrierItems_.reserve(256);
}

UiSystem::~UiSystem() = default;

Camera2D* UiSystem::MainCamera() const {
  for (Camera2D* camera : cameras_) {
    if (camera->IsMainCamera()) {
      return camera;
    }
  }
  return nullptr;
}

void UiSystem::SyncCanvases() {
  // An index with the size read each time stays valid even if the list grows during a Sync, where
  // iterators could dangle.
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    canvases_[i]->Sync();
  }
}

void UiSystem::BuildUiDrawList(std::vector<UiDrawItem>& out) {
  SyncCanvases();
  drawList_.Build(canvases_, layers_, out);
}

void UiSystem::BuildWorldDrawList(std::vector<Renderer2D*>& out) {
  worldScratch_.clear();
  for (Renderer2D* renderer : renderers_) {
    if (!renderer->IsActiveAndEnabled()) {
      continue;
    }
    WorldSortEntry entry{};
    renderer->SortKey(entry.key);
    entry.renderer = renderer;
    worldScratch_.push_back(entry);
  }
  // Keys end in the unique serial, so a plain sort is already deterministic.
  std::sort(worldScratch_.begin(), worldScratch_.end(), [](const WorldSortEntry& a, const WorldSortEntry& b) {
    // Compares the four key numbers left to right, the first difference deciding: {0, 5, 2, 9}
    // comes before {0, 6, 1, 3}, so the later one is drawn in front.
    return std::lexicographical_compare(a.key, a.key + 4, b.key, b.key + 4);
  });
  out.clear();
  for (const WorldSortEntry& entry : worldScratch_) {
    out.push_back(entry.renderer);
  }
}

void UiSystem::AddCamera(Camera2D& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
    cameras_.push_back(&camera);
  }
}

void UiSystem::RemoveCamera(Camera2D& camera) { EraseKeepingOrder(cameras_, &camera); }

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
    canvases_.push_back(&canvas);
  }
}

void UiSystem::RemoveCanvas(Canvas& canvas) { EraseKeepingOrder(canvases_, &canvas); }

void UiSystem::AddBarrier(InputBarrier& barrier) {
  if (std::find(barriers_.begin(), barriers_.end(), &barrier) == barriers_.end()) {
    barriers_.push_back(&barrier);
  }
}

void UiSystem::RemoveBarrier(InputBarrier& barrier) { EraseKeepingOrder(barriers_, &barrier); }

// Returns the shared scratch itself, so the next call overwrites what an earlier caller still
// refers to.
const std::vector<UiDrawItem>& UiSystem::BarrierScratchDrawList() {
  BuildUiDrawList(barrierItems_);
  return barrierItems_;
}

void UiSystem::AddRenderer(Renderer2D& renderer) {
  // A negative registryIndex_ means unregistered, which makes a repeated add a no-op without
  // searching the list.
  if (renderer.registryIndex_ >= 0) {
    return;
  }
  renderer.registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&renderer);
}

void UiSystem::RemoveRenderer(Renderer2D& renderer) {
  const int index = renderer.registryIndex_;
  // The pointer comparison also rejects a renderer whose index belongs to another system's list.
  if (index < 0 || static_cast<std::size_t>(index) >= renderers_.size() ||
      renderers_[static_cast<std::size_t>(index)] != &renderer) {
    return;
  }
  // Removing B from A, B, C, D moves D into slot 1 and leaves A, D, C, with D's index now 1.
  Renderer2D* last = renderers_.back();
  renderers_[static_cast<std::size_t>(index)] = last;
  last->registryIndex_ = index;
  renderers_.pop_back();
  // Has to come after the moved entry's index is written: when the renderer is itself the last
  // one, both lines write the same field and -1 must win.
  renderer.registryIndex_ = -1;
}

}  // namespace engine
