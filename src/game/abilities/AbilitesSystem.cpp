/*
 * Carries an ability offer from the roll to the moment play resumes. SetupDataScrollers builds the
 * offer, AssignDataToRoll puts it on the reels, and SpinReel sets them turning at the end of that
 * frame. ChooseAbilityEndWave, ClaimAllAbility and ChangeStartSelectCount all lead to
 * StartContinuation, and Continuation then branches on the isStartLevel stored when the offer was
 * set up. reelEntries_ and reelSwapped_ must change together, because the second records the one
 * swap that separates each list from catalogue order.
 */
#include "game/abilities/AbilitesSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiButton.h"
#include "game/abilities/AbilityCombatEffects.h"
#include "game/abilities/AbilityEffects.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/Station.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/RemoteConfig.h"
#include "game/train/TrainController.h"
#include "game/ui/AbilityController.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "game/util/EffectPools.h"
#include "game/util/ListExtension.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// ShowChoiceFeedback adds a group value to these bases, so both enums must keep their choose
// entries consecutive and in group order, starting with bullets. Group 2 gives base + 2, and
// kAllAbilityGens lands on the entry after the last group.
constexpr int kChooseFxBase = static_cast<int>(MultiFxType::ChooseBullet);
constexpr int kChooseSoundBase = static_cast<int>(SingleSoundFx::ChooseBullet);

// With no train the result is a default Vector3, so the choice effect still gets a position.
engine::Vector3 TrainPosition() {
  if (const TrainController* train = TrainController::InstanceIfAny()) {
    return train->GetTransform().Position();
  }
  return {};
}

// A missing reel and one whose object is switched off both count as not shown, so callers need no
// null check of their own.
bool IsShown(const AbilityController* reel) { return reel != nullptr && reel->Object().ActiveSelf(); }

}  // namespace

// ---------------------------------------------------------------- registry

void AbilitesSystem::OnCreate() {
  Singleton<AbilitesSystem>::OnCreate();
  // The base hook can leave this object marked for destruction; stopping here keeps isCreated
  // false and gathers nothing for an instance that is about to go.
  if (Object().IsDestroyPending()) {
    return;
  }
  isCreated = true;
  Gather();
}

void AbilitesSystem::SetCatalogue(const AbilityCatalogue& catalogue) {
  registry.SetCatalogue(catalogue);
  // Before creation the catalogue is only stored, and OnCreate gathers it later; afterwards
  // nothing else would trigger the gathering, so it happens here.
  if (isCreated) {
    Gather();
  }
}

// The registry must fill abilitiesPossible first, since PrepareReels takes the addresses of its
// elements. Anything that reallocates that vector has to rebuild the reel lists too, or their
// pointers dangle.
void AbilitesSystem::Gather() {
  registry.GatherAbilitiesPossible();
  rolls.Reserve();
  gifts.Reserve();
  PrepareReels();
}

void AbilitesSystem::PrepareReels() {
  const std::vector<Ability>& catalogue = registry.abilitiesPossible;
  for (std::size_t r = 0; r < reelEntries_.size(); ++r) {
    std::vector<const Ability*>& entries = reelEntries_[r];
    entries.clear();
    entries.reserve(catalogue.size());
    for (const Ability& ability : catalogue) {
      entries.push_back(&ability);
    }
    // Pointing at the last entry means no swap is pending: the undo in AssignDataToRoll then swaps
    // that entry with itself. An empty list uses 0 to avoid wrapping the unsigned size.
    reelSwapped_[r] = entries.empty() ? 0 : entries.size() - 1;
    if (scrollers[r] != nullptr) {
      scrollers[r]->MakeRoomFor(catalogue);
    }
  }
}

void AbilitesSystem::ChooseAbility(AbilityType abilityType) { NewAbilityExecute(abilityType, registry.Take(abilityType)); }

void AbilitesSystem::ResetAbilityChoosed() {
  registry.ResetTaken();
  gifts.Reset();
  rolls.Reset();
}

const Ability* AbilitesSystem::GetRandomAbilityBy(AbilityGenType gen) {
  return gifts.GetRandomAbilityBy(gen, GetScene().GetRandom());
}

// ---------------------------------------------------------------- showing the offer

void AbilitesSystem::SetupDataScrollers(bool isStart) {
  ResetAllButtons();
  // Stored for later steps: it picks the analytics prefix when a choice is logged and the branch
  // taken in Continuation.
  isStartLevel = isStart;
  rolls.Build(RemoteConfig::Instance().LogicRollAbility() != 0, GetScene().GetRandom());
  AssignDataToRoll();
}

void AbilitesSystem::ResetAllButtons() const {
  for (AbilityController* reel : scrollers) {
    if (reel != nullptr) {
      reel->ResetButton();
    }
  }
}

void AbilitesSystem::AssignDataToRoll() {
  std::vector<const Ability*>& offer = rolls.abilitiesInRoll;
  ListExtension::Shuffle(offer, GetScene().GetRandom());
  if (reelEntries_[0].size() != registry.abilitiesPossible.size()) {
    PrepareReels();  // the catalogue was gathered again, or the reels came after it
  }
  // A short offer fills only the first reels: with two abilities offered, reels 0 and 1 are loaded
  // and the loop touches no other.
  const int offered = std::min(kReelCount, static_cast<int>(offer.size()));
  for (int i = 0; i < offered; ++i) {
    const auto r = static_cast<std::size_t>(i);
    AbilityController* reel = scrollers[r];
    if (reel == nullptr) {
      continue;
    }
    reel->Object().SetActive(true);
    // The whole catalogue with the offered ability last, where the spin stops.
    std::vector<const Ability*>& entries = reelEntries_[r];
    // The previous swap has to be undone before searching, or swaps would pile up and the list
    // would drift from catalogue order. With 11 entries and ability 3 offered, 3 and 10 trade
    // places and 3 is remembered; the next offer trades them back first.
    if (!entries.empty()) {
      ListExtension::Swap(entries, reelSwapped_[r], entries.size() - 1);  // back to catalogue order
    }
    const AbilityType type = offer[r]->abilityType;
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [type](const Ability* a) { return a->abilityType == type; });
    // The no-swap value is set first, so a type that is not in the list leaves nothing for the
    // next offer to undo.
    reelSwapped_[r] = entries.empty() ? 0 : entries.size() - 1;
    if (it != entries.end()) {
      reelSwapped_[r] = static_cast<std::size_t>(it - entries.begin());
      ListExtension::Swap(entries, reelSwapped_[r], entries.size() - 1);
    }
    reel->InitDelegate();
    reel->Reload(entries);
  }
  SoundManager* sounds = SoundManager::Instance();
  // The sound is started once per offer and its source is shared by the spins; it stays null
  // without a sound manager.
  engine::AudioSource* rollSound = sounds != nullptr ? sounds->PlayAndReturnSingleSoundFx(SingleSoundFx::RollAbility, false) : nullptr;
  for (int i = 0; i < offered; ++i) {
    if (scrollers[static_cast<std::size_t>(i)] != nullptr) {
      StartRoutine(SpinReel(i, rollSound));
    }
  }
}

// The reels spin from the end of the frame in which they were loaded, once
// their lists have laid out the new entries.
engine::Routine AbilitesSystem::SpinReel(int index, engine::AudioSource* rollSound) {
  co_await engine::WaitEndOfFrame{};
  // The reel is looked up again after the wait, because the slot may have changed since the
  // routine was started. The two flags single out the second and third reels; the first gets false
  // for both.
  if (AbilityController* reel = scrollers[static_cast<std::size_t>(index)]) {
    reel->JumpToSpecifiedIndex(index == 1, index == 2, rollSound);
  }
}

void AbilitesSystem::EnableButtonScroll() {
  for (AbilityController* reel : scrollers) {
    if (reel != nullptr && reel->selectAbilityRepresentButton != nullptr) {
      reel->selectAbilityRepresentButton->SetInteractable(true);
    }
  }
}

// ---------------------------------------------------------------- choices

void AbilitesSystem::ShowChoiceFeedback(int gen) const {
  if (AnyEffectFxPooling* effects = AnyEffectFxPooling::Instance()) {
    effects->Show(kChooseFxBase + gen, TrainPosition());
  }
  PlaySound(static_cast<SingleSoundFx>(kChooseSoundBase + gen));
}

void AbilitesSystem::ChooseFeedbackAndLog(AbilityGenType gen, AbilityType type,
                                          const engine::Vector3& scrollPos) const {
  // The ability is logged by its numeric enum value: type 7 taken at level start passes
  // "LEVEL_START_ABILITY_" and "_7". Renumbering AbilityType would therefore change what the
  // events mean.
  AnalyticsEvents::Instance().PushEventVersionAndLevel(isStartLevel ? "LEVEL_START_ABILITY_" : "LEVEL_ABILITY_",
                                                       "_" + std::to_string(static_cast<int>(type)));
  const ObjectPooling* pools = ObjectPooling::InstanceIfAny();
  if (pools != nullptr && pools->chooseAbilityFxPooling != nullptr) {
    pools->chooseAbilityFxPooling->Show(static_cast<int>(gen), scrollPos);
  }
}

void AbilitesSystem::ChooseAbilityEndWave(AbilityGenType gen, AbilityType type, const engine::Vector3& scrollPos) {
  // Continuation takes this barrier down again after delayContinue, so a path that shows it must
  // also reach StartContinuation.
  UiManager::Instance().ShowBarrier();
  rolls.UpdateBulletFlags(gen);
  ChooseAbility(type);
  ShowChoiceFeedback(static_cast<int>(gen));
  ChooseFeedbackAndLog(gen, type, scrollPos);
  for (AbilityController* reel : scrollers) {
    if (IsShown(reel)) {
      reel->ResetButton();
    }
  }
  StartContinuation();
}

void AbilitesSystem::ClaimAllAbility() {
  // The shared effect at the train plays once for the whole claim, while the loop below gives each
  // reel its own effect and log entry.
  ShowChoiceFeedback(kAllAbilityGens);
  bool isAnyBullet = false;
  for (AbilityController* reel : scrollers) {
    if (reel == nullptr) {
      continue;
    }
    const AbilityType type = reel->currentAbility.abilityType;
    const AbilityGenType gen = reel->currentAbility.abilityGenType;
    UiManager::Instance().ShowBarrier();
    ChooseAbility(type);
    ChooseFeedbackAndLog(gen, type, reel->GetTransform().Position());
    reel->ResetButton();
    isAnyBullet = isAnyBullet || gen == AbilityGenType::Bullets;
  }
  // The bullet flags are updated once, after the loop, from the combined result: one bullet
  // ability among the reels is enough to pass true.
  rolls.UpdateBulletFlagsAfterClaimAll(isAnyBullet);
  StartContinuation();
}

void AbilitesSystem::ChangeStartSelectCount() {
  ++startSelectCount;
  // Only the take that brings the count to exactly 2 continues; the first just counts, and a third
  // would not schedule a second continuation.
  if (startSelectCount != 2) {
    return;
  }
  UiManager::Instance().ShowBarrier();
  for (AbilityController* reel : scrollers) {
    if (IsShown(reel)) {
      reel->ResetButton();
    }
  }
  StartContinuation();
}

void AbilitesSystem::StartContinuation() {
  // The callback captures this, so the sequence is targeted at the manager's own object and dies
  // with it instead of calling into a destroyed manager.
  GetScene().Tweens().CreateSequence().AppendInterval(delayContinue).AppendCallback([this] { Continuation(); }).SetTarget(
      &Object());
}

void AbilitesSystem::Continuation() {
  UiManager& ui = UiManager::Instance();
  ui.DisableBarrier();
  for (AbilityController* reel : scrollers) {
    if (IsShown(reel)) {
      reel->ResetScrollPosition();
    }
  }
  // Outside the level start, control goes back to GameManager with no delay, and the popup is not
  // closed here.
  if (!isStartLevel) {
    GameManager::Instance().ShowSelectAbility(0.0f);
    return;
  }
  ui.ShowBarrier();
  if (SelectAbilityPopup* popup = ui.selectAbilityPopup) {
    popup->CloseOnly();
  }
  // The lambda captures nothing and fetches the managers when it runs, so the station can keep it
  // and call it after this method has returned.
  auto go = [] {
    GameManager::Instance().ContinueAll();
    LevelManager::Instance().StartMoveAndSpawnEnemy(true);
  };
  LevelManager& level = LevelManager::Instance();
  // Without a station, or when the loading screen asks for immediate play, the level starts at
  // once; otherwise the start waits for the station to call back.
  if ((ui.loadingUi != nullptr && ui.loadingUi->isPlayImmediate) || level.station == nullptr) {
    go();
  } else {
    level.station->LeaveFromTrain(go);
  }
}

// ---------------------------------------------------------------- effects

float AbilitesSystem::MinShootDuration(const BaseGun& gun) { return AbilityEffects::MinShootDuration(gun); }

// ChooseAbility comes here for every type; Execute ignores those not listed as immediate, so
// on-hit and on-death abilities only gain their level.
void AbilitesSystem::NewAbilityExecute(AbilityType type, int level) {
  AbilityEffects::Execute(registry.abilityData, type, level);
}

void AbilitesSystem::ExecuteBulletHitEnemy(BaseBullet& bullet) {
  AbilityCombatEffects::BulletHitEnemy(registry.abilityData, registry.abilitiesChoosed, bullet);
}

void AbilitesSystem::ExecuteEnemyWhenDeath(const engine::Vector3& enemyPos) {
  AbilityCombatEffects::EnemyDeath(registry.abilityData, registry.abilitiesChoosed, enemyPos);
}

}  // namespace game
