/*
 * Fills one strip marker with its height, state image and optional icon; ChangeState swaps the
 * state image alone.
 */
#include "game/ui/WaveUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace game {

void WaveUI::SetData(float height, std::string_view sprite, std::string_view checkpointOrBoss) {
  if (rect != nullptr) {
    // The width is carried over from the current size.
    rect->SetSize({rect->Size().x, height});
  }
  ChangeState(sprite);
  if (checkpointOrBossImg == nullptr) {
    return;
  }
  const bool hasIcon = !checkpointOrBoss.empty();
  checkpointOrBossImg->Object().SetActive(hasIcon);
  if (hasIcon) {
    checkpointOrBossImg->SetSprite(checkpointOrBoss);
    // Follows SetSprite because the native size depends on the sprite in place.
    checkpointOrBossImg->SetNativeSize();
  }
}

void WaveUI::ChangeState(std::string_view sprite) {
  if (img != nullptr) {
    img->SetSprite(sprite);
  }
}

}  // namespace game
