#include "game/ui/AbilityCellView.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace game {

void AbilityCellView::SetData(const Ability& data) {
  ability = &data;
  if (avt == nullptr) {
    return;
  }
  avt->SetSprite(data.sprite);
  // Without a renderer nobody registered sprite sizes; the template's size stands then, silently.
  if (engine::UiSystem* ui = engine::UiSystem::Find(GetScene()); ui != nullptr && ui->Sprites().Has(data.sprite)) {
    avt->SetNativeSize(ui->Sprites());
  }
}

}  // namespace game
