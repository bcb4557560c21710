// One gun icon of the in-level gun strip (a cell of its recycling list):
// the gun's select icon, a lock overlay on a gun not yet unlocked, and a
// button that equips the gun.
//
// A tap on an unlocked gun other than the equipped one plays the button
// sound and asks the game manager to change gun; when it changed, the
// selection frame of both strips moves to the new gun. A tap on the
// equipped gun does nothing at all, and a locked gun's button is off. The
// cell showing the equipped gun carries the frame; when such a cell is
// hidden (recycled, or its popup closes) the frame is hidden with it, and
// when it is destroyed the frame goes back to its strip first, so it is
// never destroyed along with a cell.
#pragma once

#include <string_view>

#include "engine/ui/ListCellView.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
}  // namespace engine

namespace game {

class ChangeGunCellView : public engine::ListCellView {
 public:
  void SetData(std::string_view icon, int gunId, bool isUnlocked);
  // The button's tap (the engine's click and the bot's press both land here).
  void OnTap();
  bool IsUnlocked() const { return isUnlocked; }

  engine::UiButton* myButton = nullptr;
  engine::UiImage* avt = nullptr;
  int gunId = 0;
  engine::SceneObject* pannelLocked = nullptr;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool IsEquipped() const;

  bool isUnlocked = false;
};

}  // namespace game
