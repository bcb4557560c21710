// The screens' values as the scene sets them (data/scene.json, "screens"):
// the countdown's first number, the lengths of the popups' "Active" and
// "Deactive" animator states, the draw orders of the screens' own popups,
// the top bar and the input barrier, and the sound switches' handle places
// and sprites. The layouts around them are the builder's artwork.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace game {

class JsonFields;

struct ScreensSceneValues {
  int maxCountdown = 3;
  float popupActiveSeconds = 0.25f;
  float popupDeactiveSeconds = 0.2f;
  int topBarSortingOrder = 5;
  int topBarOnTopSortingOrder = 45;
  int pauseSortingOrder = 35;
  int countdownSortingOrder = 36;
  int settingSortingOrder = 38;
  int confirmSortingOrder = 40;
  // Above everything: nothing the game draws may take a press while it shows.
  int barrierSortingOrder = 100;
  // The switch handle's x for off (0) and on (1), canvas units in the switch.
  std::array<float, 2> toggleHandleX{-45.0f, 45.0f};
  std::array<std::string, 2> toggleSprites{"toggle_off", "toggle_on"};
};

// Reads the "screens" section (required; strict; on any problem `out` keeps its values).
void ReadScreensSceneValues(JsonFields& root, std::vector<std::string>& errors, ScreensSceneValues& out);

}  // namespace game
