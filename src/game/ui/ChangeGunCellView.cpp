/*
 * Fills a recycled list cell with one gun and turns its tap into a gun change. The cell holds no
 * equipped flag: it compares its gunId with the game manager's current index each time it needs to
 * know. It reaches the selection frame only through the strips, which ignore the call while they
 * are not visible.
 */
#include "game/ui/ChangeGunCellView.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/ChangeGunController.h"

namespace game {

bool ChangeGunCellView::IsEquipped() const {
  const GameManager* gm = GameManager::InstanceIfAny();
  return gm != nullptr && gm->currentGunIndex == gunId;
}

void ChangeGunCellView::SetData(std::string_view icon, int id, bool unlocked) {
  if (avt != nullptr) {
    avt->SetSprite(icon);
    // The native size comes from the sprite sheet, so it is taken only for an icon the sheet has.
    if (engine::UiSystem* ui = engine::UiSystem::Find(GetScene()); ui != nullptr && ui->Sprites().Has(icon)) {
      avt->SetNativeSize(ui->Sprites());
    }
  }
  gunId = id;
  isUnlocked = unlocked;
  if (myButton != nullptr) {
    myButton->SetInteractable(unlocked);
    // Cells are filled again and again; without this each refill would add one more tap listener.
    myButton->RemoveAllListeners();
    if (unlocked) {
      myButton->AddListener([this] { OnTap(); });
    }
  }
  if (pannelLocked != nullptr) {
    pannelLocked->SetActive(!unlocked);
  }
  // Needs the new gunId, so it comes after the assignment above.
  if (IsEquipped()) {
    ChangeGunController::ForEachStrip([this](ChangeGunController& strip) { strip.AssignSelectorUi(*this); });
  }
}

void ChangeGunCellView::OnTap() {
  // The equipped gun: no sound, no change, the frame stays.
  if (!isUnlocked || IsEquipped()) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  GameManager* gm = GameManager::InstanceIfAny();
  // A refused change leaves the frame where it is.
  if (gm != nullptr && gm->ChangeGun(gunId)) {
    const int id = gunId;
    ChangeGunController::ForEachStrip([id](ChangeGunController& strip) { strip.UpdateChangeGunUI(id); });
  }
}

void ChangeGunCellView::OnDisable() {
  if (IsEquipped()) {
    ChangeGunController::ForEachStrip([](ChangeGunController& strip) { strip.AssignDisableSelectorUi(false); });
  }
}

void ChangeGunCellView::OnDestroy() {
  // Whatever it shows: a frame left on a dying cell would die with it.
  ChangeGunController::ForEachStrip([this](ChangeGunController& strip) {
    if (strip.IsSelectingOn(*this)) {
      strip.AssignDisableSelectorUi(true);
    }
  });
}

}  // namespace game
