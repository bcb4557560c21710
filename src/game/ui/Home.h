// The home screen between levels: the level is set up behind it and rests
// until play is pressed. It shows the level label ("Dungeon N", written by
// UiManager.SetLevelText) and four buttons:
//   play      -> the in-level screen, LevelManager.StartLevel, the button
//                sound, the music fades out
//   gun shop  -> the button sound, the gun shop
//   skin shop -> the confirm popup "Notice" / ComingSoon / "OK", the sound
//   settings  -> the settings popup, the sound
// Play and the shops wait while the gun shop covers the screen.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class Home : public engine::Component {
 public:
  void OnPlay();
  void OnGunShop();
  void OnSkinShop();
  void OnSetting();

  engine::UiText* levelText = nullptr;
  engine::UiButton* playButton = nullptr;
  engine::UiButton* gunShopButton = nullptr;
  engine::UiButton* skinShopButton = nullptr;
  engine::UiButton* settingButton = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace game
