// What a RecyclingListView asks of the code that owns its data.
//
// The list asks for the number of cells and every cell's size (along the
// scroll direction, in canvas units) when it reloads, and for a cell's content
// each time it shows a recycled cell for a data index. FillCell receives a
// cell of the prefab's type: cast it to the derived cell and fill it.
#pragma once

namespace engine {

class ListCellView;
class RecyclingListView;

class ListViewDelegate {
 public:
  virtual ~ListViewDelegate() = default;
  virtual int CellCount(RecyclingListView& list) = 0;
  virtual float CellSize(RecyclingListView& list, int dataIndex) = 0;
  virtual void FillCell(RecyclingListView& list, ListCellView& cell, int dataIndex) = 0;
};

}  // namespace engine
