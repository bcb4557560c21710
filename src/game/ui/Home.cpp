#include "game/ui/Home.h"

#include "engine/ui/UiButton.h"
#include "game/audio/SoundManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/UiManager.h"

namespace game {

void Home::OnCreate() {
  if (playButton != nullptr) {
    playButton->RemoveAllListeners();
    playButton->AddListener([this] { OnPlay(); });
  }
  if (gunShopButton != nullptr) {
    gunShopButton->RemoveAllListeners();
    gunShopButton->AddListener([this] { OnGunShop(); });
  }
}

void Home::OnPlay() {
  UiManager& ui = UiManager::Instance();
  if (ui.IsGunShopShown()) {
    return;  // the shop covers the home screen; it is closed first
  }
  ui.ChangeHomeToInGame();
  PlaySound(SingleSoundFx::Tap);
  LevelManager::Instance().StartLevel();
}

void Home::OnGunShop() {
  PlaySound(SingleSoundFx::Tap);
  UiManager::Instance().ShowGunShop();
}

}  // namespace game
