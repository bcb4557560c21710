/*
 * Updates one counter's text, icon and draw order, and leaves out whichever of these parts is not
 * wired.
 */
#include "game/ui/UnitUi.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

namespace game {

void UnitUi::UpdateText(int value) {
  if (displayText != nullptr) {
    displayText->SetTextFormatted("{}", value);
  }
}

// The rate passed on is 10 / 0.12, about 83 swings a second.
void UnitUi::PunchScale() {
  if (icon == nullptr) {
    return;
  }
  engine::TweenManager& tweens = GetScene().Tweens();
  engine::Transform& transform = icon->GetTransform();
  // Completing the old punch, not just stopping it, lets the new one start from the rest scale.
  tweens.Kill(icon->Object(), /*complete=*/true);
  // The engine counts vibrato per second; the punch swings ten times over its length.
  tweens.PunchScale(transform, {kPunch, kPunch, 0.0f}, kPunchSeconds, kPunchVibrato / kPunchSeconds, 1.0f)
      .SetTarget(&icon->Object());
}

void UnitUi::SetUpperOrDown(bool isUpper) {
  if (myCanvas != nullptr) {
    myCanvas->SetSortingOrder(isUpper ? upSortingOrder : downSortingOrder);
  }
}

// Compares with upSortingOrder, so the two orders must differ for this to tell up from down.
bool UnitUi::IsUpper() const { return myCanvas != nullptr && myCanvas->SortingOrder() == upSortingOrder; }

}  // namespace game
