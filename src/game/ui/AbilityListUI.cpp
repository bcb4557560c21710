#include "game/ui/AbilityListUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/AbilitesSystem.h"

namespace game {

float AbilityListUI::ScaleFor(int count) {
  if (count <= 10) {
    return 1.0f;
  }
  return 1.0f - 1.0f / static_cast<float>(count / 5 + 1);
}

void AbilityListUI::Show() {
  Object().SetActive(true);
  ReturnAllToPool();
  AbilitesSystem& abilities = AbilitesSystem::Instance();
  const AbilityBorderData& frames = abilityBorder != nullptr ? *abilityBorder : abilities.registry.abilityBorder;
  // The taken abilities in catalogue order, read in place.
  const AbilityRegistry& registry = abilities.registry;
  const int perRow = std::max(1, columns);
  int count = 0;
  registry.ForEachTaken([&count](const Ability&) { ++count; });
  const int rowLength = std::min(count, perRow);
  int i = 0;
  bool isPoolEmpty = false;
  registry.ForEachTaken([&](const Ability& ability) {
    AbilityUiBasic* item = isPoolEmpty ? nullptr : GetObjPossible();
    if (item == nullptr) {
      isPoolEmpty = true;
      return;
    }
    item->SetIcon(ability.sprite, frames.For(ability.abilityGenType));
    // Rows fill left to right from the top; a short row starts at the same left edge as the full ones.
    const int column = i % perRow;
    const int row = i / perRow;
    const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(rowLength - 1)) * spacing;
    engine::RectTransform::Of(item->Object()).SetAnchoredPosition({x, -static_cast<float>(row) * spacing});
    ++i;
  });
  const float scale = ScaleFor(count);
  GetTransform().SetLocalScale({scale, scale, scale});
}

void AbilityListUI::Hide() { Object().SetActive(false); }

void AbilityListUI::OnDisable() { ReturnAllToPool(); }

}  // namespace game
