#include "game/ui/SelectAbilityPopup.h"

#include "game/abilities/AbilitesSystem.h"

namespace game {

void SelectAbilityPopup::Show(bool isStart, int levelTrainIncreased) {
  isShowing = true;
  isChosen = false;
  isStartSelect = isStart;
  remaining = levelTrainIncreased;
  ++shownCount;
  AbilitesSystem::Instance().SetupDataScrollers(isStart);
}

void SelectAbilityPopup::Close() { isShowing = false; }

void SelectAbilityPopup::CloseOnly() { isShowing = false; }

void SelectAbilityPopup::Choose() {
  if (!isShowing || isChosen) {
    return;
  }
  isChosen = true;
  AbilitesSystem::Instance().ChooseAbilityEndWave(AbilityGenType::Bullets, AbilityType::Multishot, {});
}

}  // namespace game
