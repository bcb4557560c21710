/*
 * Puts a frame sprite and an icon sprite on one list item, skipping whichever image is null.
 */
#include "game/ui/AbilityUiBasic.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace game {

void AbilityUiBasic::SetIcon(std::string_view iconSprite, std::string_view borderSprite) {
  if (border != nullptr) {
    border->SetSprite(borderSprite);
  }
  if (icon == nullptr) {
    return;
  }
  icon->SetSprite(iconSprite);
  // An icon the catalogue lacks keeps its previous size.
  if (engine::UiSystem* ui = engine::UiSystem::Find(GetScene()); ui != nullptr && ui->Sprites().Has(iconSprite)) {
    icon->SetNativeSize(ui->Sprites());
  }
}

}  // namespace game
