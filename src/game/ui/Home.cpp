/*
 * Wires the home screen's four buttons to handlers that hand over to the UI, sound and level
 * managers.
 */
#include "game/ui/Home.h"

#include "engine/ui/UiButton.h"
#include "game/audio/SoundManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupMessages.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/UiManager.h"

namespace game {

namespace {

void Listen(engine::UiButton* button, engine::UiButton::Listener listener) {
  if (button != nullptr) {
    // Dropping earlier listeners keeps one tap to one handler, even on a button that was wired
    // before.
    button->RemoveAllListeners();
    button->AddListener(std::move(listener));
  }
}

}  // namespace

void Home::OnCreate() {
  Listen(playButton, [this] { OnPlay(); });
  Listen(gunShopButton, [this] { OnGunShop(); });
  Listen(skinShopButton, [this] { OnSkinShop(); });
  Listen(settingButton, [this] { OnSetting(); });
}

void Home::OnPlay() {
  UiManager& ui = UiManager::Instance();
  if (ui.IsGunShopShown()) {
    return;  // the shop covers the home screen; it is closed first
  }
  // The screen is switched before StartLevel, so the level begins with the in-level UI in place. A
  // missing sound manager only skips the music change.
  ui.ChangeHomeToInGame();
  PlaySound(SingleSoundFx::Tap);
  if (SoundManager* sounds = SoundManager::Instance()) {
    sounds->ChangeHomeToInGame();
  }
  LevelManager::Instance().StartLevel();
}

void Home::OnGunShop() {
  PlaySound(SingleSoundFx::Tap);
  UiManager::Instance().ShowGunShop();
}

void Home::OnSkinShop() {
  UiManager::Instance().ShowNotice(Popup::kDefaultTitle, PopupMessages::ComingSoon, "OK", nullptr);
  PlaySound(SingleSoundFx::Tap);
}

void Home::OnSetting() {
  // Without a settings popup the tap still makes its sound.
  if (SettingPopup* setting = UiManager::Instance().settingPopup) {
    setting->Active();
  }
  PlaySound(SingleSoundFx::Tap);
}

}  // namespace game
