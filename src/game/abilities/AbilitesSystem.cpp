#include "game/abilities/AbilitesSystem.h"

#include "engine/core/Scene.h"
#include "game/combat/BaseBullet.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/Station.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"

namespace game {

void AbilitesSystem::ChooseAbilityDone(bool isStartSelect) {
  ++chosenCount;
  UiManager::Instance().ShowBarrier();
  GetScene().Tweens().CreateSequence().AppendInterval(delayContinue).AppendCallback(
      [this, isStartSelect] { Continuation(isStartSelect); }).SetTarget(&Object());
}

void AbilitesSystem::ExecuteBulletHitEnemy(BaseBullet& bullet) {
  if (onHitAbilities.empty()) {
    bullet.Hide();
    return;
  }
  for (const OnHitAbility& ability : onHitAbilities) {
    if (const auto* bouncing = std::get_if<BouncingBullet>(&ability)) {
      bullet.UpdateBouncingBulletAbility(*bouncing);
    } else if (const auto* piercing = std::get_if<Piercingshot>(&ability)) {
      bullet.UpdatePiercingshotAbility(*piercing);
    }
  }
}

void AbilitesSystem::Continuation(bool isStartSelect) {
  UiManager& ui = UiManager::Instance();
  ui.DisableBarrier();
  if (!isStartSelect) {
    GameManager::Instance().ShowSelectAbility(0.0f);
    return;
  }
  ui.ShowBarrier();
  if (SelectAbilityPopup* popup = ui.selectAbilityPopup) {
    popup->CloseOnly();
  }
  auto go = [] {
    GameManager::Instance().ContinueAll();
    LevelManager::Instance().StartMoveAndSpawnEnemy(true);
  };
  LevelManager& level = LevelManager::Instance();
  if ((ui.loadingUi != nullptr && ui.loadingUi->isPlayImmediate) || level.station == nullptr) {
    go();
  } else {
    level.station->LeaveFromTrain(go);
  }
}

}  // namespace game
