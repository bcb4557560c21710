// One row of the gun shop's list: a list cell holding a few gun cards side
// by side. Row r shows the guns from index r x cards-per-row on, one per
// card; a slot past the end of the guns is hidden.
#pragma once

#include <vector>

#include "engine/ui/ListCellView.h"

namespace game {

class GunUICellView;
struct GunInfo;

class GunUIRowView : public engine::ListCellView {
 public:
  // Fills the cards from datas[startingIndex] on and names the row
  // "Cell <first> to <last>" by the data indices it covers.
  void SetData(const std::vector<const GunInfo*>& datas, int startingIndex);
  void RefreshCellView() override;

  std::vector<GunUICellView*> cellviews;
};

}  // namespace game
