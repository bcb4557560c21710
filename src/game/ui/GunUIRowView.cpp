/*
 * Spreads a run of the shop's gun list over this row's cards and passes later refreshes on to
 * them, skipping card slots that are unset.
 */
#include "game/ui/GunUIRowView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/ui/GunUICellView.h"

namespace game {

void GunUIRowView::SetData(const std::vector<const GunInfo*>& datas, int startingIndex) {
  const int count = static_cast<int>(datas.size());
  int last = startingIndex;
  for (std::size_t slot = 0; slot < cellviews.size(); ++slot) {
    const int index = startingIndex + static_cast<int>(slot);
    GunUICellView* card = cellviews[slot];
    if (card == nullptr) {
      continue;
    }
    if (index >= 0 && index < count) {
      card->SetData(datas[static_cast<std::size_t>(index)]);
      last = index;
    } else {
      // Null hides the card: with 10 guns, 4 cards and a start of 8, slots 2 and 3 end here and
      // the row is named 8 to 9.
      card->SetData(nullptr);
    }
  }
  Object().SetName("Cell " + std::to_string(startingIndex) + " to " + std::to_string(last));
}

void GunUIRowView::RefreshCellView() {
  for (GunUICellView* card : cellviews) {
    if (card != nullptr) {
      card->RefreshCellView();
    }
  }
}

}  // namespace game
