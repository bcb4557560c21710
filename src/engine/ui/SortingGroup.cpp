/*
 * Resolves a group's layer name by a table search on each call, falling back to 0, and keeps the
 * serial of its first enabling.
 */
#include "engine/ui/SortingGroup.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

int SortingGroup::SortingLayerIndex() const {
  const UiSystem* system = UiSystem::Find(GetScene());
  const int index = system != nullptr ? system->Layers().IndexOf(sortingLayer_) : -1;
  return index < 0 ? 0 : index;
}

void SortingGroup::OnEnable() {
  if (serial_ == 0) {
    serial_ = UiSystem::Of(GetScene()).NextSerial();
  }
}

}  // namespace engine
