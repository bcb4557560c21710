// One counter of the top bar (the coins or the eggs): its text, its icon,
// and its own draw order, which SetUpperOrDown lifts above the popups (a
// popup that sells for coins keeps the balance readable over its backdrop).
// PunchScale punches the icon by 0.3 in x and y for 0.12 s (ten swings,
// elasticity 1); the punch is killed first, so taps in a row never stack
// the icon's scale away from its rest.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class DrawOrder;
class UiText;
class RectTransform;
}  // namespace engine

namespace game {

enum class UnitType { CurrentCoin, CurrentEgg };

class UnitUi : public engine::Component {
 public:
  static constexpr float kPunch = 0.3f;
  static constexpr float kPunchSeconds = 0.12f;
  static constexpr float kPunchVibrato = 10.0f;

  void UpdateText(int value);
  void PunchScale();
  void SetUpperOrDown(bool isUpper);
  bool IsUpper() const;

  UnitType unitType = UnitType::CurrentCoin;
  engine::UiText* displayText = nullptr;
  engine::RectTransform* icon = nullptr;
  engine::DrawOrder* myCanvas = nullptr;
  // The draw orders down (the bar's place) and up (above the popups).
  int downSortingOrder = 5;
  int upSortingOrder = 45;
};

}  // namespace game
