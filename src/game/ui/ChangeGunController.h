// The in-level gun strip: a horizontal recycling list of every gun's icon,
// shown in the ability popup and in the station's gift popup, with a
// selection frame over the equipped gun.
//
// Show rebuilds it each time its popup opens: the gun table without the
// placeholder entry, ordered equipped gun first, then the other unlocked
// guns, then the locked ones, each group in table order (three passes over
// the table; a stable sort would ask for a buffer each time). The strip
// keeps pointers into the game manager's gun table, which lives as long as
// the scene; Prepare (at the game's launch) reserves the list for the whole
// table and makes the list's cells, so a rebuild allocates nothing.
//
// The frame (selecting) is one object moved from cell to cell: laid over a
// cell it becomes that cell's child; hidden, it stays where it is unless the
// cell is being destroyed, when it goes back under the strip. Everything
// that moves the frame acts only while the strip is visible, so a strip in
// a closed popup keeps still. A gun change from either strip moves the frame
// of both (ForEachStrip reaches the two popups through the screen manager).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ListViewDelegate.h"

namespace engine {
class RecyclingListView;
class SceneObject;
}  // namespace engine

namespace game {

class ChangeGunCellView;
struct GunInfo;

class ChangeGunController : public engine::Component, public engine::ListViewDelegate {
 public:
  // Room for the game manager's gun table, and the cells to show it, each
  // with room for the selection frame (a set-up step).
  void Prepare();
  void Show();
  void UpdateChangeGunUI(int newGunID);
  void AssignSelectorUi(ChangeGunCellView& cell);
  void AssignDisableSelectorUi(bool isDestroy);

  // ---- the list view's delegate
  int CellCount(engine::RecyclingListView& list) override;
  float CellSize(engine::RecyclingListView& list, int dataIndex) override;
  void FillCell(engine::RecyclingListView& list, engine::ListCellView& cell, int dataIndex) override;

  // The strips of the ability popup and of the gift popup that exist.
  static void ForEachStrip(const std::function<void(ChangeGunController&)>& action);

  bool IsVisible() const;
  bool IsSelectingOn(const ChangeGunCellView& cell) const;
  // The strip's guns in display order (ids), for the front ends and the bot.
  const std::vector<const GunInfo*>& Datas() const { return datas; }
  // The cell showing the gun, when it is in view.
  ChangeGunCellView* CellOf(int gunId) const;

  // ---- set in the scene
  engine::RecyclingListView* scroller = nullptr;
  engine::Prefab cellViewTemplate;
  engine::SceneObject* selecting = nullptr;
  float height = 150.0f;

 private:

  std::vector<const GunInfo*> datas;
};

}  // namespace game
