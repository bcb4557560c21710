// Constants several parts of the game share: the ground's scrolling speed
// (what the station, seeds, egg and death smoke drift with), the inline icon
// tag of a coin in texts, and the screen's right border in world units.
//
// The right border follows the screen's shape: a screen wider than 16:9
// shows more track, by the camera scaler (ScaleCamera), which it sets here
// whenever the shape changes; both front ends thus place things off screen
// at the same x for the same shape.
#pragma once

#include <string_view>

namespace game {

struct Common {
  // World units per second the ground scrolls while the train rolls.
  static constexpr float BaseSpeedMove = 7.0f;
  static constexpr std::string_view CoinSprite = "<sprite name=coin1>";
  // Half the width of the 16:9 view in world units.
  static constexpr float kReferenceHalfWidth = 9.2f;

  // World x of the screen's right edge: camera scaler x 9.2.
  static float RightBorderX();
  // How much wider than 16:9 the screen is (1 for 16:9 or narrower).
  static float CameraScaler();
  static void SetCameraScaler(float scaler);
};

}  // namespace game
