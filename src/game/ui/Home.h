// The home screen between levels: the level is set up behind it and rests
// until play is pressed. Only its two buttons exist so far: play (the level
// starts: LevelManager.StartLevel) and the gun shop.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class UiButton;
}

namespace game {

class Home : public engine::Component {
 public:
  void OnPlay();
  void OnGunShop();

  engine::UiButton* playButton = nullptr;
  engine::UiButton* gunShopButton = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace game
