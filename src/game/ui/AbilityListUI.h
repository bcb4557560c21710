// The pause screen's list of the abilities taken in this level: one item per
// taken ability (catalogue order), its icon in the frame of its group, laid
// out in rows of `columns` from the top left.
//
// Items come from the pool this list is; hiding the list hides them all, so
// every opening starts from an empty list. A long list shrinks as a whole:
// up to ten items it is drawn at full size, past that every axis is scaled
// by 1 - 1 / (n / 5 + 1) with n / 5 in whole numbers (11 items: two thirds).
#pragma once

#include "game/ui/AbilityUiBasic.h"
#include "game/util/GenericObjectActivePooling.h"

namespace game {

struct AbilityBorderData;

class AbilityListUI : public GenericObjectActivePooling<AbilityUiBasic> {
 public:
  using GenericObjectActivePooling<AbilityUiBasic>::Show;

  // The list's scale for n items.
  static float ScaleFor(int count);

  // Opens the list filled from the ability manager's taken abilities (the
  // pause popup calls it when it opens).
  void Show();
  void Hide();

  // The group frames; null: the ability manager's.
  const AbilityBorderData* abilityBorder = nullptr;
  // The item template the pool copies (templateObj points here).
  engine::Prefab itemTemplate;
  int columns = 5;
  float spacing = 112.0f;  // between item centres, both ways (canvas units)

 protected:
  void OnDisable() override;
};

}  // namespace game
