// A start-of-level gun card: it offers one gun beside the start-of-level
// ability roll. A tap equips the gun and counts as one of the start
// selection's takes (AbilitesSystem::ChangeStartSelectCount, which ends the
// selection at its second take); the card then hides. Shown, it grows from
// growFrom to full size with an out-back ease, its button off until then.
//
// Where the cards stand and which gun each offers is the scene's to decide;
// the shipped level scene places none yet.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class GunSelectUI : public engine::Component {
 public:
  void SetData(std::string_view iconName, int gunId, std::string_view name);
  // Equips the card's gun and logs the start-of-level gun choice.
  void ChangeGun();
  // The button's tap.
  void OnTap();
  bool IsGrowing() const { return isGrowing_; }

  engine::UiImage* icon = nullptr;
  engine::UiButton* button = nullptr;
  engine::UiText* nameText = nullptr;
  int gunId = 0;
  float growFrom = 0.2f;
  float growDuration = 0.5f;

 protected:
  void OnCreate() override;

 private:
  void BindButton();

  bool isBound_ = false;
  bool isGrowing_ = false;
};

}  // namespace game
