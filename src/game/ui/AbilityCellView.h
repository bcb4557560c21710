// One icon cell of an ability reel: the list view shows it for one entry of
// the reel at a time and the reel fills it afresh each time (SetData).
//
// The cell points at the reel's entry instead of copying it: the entries
// stay put until the reel loads new ones, and a reload refills every cell,
// so a spinning reel refills its cells frame after frame without copying
// names and conflict lists.
#pragma once

#include "engine/ui/ListCellView.h"
#include "game/abilities/Ability.h"

namespace engine {
class UiImage;
}

namespace game {

class AbilityCellView : public engine::ListCellView {
 public:
  // Keeps the ability and shows its sprite, at the sprite's native size when
  // the sprite catalogue knows it (the cell's icon size otherwise).
  void SetData(const Ability& data);

  engine::UiImage* avt = nullptr;
  const Ability* ability = nullptr;
};

}  // namespace game
