/*
 * Shows one gun card of a choice and equips its gun when tapped. SetData fills the card, shows it
 * and starts its growth; taps are ignored until that ends. An accepted tap changes the gun,
 * reports it, tells the abilities system and hides the card.
 */
#include "game/ui/GunSelectUI.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/services/AnalyticsEvents.h"

namespace game {

void GunSelectUI::OnCreate() { BindButton(); }

void GunSelectUI::BindButton() {
  // Called from both OnCreate and SetData, whichever comes first; the flag keeps it to one
  // listener. With no button the flag stays false, so a later call can still bind.
  if (isBound_ || button == nullptr) {
    return;
  }
  isBound_ = true;
  button->AddListener([this] { OnTap(); });
}

void GunSelectUI::SetData(std::string_view iconName, int id, std::string_view name) {
  BindButton();
  if (icon != nullptr) {
    icon->SetSprite(iconName);
    if (engine::UiSystem* ui = engine::UiSystem::Find(GetScene()); ui != nullptr && ui->Sprites().Has(iconName)) {
      icon->SetNativeSize(ui->Sprites());
    }
  }
  gunId = id;
  if (nameText != nullptr) {
    nameText->SetText(name);
  }
  Object().SetActive(true);
  engine::Transform& transform = GetTransform();
  engine::TweenManager& tweens = GetScene().Tweens();
  // Stops an earlier growth, which would otherwise fight over the scale and clear isGrowing_ too
  // early.
  tweens.Kill(Object());
  isGrowing_ = true;
  transform.SetLocalScale({growFrom, growFrom, growFrom});
  tweens.Scale(transform, 1.0f, growDuration)
      .SetEase(engine::Ease::OutBack)
      .SetTarget(&Object())
      .OnComplete([this] { isGrowing_ = false; });
}

void GunSelectUI::ChangeGun() {
  GameManager::Instance().ChangeGun(gunId);
  AnalyticsEvents::Instance().PushEventVersionAndLevel("LEVEL_START_GUN_", "_" + std::to_string(gunId));
}

void GunSelectUI::OnTap() {
  // One take per card: a hidden card's button is not reached, and a growing one waits.
  if (!Object().ActiveInScene() || isGrowing_) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  ChangeGun();
  AbilitesSystem::Instance().ChangeStartSelectCount();
  // Hiding comes last and makes the check above turn down a second tap.
  Object().SetActive(false);
}

}  // namespace game
