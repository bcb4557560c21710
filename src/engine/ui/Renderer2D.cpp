/*
 * Turns a world renderer's layer, order and nearest enabled group into a four-part draw key.
 * Enabling takes a serial once and registers with the scene's UI system. SortKey then combines the
 * cached layer index, the order and that serial, so ties fall back to first-enable order.
 */
#include "engine/ui/Renderer2D.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SortingGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Layer in the high half, order (shifted to be non-negative) in the low half.
std::int64_t LayerAndOrder(int layer, int order) {
  // The shifted order spans 0 to 2^32 - 1, so it cannot carry into the layer: layer 1, order -5
  // gives 2^32 + 2147483643.
  return (static_cast<std::int64_t>(layer) << 32) + (static_cast<std::int64_t>(order) + 0x80000000LL);
}

}  // namespace

void Renderer2D::SetSortingLayerName(std::string_view name) {
  if (name == sortingLayer_) {
    return;
  }
  sortingLayer_.assign(name.data(), name.size());
  // Layer tables start at version 1, so 0 forces a fresh lookup on the next SortingLayerIndex
  // call.
  layerVersion_ = 0;
  warnedLayer_ = false;
}

int Renderer2D::SortingLayerIndex() const {
  const UiSystem* system = UiSystem::Find(GetScene());
  if (system == nullptr) {
    return 0;
  }
  const SortingLayers& layers = system->Layers();
  if (layerVersion_ != layers.Version()) {
    layerVersion_ = layers.Version();
    const int index = layers.IndexOf(sortingLayer_);
    if (index < 0 && !warnedLayer_) {
      warnedLayer_ = true;
      Log::Warn("render: '{}' names the unknown sorting layer '{}'; drawn in the first layer", Object().Name(),
                sortingLayer_);
    }
    layerIndex_ = index < 0 ? 0 : index;
  }
  return layerIndex_;
}

SortingGroup* Renderer2D::Group() const {
  for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
    SortingGroup* group = o->GetComponent<SortingGroup>();
    if (group != nullptr && group->IsEnabled()) {
      return group;
    }
  }
  return nullptr;
}

void Renderer2D::SortKey(std::int64_t (&key)[4]) const {
  const std::int64_t own = LayerAndOrder(SortingLayerIndex(), sortingOrder_);
  if (const SortingGroup* group = Group()) {
    // Members of one group share the first two parts, which keeps the block together; the last two
    // order it inside.
    key[0] = LayerAndOrder(group->SortingLayerIndex(), group->SortingOrder());
    key[1] = group->Serial();
    key[2] = own;
    key[3] = serial_;
    return;
  }
  key[0] = own;
  key[1] = serial_;
  key[2] = 0;
  key[3] = serial_;
}

void Renderer2D::OnEnable() {
  UiSystem& system = UiSystem::Of(GetScene());
  // The serial survives disabling, so a renderer enabled again returns to its old place among
  // ties.
  if (serial_ == 0) {
    serial_ = system.NextSerial();
  }
  system.AddRenderer(*this);
}

void Renderer2D::OnDisable() {
  if (UiSystem* system = UiSystem::Find(GetScene())) {
    system->RemoveRenderer(*this);
  }
}

}  // namespace engine
