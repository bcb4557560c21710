// One switch of the settings popup (music, sound effects, vibration). When
// it shows it reads the stored switch (default 1, on) and puts its handle at
// onOffTrans[value] and its background sprite onOffSprite[value] (0 off,
// 1 on). A press plays the button sound, flips the stored value, moves the
// handle and tells the sound manager, which applies and stores it.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/audio/SoundToggleType.h"

namespace engine {
class UiButton;
class UiImage;
class RectTransform;
}  // namespace engine

namespace game {

class SoundToggle : public engine::Component {
 public:
  void OnPress();
  // The switch as stored now.
  int StoredValue() const;
  // The value the switch shows (0 off, 1 on).
  int ShownValue() const { return shown_; }

  engine::UiImage* bg = nullptr;
  // Where the handle sits for off (0) and on (1), as anchored positions.
  std::array<engine::Vector2, 2> onOffTrans{};
  engine::RectTransform* handleObj = nullptr;
  std::array<std::string, 2> onOffSprite{"toggle_off", "toggle_on"};
  SoundToggleType soundToggleType = SoundToggleType::BgMusicValue;
  engine::UiButton* myButton = nullptr;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void ShowValue(int value);

  int shown_ = 1;
};

}  // namespace game
