// STUB so the tree builds while the abilities builder writes the real one.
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

void AbilitesSystem::OnCreate() { Singleton<AbilitesSystem>::OnCreate(); }
void AbilitesSystem::SetCatalogue(const AbilityCatalogue& catalogue) {
  abilityData = catalogue.abilityData;
  abilityBorder = catalogue.abilityBorder;
  defaultGens = catalogue.defaultGens;
}
void AbilitesSystem::ChooseAbility(AbilityType) {}
std::vector<Ability> AbilitesSystem::GetListAbilityChoosed() const { return {}; }
AbilityGenType AbilitesSystem::AbilityGenTypeBy(AbilityType) const { return AbilityGenType::Bullets; }
const Ability* AbilitesSystem::GetAbilityBy(AbilityGenType, AbilityType) const { return nullptr; }
int AbilitesSystem::AbilityLevel(AbilityType) const { return 0; }
void AbilitesSystem::ResetAbilityChoosed() { onHitAbilities.clear(); }
void AbilitesSystem::SetupDataScrollers(bool isStart) { isStartLevel = isStart; }
void AbilitesSystem::ChooseAbilityEndWave(AbilityGenType, AbilityType, const engine::Vector3&) {
  UiManager::Instance().ShowBarrier();
  GetScene().Tweens().CreateSequence().AppendInterval(delayContinue).AppendCallback([this] { Continuation(); }).SetTarget(
      &Object());
}

void AbilitesSystem::Continuation() {
  UiManager& ui = UiManager::Instance();
  ui.DisableBarrier();
  if (!isStartLevel) {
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
void AbilitesSystem::ClaimAllAbility() {}
void AbilitesSystem::EnableButtonScroll() {}
void AbilitesSystem::NewAbilityExecute(AbilityType, int) {}
void AbilitesSystem::ExecuteEnemyWhenDeath(const engine::Vector3&) {}

void AbilitesSystem::ExecuteBulletHitEnemy(BaseBullet& bullet) {
  if (onHitAbilities.empty()) {
    bullet.Hide();
    return;
  }
  for (const auto& ability : onHitAbilities) {
    if (const auto* bouncing = std::get_if<BouncingBullet>(&ability)) {
      bullet.UpdateBouncingBulletAbility(*bouncing);
    } else if (const auto* piercing = std::get_if<Piercingshot>(&ability)) {
      bullet.UpdatePiercingshotAbility(*piercing);
    }
  }
}

}  // namespace game
