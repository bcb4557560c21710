// One reusable cell of a RecyclingListView.
//
// The list builds its cells from its cell prefab, whose root object carries a
// component derived from this (the game's ability icon, gun row, gun icon).
// A cell is shown for one data index at a time; when it scrolls out of view
// it is hidden and later shown again for another index, so the delegate fills
// it afresh each time (RecyclingListView's delegate, FillCell) and a cell
// keeps nothing it was not given there. RefreshCellView is the list's
// "redraw every visible cell" (after a purchase, a gun change).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RecyclingListView;

class ListCellView : public Component {
 public:
  ListCellView() = default;

  // The data index shown, or -1 while recycled.
  int DataIndex() const { return dataIndex_; }
  // The list's own index of the cell; equal to the data index (the list does not loop).
  int CellIndex() const { return cellIndex_; }
  RecyclingListView* List() const { return list_; }

  virtual void RefreshCellView() {}

 private:
  friend class RecyclingListView;
  int dataIndex_ = -1;
  int cellIndex_ = -1;
  RecyclingListView* list_ = nullptr;
};

}  // namespace engine
