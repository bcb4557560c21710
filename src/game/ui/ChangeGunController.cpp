/*
 * Keeps an ordered list of gun pointers, feeds it to the recycling list as its delegate, and moves
 * one selection frame among the cells. Prepare reserves the room, then Show rebuilds the order and
 * reloads, after which the list's cells are filled through FillCell. A filled cell that shows the
 * equipped gun calls back into AssignSelectorUi, so the frame is laid as part of the fill.
 * Positions in datas are the list's data indices, which CellOf relies on to find a gun's cell.
 */
#include "game/ui/ChangeGunController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/combat/GunData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ChangeGunCellView.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"

namespace game {

// Runs the action on none, one or two strips, the ability popup's first. Hidden strips are passed
// too; the frame methods check visibility themselves.
void ChangeGunController::ForEachStrip(const std::function<void(ChangeGunController&)>& action) {
  UiManager* ui = UiManager::InstanceIfAny();
  if (ui == nullptr) {
    return;
  }
  if (ui->selectAbilityPopup != nullptr && ui->selectAbilityPopup->changeGunController != nullptr) {
    action(*ui->selectAbilityPopup->changeGunController);
  }
  if (ui->abilityGiftEndCheckpoint != nullptr && ui->abilityGiftEndCheckpoint->changeGunController != nullptr) {
    action(*ui->abilityGiftEndCheckpoint->changeGunController);
  }
}

bool ChangeGunController::IsVisible() const { return Object().ActiveInScene(); }

bool ChangeGunController::IsSelectingOn(const ChangeGunCellView& cell) const {
  // Goes by the parent alone, so a hidden frame still counts as being on its last cell.
  return selecting != nullptr && selecting->Parent() == &cell.Object();
}

void ChangeGunController::Prepare() {
  const GameManager* gm = GameManager::InstanceIfAny();
  if (gm == nullptr || gm->gunData == nullptr) {
    return;
  }
  const std::size_t guns = gm->gunData->guns.size();
  datas.reserve(guns);
  if (scroller == nullptr) {
    return;
  }
  // A table of 6 entries needs cells for 5 guns.
  scroller->PrepareFor(static_cast<int>(guns) - 1, height);  // entry 0 is the placeholder
  // The frame visits every cell once, so each cell has room for it among its children.
  if (selecting != nullptr) {
    // The starting parent is remembered so that the frame ends the tour where it began.
    engine::SceneObject* home = selecting->Parent();
    for (engine::ListCellView* cell : scroller->PooledCells()) {
      selecting->SetParent(&cell->Object(), false);
    }
    selecting->SetParent(home, false);
  }
}

void ChangeGunController::Show() {
  if (scroller == nullptr) {
    return;
  }
  // Set before the reload below, which needs the delegate for the count, sizes and contents.
  if (scroller->Delegate() == nullptr) {
    scroller->SetDelegate(this);
  }
  // Clearing keeps the vector's capacity, which is what lets the reserve below do nothing. Without
  // a gun table the list stays empty and the reload shows no guns.
  datas.clear();
  const GameManager* gm = GameManager::InstanceIfAny();
  if (gm != nullptr && gm->gunData != nullptr) {
    const std::vector<GunInfo>& guns = gm->gunData->guns;
    datas.reserve(guns.size());  // nothing once prepared
    const int equipped = gm->currentGunIndex;
    const auto isEquipped = [equipped](const GunInfo& gun) { return static_cast<int>(gun.type) == equipped; };
    // Entry 0 is the placeholder. Equipped first, then unlocked, then locked, table order within each.
    for (std::size_t id = 1; id < guns.size(); ++id) {
      if (isEquipped(guns[id])) {
        datas.push_back(&guns[id]);
      }
    }
    // With guns 1 to 4, gun 3 equipped and only gun 2 locked, the first loop adds 3, the unlocked
    // pass 1 and 4, the locked pass 2: the order is 3, 1, 4, 2.
    for (const bool unlocked : {true, false}) {
      for (std::size_t id = 1; id < guns.size(); ++id) {
        if (!isEquipped(guns[id]) && guns[id].IsUnlocked() == unlocked) {
          datas.push_back(&guns[id]);
        }
      }
    }
  }
  scroller->ReloadData(0.0f);
}

int ChangeGunController::CellCount(engine::RecyclingListView& /*list*/) { return static_cast<int>(datas.size()); }

float ChangeGunController::CellSize(engine::RecyclingListView& /*list*/, int /*dataIndex*/) { return height; }

void ChangeGunController::FillCell(engine::RecyclingListView& /*list*/, engine::ListCellView& cell, int dataIndex) {
  // The index counts in display order, not in the gun table, so it must go through datas.
  const GunInfo& gun = *datas[static_cast<std::size_t>(dataIndex)];
  static_cast<ChangeGunCellView&>(cell).SetData(gun.iconSelect, static_cast<int>(gun.type), gun.IsUnlocked());
}

ChangeGunCellView* ChangeGunController::CellOf(int gunId) const {
  if (scroller == nullptr) {
    return nullptr;
  }
  // Searches the order of the last Show. A gun change does not reorder datas, so the new gun keeps
  // its place until the strip is shown again.
  const auto it = std::find_if(datas.begin(), datas.end(),
                               [gunId](const GunInfo* g) { return static_cast<int>(g->type) == gunId; });
  if (it == datas.end()) {
    return nullptr;
  }
  return static_cast<ChangeGunCellView*>(scroller->CellAtIndex(static_cast<int>(it - datas.begin())));
}

void ChangeGunController::AssignSelectorUi(ChangeGunCellView& cell) {
  if (!IsVisible() || selecting == nullptr) {
    return;
  }
  selecting->SetParent(&cell.Object(), false);
  // The frame may come from another cell, so its local placement is reset for the new parent.
  selecting->GetTransform().SetLocalPosition({});
  selecting->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  // A UI frame sits on the cell's centre, whatever the list made the cell's pivot.
  if (auto* rect = selecting->GetComponent<engine::RectTransform>()) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
  }
  selecting->SetActive(true);
}

void ChangeGunController::UpdateChangeGunUI(int newGunID) {
  if (!IsVisible()) {
    return;
  }
  if (ChangeGunCellView* cell = CellOf(newGunID)) {
    AssignSelectorUi(*cell);
  } else {
    // The new gun's icon is scrolled out of view: its cell lays the frame when it shows.
    AssignDisableSelectorUi(false);
  }
}

void ChangeGunController::AssignDisableSelectorUi(bool isDestroy) {
  if (!IsVisible() || selecting == nullptr) {
    return;
  }
  if (isDestroy) {
    // Only a dying cell needs this; otherwise the frame may stay a hidden child until the next
    // AssignSelectorUi.
    selecting->SetParent(&Object(), false);
  }
  selecting->SetActive(false);
}

}  // namespace game
