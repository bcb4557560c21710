// A cell, a delegate and a list fixture for the recycling list view tests.
#pragma once

#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/ListViewDelegate.h"
#include "engine/ui/RecyclingListView.h"

namespace engine::testing {

// Supplies a cell that records which item it was filled with, a delegate that answers from plain
// fields, and a fixture that joins both to a list. A reload asks the delegate for count and sizes;
// FillCell then writes the index into the cell, where ShownIndices reads it back. Tests therefore
// change the delegate's fields first and call ReloadData after. Snap reports go into snaps and
// snappedCells together, so equal positions in the two belong to one report.
class TestCell : public ListCellView {
 public:
  int shown = -1;
  int refreshes = 0;
  void RefreshCellView() override { ++refreshes; }
};

class TestDelegate : public ListViewDelegate {
 public:
  int count = 20;
  float size = 100.0f;
  // Not owned and not range-checked: the vector must outlive its use by the list and hold at least
  // count entries.
  const std::vector<float>* sizes = nullptr;  // per-cell sizes, when set
  int fills = 0;

  int CellCount(RecyclingListView& /*list*/) override { return count; }
  float CellSize(RecyclingListView& /*list*/, int dataIndex) override {
    return sizes != nullptr ? (*sizes)[static_cast<std::size_t>(dataIndex)] : size;
  }
  void FillCell(RecyclingListView& /*list*/, ListCellView& cell, int dataIndex) override {
    // The cast is unchecked, so this delegate works only with prefabs whose cell component is a
    // TestCell.
    static_cast<TestCell&>(cell).shown = dataIndex;
    ++fills;
  }
};

inline Prefab TestCellPrefab() {
  return Prefab{"Cell", [](SceneObject& root) {
                  RectTransform::Of(root);
                  root.AddComponent<UiImage>();
                  root.AddComponent<TestCell>();
                }};
}

// A 400x300 viewport in the middle of a 1920x1080 overlay canvas.
class ListViewSceneTest : public UiSceneTest {
 protected:
  static constexpr float kViewportTop = 540.0f + 150.0f;

  // Members are initialised in the order they are declared, so canvas, viewport and list must keep
  // that order: each is built from the one before.
  explicit ListViewSceneTest(ScrollDirection direction = ScrollDirection::Vertical)
      : canvas(MakeCanvas()),
        viewport(MakeRect(canvas.Object(), "Viewport", {}, {400.0f, 300.0f})),
        list(viewport.Object().AddComponent<RecyclingListView>(direction)) {
    viewport.Object().AddComponent<UiImage>();  // so drags between cells still hit the list
    list.SetCellPrefab(TestCellPrefab());
    list.SetDelegate(&delegate);
    list.ReloadData();
    snaps.reserve(64);  // reports must not allocate inside the allocation test
    snappedCells.reserve(64);
    list.SetSnappedCallback([this](RecyclingListView& view, int cellIndex, int dataIndex, ListCellView* cell) {
      EXPECT_EQ(&view, &list);
      EXPECT_EQ(cellIndex, dataIndex);
      snaps.push_back(dataIndex);
      snappedCells.push_back(cell);
    });
  }

  std::vector<int> ShownIndices() const {
    std::vector<int> shown;
    for (const ListCellView* cell : list.VisibleCells()) {
      shown.push_back(static_cast<const TestCell*>(cell)->shown);
      // Compares the list's own index with the one FillCell wrote, which catches a recycled cell
      // that was moved but not refilled.
      EXPECT_EQ(cell->DataIndex(), shown.back());
      EXPECT_TRUE(cell->Object().ActiveInScene());
    }
    return shown;
  }

  void StepUntilSettled() {
    driver.StepUntil([this] { return !list.IsSnapping() && !list.IsJumping(); }, 2.0);
  }

  TestDelegate delegate;
  Canvas& canvas;
  RectTransform& viewport;
  RecyclingListView& list;
  std::vector<int> snaps;
  std::vector<ListCellView*> snappedCells;
};

}  // namespace engine::testing
