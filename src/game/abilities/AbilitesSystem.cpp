#include "game/abilities/AbilitesSystem.h"

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiButton.h"
#include "game/abilities/AbilitiesFxPooling.h"
#include "game/abilities/AbilityFxType.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/BaseGun.h"
#include "game/core/GameManager.h"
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
#include "game/util/ZelvoUtility.h"

namespace game {

namespace {

constexpr int kChooseFxBase = static_cast<int>(MultiFxType::ChooseBullet);
constexpr int kChooseSoundBase = static_cast<int>(SingleSoundFx::ChooseBullet);
// Above the Fire event's own time, so float sums of frame deltas that end the
// wait a hair early still let the animation reach the event.
constexpr float kFireFloorMargin = 0.01f;

template <typename List>
bool Contains(const List& list, AbilityType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

void RemoveType(std::vector<Ability>& list, AbilityType type) {
  std::erase_if(list, [type](const Ability& a) { return a.abilityType == type; });
}

void RemoveTypes(std::vector<Ability>& list, const std::vector<AbilityType>& types) {
  std::erase_if(list, [&types](const Ability& a) { return Contains(types, a.abilityType); });
}

void RemoveFirst(std::vector<int>& list, int value) {
  if (const auto it = std::find(list.begin(), list.end(), value); it != list.end()) {
    list.erase(it);
  }
}

engine::Vector3 TrainPosition() {
  if (const TrainController* train = TrainController::InstanceIfAny()) {
    return train->GetTransform().Position();
  }
  return {};
}

bool IsShown(const AbilityController* reel) { return reel != nullptr && reel->Object().ActiveSelf(); }

}  // namespace

// ---------------------------------------------------------------- registry

void AbilitesSystem::OnCreate() {
  Singleton<AbilitesSystem>::OnCreate();
  if (Object().IsDestroyPending()) {
    return;
  }
  isCreated = true;
  GatherAbilitiesPossible();
}

void AbilitesSystem::SetCatalogue(const AbilityCatalogue& catalogue) {
  abilityData = catalogue.abilityData;
  abilityBorder = catalogue.abilityBorder;
  defaultGens = catalogue.defaultGens;
  if (isCreated) {
    GatherAbilitiesPossible();
  }
}

void AbilitesSystem::GatherAbilitiesPossible() {
  abilitiesPossible.clear();
  for (const AbilityGen& gen : abilityData.abilityGens) {
    abilitiesPossible.insert(abilitiesPossible.end(), gen.abilities.begin(), gen.abilities.end());
  }
  // Room for an offer and a level's takes without growing during play.
  abilitiesChoosed.reserve(abilitiesPossible.size());
  abilitiesInRoll.reserve(kReelCount);
  oldAbilitiesInRoll.reserve(kReelCount);
}

void AbilitesSystem::ChooseAbility(AbilityType abilityType) {
  int level = 1;
  const auto it = std::find_if(abilitiesChoosed.begin(), abilitiesChoosed.end(),
                               [abilityType](const auto& taken) { return taken.first == abilityType; });
  if (it != abilitiesChoosed.end()) {
    level = ++it->second;
  } else {
    abilitiesChoosed.emplace_back(abilityType, level);
  }
  NewAbilityExecute(abilityType, level);
}

std::vector<Ability> AbilitesSystem::GetListAbilityChoosed() const {
  std::vector<Ability> list;
  for (const Ability& ability : abilitiesPossible) {
    if (IsTaken(ability.abilityType)) {
      list.push_back(ability);
    }
  }
  return list;
}

AbilityGenType AbilitesSystem::AbilityGenTypeBy(AbilityType abilityType) const {
  for (const AbilityGen& gen : abilityData.abilityGens) {
    for (const Ability& ability : gen.abilities) {
      if (ability.abilityType == abilityType) {
        return gen.abilityGenType;
      }
    }
  }
  return AbilityGenType::Bullets;
}

const Ability* AbilitesSystem::GetAbilityBy(AbilityGenType gen, AbilityType abilityType) const {
  for (const Ability& ability : GroupAbilities(gen)) {
    if (ability.abilityType == abilityType) {
      return &ability;
    }
  }
  return nullptr;
}

int AbilitesSystem::AbilityLevel(AbilityType abilityType) const {
  for (const auto& [type, level] : abilitiesChoosed) {
    if (type == abilityType) {
      return level;
    }
  }
  return 0;
}

bool AbilitesSystem::IsTaken(AbilityType type) const { return AbilityLevel(type) > 0; }

void AbilitesSystem::ResetAbilityChoosed() {
  abilitiesChoosed.clear();
  abilityGiftSelects.clear();
  isChooseBulletInLevel2 = false;
  isChooseBulletInLevel3 = false;
  isChooseBulletAfterLevel3 = false;
  isExistHealthGen = false;
  abilitiesInRoll.clear();
  oldAbilitiesInRoll.clear();
}

const std::vector<Ability>& AbilitesSystem::GroupAbilities(int gen) const {
  static const std::vector<Ability> kNone;
  if (gen < 0 || gen >= static_cast<int>(abilityData.abilityGens.size())) {
    return kNone;
  }
  return abilityData.abilityGens[static_cast<std::size_t>(gen)].abilities;
}

const std::vector<Ability>& AbilitesSystem::GroupAbilities(AbilityGenType gen) const {
  return GroupAbilities(static_cast<int>(gen));
}

// ---------------------------------------------------------------- candidates

int AbilitesSystem::RollLevel() const {
  const GameManager* gm = GameManager::InstanceIfAny();
  return gm != nullptr ? gm->CurrentTrainLevelInRoll() : 1;
}

bool AbilitesSystem::IsBulletFilteredForLevel(AbilityGenType gen) const {
  if (gen != AbilityGenType::Bullets) {
    return false;
  }
  const LevelManager* level = LevelManager::InstanceIfAny();
  const int currentLevel = level != nullptr ? level->CurrentLevel() : 1;
  return currentLevel < RemoteConfig::Instance().LevelStartHasBouncingPiercingshot();
}

namespace {

// Filter step 4: a taken ability that is still a candidate keeps its
// conflicts out, and leaves itself once at its maximum level.
void RemoveByTaken(std::vector<Ability>& candidates, const std::vector<std::pair<AbilityType, int>>& taken) {
  for (const auto& [type, level] : taken) {
    const AbilityType wanted = type;  // a structured binding cannot be captured before clang 16
    const auto it = std::find_if(candidates.begin(), candidates.end(),
                                 [wanted](const Ability& a) { return a.abilityType == wanted; });
    if (it == candidates.end()) {
      continue;
    }
    const Ability holder = *it;
    RemoveTypes(candidates, holder.conflictAbilities);
    if (holder.IsMaxSelect(level)) {
      RemoveType(candidates, type);
    }
  }
}

}  // namespace

std::vector<Ability> AbilitesSystem::AbilitiesCanRandom(AbilityGenType gen) const {
  std::vector<Ability> candidates = GroupAbilities(gen);
  if (IsBulletFilteredForLevel(gen)) {
    RemoveType(candidates, AbilityType::Piercingshot);
    RemoveType(candidates, AbilityType::BouncingBullet);
  }
  for (const Ability& offered : abilitiesInRoll) {
    RemoveType(candidates, offered.abilityType);
  }
  RemoveByTaken(candidates, abilitiesChoosed);
  for (const Ability& offered : abilitiesInRoll) {
    RemoveTypes(candidates, offered.conflictAbilities);
  }
  if (gen != AbilityGenType::Boosts && gen != AbilityGenType::Healths) {
    for (const Ability& old : oldAbilitiesInRoll) {
      RemoveType(candidates, old.abilityType);
    }
  }
  return candidates;
}

int AbilitesSystem::CountOfferableWithoutOldRoll() const {
  int total = 0;
  for (int g = 0; g < static_cast<int>(abilityData.abilityGens.size()); ++g) {
    const auto gen = static_cast<AbilityGenType>(g);
    std::vector<Ability> candidates = GroupAbilities(gen);
    if (IsBulletFilteredForLevel(gen)) {
      RemoveType(candidates, AbilityType::Piercingshot);
      RemoveType(candidates, AbilityType::BouncingBullet);
    }
    RemoveByTaken(candidates, abilitiesChoosed);
    for (const Ability& old : oldAbilitiesInRoll) {
      RemoveType(candidates, old.abilityType);
    }
    total += static_cast<int>(candidates.size());
  }
  return total;
}

// ---------------------------------------------------------------- single picks

AbilityGenType AbilitesSystem::GenRandom() const {
  engine::Random& random = GetScene().GetRandom();
  if (RollLevel() < kExplosiveFromRollLevel) {
    return static_cast<AbilityGenType>(random.Range(0, 3));
  }
  int gen = random.Range(0, kAbilityGenCount);
  while (gen == static_cast<int>(AbilityGenType::Elementals)) {
    gen = random.Range(0, kAbilityGenCount);
  }
  return static_cast<AbilityGenType>(gen);
}

void AbilitesSystem::AppendRandomOf(const std::vector<Ability>& candidates) {
  abilitiesInRoll.push_back(ListExtension::GetRandom(candidates, GetScene().GetRandom()));
}

void AbilitesSystem::RandomHealthToAbilityRoll() {
  isExistHealthGen = true;
  const TrainController* train = TrainController::InstanceIfAny();
  const float percentHp = train != nullptr ? train->PercentHp() : 1.0f;
  const AbilityType type = percentHp < kHealBelowPercentHp ? AbilityType::Heal : AbilityType::HpBoost;
  // The loader guarantees both; a hand-made catalogue without them gets a shorter offer.
  if (const Ability* health = GetAbilityBy(AbilityGenType::Healths, type)) {
    abilitiesInRoll.push_back(*health);
  }
}

void AbilitesSystem::CheckToRandomHealToAbilityRoll() {
  if (isExistHealthGen) {
    RandomAbility(AbilityGenType::Boosts);
  } else {
    RandomHealthToAbilityRoll();
  }
}

void AbilitesSystem::RandomHealthOrBoost() {
  if (ZelvoUtility::RandomDir() < 0) {
    RandomHealthToAbilityRoll();
  } else {
    RandomAbility(AbilityGenType::Boosts);
  }
}

void AbilitesSystem::RandomAbility(AbilityGenType gen) {
  while (gen == AbilityGenType::Healths && isExistHealthGen) {
    gen = GenRandom();
  }
  if (gen == AbilityGenType::Healths) {
    RandomHealthToAbilityRoll();
    return;
  }
  if (GroupAbilities(gen).empty()) {
    gen = GenRandom();
  }
  std::vector<Ability> candidates = AbilitiesCanRandom(gen);
  if (gen == AbilityGenType::Bullets && candidates.empty()) {
    if (ZelvoUtility::RandomDir() > 0) {
      candidates = AbilitiesCanRandom(AbilityGenType::Boosts);
      if (!candidates.empty()) {
        AppendRandomOf(candidates);
      } else {
        RandomHealthToAbilityRoll();
      }
    } else {
      CheckToRandomHealToAbilityRoll();
    }
    return;
  }
  if (candidates.empty()) {
    candidates = AbilitiesCanRandom(AbilityGenType::Boosts);
    if (candidates.empty()) {
      RandomHealthToAbilityRoll();
      return;
    }
  }
  AppendRandomOf(candidates);
}

// ---------------------------------------------------------------- the two rule sets

void AbilitesSystem::SetupDataScrollers(bool isStart) {
  if (RemoteConfig::Instance().LogicRollAbility() != 0) {
    SetupDataScrollersNew(isStart);
  } else {
    SetupDataScrollersOld(isStart);
  }
}

void AbilitesSystem::SetupDataScrollersNew(bool isStart) {
  ResetAllButtons();
  isStartLevel = isStart;
  isExistHealthGen = false;
  oldAbilitiesInRoll = abilitiesInRoll;
  if (CountOfferableWithoutOldRoll() < kReelCount) {
    // Too little is left to avoid the previous offer: it may come again.
    oldAbilitiesInRoll.clear();
  }
  abilitiesInRoll.clear();

  using G = AbilityGenType;
  const auto setC1 = [this] {
    RandomAbility(GenRandom());
    RandomAbility(GenRandom());
    RandomAbility(GenRandom());
  };
  const auto setC2 = [this] {
    RandomAbility(GenRandom());
    RandomAbility(G::Bullets);
    RandomAbility(GenRandom());
  };
  switch (const int level = RollLevel(); level) {
    case 1:
      RandomAbility(G::Bullets);
      RandomAbility(G::Bullets);
      RandomAbility(G::Bullets);
      break;
    case 2:
      RandomAbility(G::Bullets);
      RandomHealthToAbilityRoll();
      RandomAbility(G::Boosts);
      break;
    case 3:
      if (isChooseBulletInLevel2) {
        RandomAbility(G::Boosts);
        RandomAbility(G::Bullets);
        RandomAbility(G::Boosts);
      } else {
        RandomAbility(G::Bullets);
        RandomHealthOrBoost();
        RandomAbility(G::Bullets);
      }
      break;
    case 4:
      isChooseBulletInLevel3 ? setC1() : setC2();
      break;
    default:
      isChooseBulletAfterLevel3 ? setC1() : setC2();
      break;
  }
  AssignDataToRoll();
}

void AbilitesSystem::SetupDataScrollersOld(bool isStart) {
  ResetAllButtons();
  isStartLevel = isStart;
  abilitiesInRoll.clear();
  genPossibles = defaultGens;
  engine::Random& random = GetScene().GetRandom();

  const GameManager* gm = GameManager::InstanceIfAny();
  const int trainLevel = gm != nullptr ? gm->CurrentTrainLevel() : 1;
  const int first = trainLevel < 2 ? static_cast<int>(AbilityGenType::Boosts)
                                   : random.Range(static_cast<int>(AbilityGenType::Boosts),
                                                  static_cast<int>(AbilityGenType::Healths) + 1);
  if (const std::vector<Ability>& whole = GroupAbilities(first); !whole.empty()) {
    AppendRandomOf(whole);
  }
  RemoveFirst(genPossibles, first);
  if (trainLevel <= 4) {
    RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Explosive));
  }
  if (trainLevel <= 1) {
    RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Healths));
    RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Healths));
  }
  for (int draw = 0; draw < 2 && !genPossibles.empty(); ++draw) {
    int gen = ListExtension::GetRandom(genPossibles, random);
    std::vector<Ability> candidates = AbilitiesCanRandom(static_cast<AbilityGenType>(gen));
    while (candidates.empty()) {
      RemoveFirst(genPossibles, gen);
      if (genPossibles.empty()) {
        break;
      }
      gen = ListExtension::GetRandom(genPossibles, random);
      candidates = AbilitiesCanRandom(static_cast<AbilityGenType>(gen));
    }
    if (candidates.empty()) {
      break;
    }
    AppendRandomOf(candidates);
    RemoveFirst(genPossibles, gen);
  }
  AssignDataToRoll();
}

// ---------------------------------------------------------------- showing the offer

void AbilitesSystem::ResetAllButtons() const {
  for (AbilityController* reel : scrollers) {
    if (reel != nullptr) {
      reel->ResetButton();
    }
  }
}

void AbilitesSystem::AssignDataToRoll() {
  ListExtension::Shuffle(abilitiesInRoll, GetScene().GetRandom());
  const int offered = std::min(kReelCount, static_cast<int>(abilitiesInRoll.size()));
  for (int i = 0; i < offered; ++i) {
    AbilityController* reel = scrollers[static_cast<std::size_t>(i)];
    if (reel == nullptr) {
      continue;
    }
    reel->Object().SetActive(true);
    // The whole catalogue with the offered ability last, where the spin stops.
    std::vector<Ability> entries = abilitiesPossible;
    const AbilityType type = abilitiesInRoll[static_cast<std::size_t>(i)].abilityType;
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [type](const Ability& a) { return a.abilityType == type; });
    if (it != entries.end()) {
      ListExtension::Swap(entries, static_cast<std::size_t>(it - entries.begin()), entries.size() - 1);
    }
    reel->InitDelegate();
    reel->Reload(entries);
  }
  SoundManager* sounds = SoundManager::Instance();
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

void AbilitesSystem::UpdateBulletFlags(AbilityGenType gen) {
  const int level = RollLevel();
  const bool isBullet = gen == AbilityGenType::Bullets;
  isChooseBulletInLevel2 = isBullet && level == 2 && !isChooseBulletInLevel2;
  isChooseBulletInLevel3 = isBullet && level == 3 && !isChooseBulletInLevel3;
  isChooseBulletAfterLevel3 = level > 3 && isBullet;
}

void AbilitesSystem::UpdateChooseAbilityGift() {
  const bool isTwo = abilityGiftSelects.size() == 2;
  for (const AbilityType type : abilityGiftSelects) {
    ShowChoiceFeedback(isTwo ? kAllAbilityGens : static_cast<int>(AbilityGenTypeBy(type)));
    ChooseAbility(type);
  }
  abilityGiftSelects.clear();
}

void AbilitesSystem::ShowChoiceFeedback(int gen) const {
  if (AnyEffectFxPooling* effects = AnyEffectFxPooling::Instance()) {
    effects->Show(kChooseFxBase + gen, TrainPosition());
  }
  PlaySound(static_cast<SingleSoundFx>(kChooseSoundBase + gen));
}

void AbilitesSystem::ChooseFeedbackAndLog(AbilityGenType gen, AbilityType type,
                                          const engine::Vector3& scrollPos) const {
  AnalyticsEvents::Instance().PushEventVersionAndLevel(isStartLevel ? "LEVEL_START_ABILITY_" : "LEVEL_ABILITY_",
                                                       "_" + std::to_string(static_cast<int>(type)));
  const ObjectPooling* pools = ObjectPooling::InstanceIfAny();
  if (pools != nullptr && pools->chooseAbilityFxPooling != nullptr) {
    pools->chooseAbilityFxPooling->Show(static_cast<int>(gen), scrollPos);
  }
}

void AbilitesSystem::ChooseAbilityEndWave(AbilityGenType gen, AbilityType type, const engine::Vector3& scrollPos) {
  UiManager::Instance().ShowBarrier();
  UpdateBulletFlags(gen);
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
  ShowChoiceFeedback(kAllAbilityGens);
  bool isAnyBullet = false;
  for (AbilityController* reel : scrollers) {
    if (reel == nullptr) {
      continue;
    }
    const Ability ability = reel->currentAbility;
    UiManager::Instance().ShowBarrier();
    ChooseAbility(ability.abilityType);
    ChooseFeedbackAndLog(ability.abilityGenType, ability.abilityType, reel->GetTransform().Position());
    reel->ResetButton();
    isAnyBullet = isAnyBullet || ability.abilityGenType == AbilityGenType::Bullets;
  }
  const int level = RollLevel();
  if (level == 2) {
    isChooseBulletInLevel2 = isAnyBullet;
  } else if (level == 3) {
    isChooseBulletInLevel3 = isAnyBullet;
  } else if (level > 3) {
    isChooseBulletAfterLevel3 = isAnyBullet;
  }
  StartContinuation();
}

void AbilitesSystem::StartContinuation() {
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

// ---------------------------------------------------------------- effects

float AbilitesSystem::MinShootDuration(const BaseGun& gun) {
  const auto& data = gun.currentInfo.dataAsset;
  const engine::AnimationData* shoot = data != nullptr ? data->FindAnimation(gun.shootAnim) : nullptr;
  if (shoot == nullptr) {
    return 0.0f;
  }
  for (const engine::EventData& event : shoot->events) {
    if (event.name == BaseGun::kFireEvent) {
      return event.time + kFireFloorMargin;
    }
  }
  return 0.0f;
}

void AbilitesSystem::ApplyShootDurationPercent(BaseGun& gun, float percent) const {
  const float before = gun.currentInfo.shootDuration;
  gun.ChangeShootDurationPercent(percent);
  // Never below the floor by an ability; a period already under it (the gun's own data) is left as it was.
  const float floor = std::min(MinShootDuration(gun), before);
  gun.currentInfo.shootDuration = std::max(gun.currentInfo.shootDuration, floor);
}

void AbilitesSystem::NewAbilityExecute(AbilityType type, int level) {
  if (!Contains(abilityData.effectImmediateAbilities, type)) {
    return;
  }
  abilityLevel = level;
  TrainController* train = TrainController::InstanceIfAny();
  BaseGun* gun = train != nullptr ? train->Gun() : nullptr;
  // Per-level lists are read at level - 1; the rolls stop at maxSelect, and a
  // take past it (only by a direct call) reuses the last entry.
  const auto levelIndex = [this](std::size_t count) {
    return std::min(static_cast<std::size_t>(std::max(abilityLevel - 1, 0)), count - 1);
  };
  switch (type) {
    case AbilityType::Multishot: {
      const auto& levels = abilityData.multishot.shootAndDamagelevels;
      if (gun != nullptr && !levels.empty()) {
        const ShootAndDamage& e = levels[levelIndex(levels.size())];
        gun->ChangeBaseDamagePercent(e.baseDamagePercent);
        ApplyShootDurationPercent(*gun, e.shootDurrationPercent);
        gun->ChangeMultiShootCount(abilityLevel + 1);
      }
      break;
    }
    case AbilityType::DouBullet: {
      const auto& levels = abilityData.douBullet.baseDamagePercentLevels;
      if (gun != nullptr && !levels.empty()) {
        gun->ChangeBaseDamagePercent(levels[levelIndex(levels.size())]);
        gun->ChangeDouBulletCount(abilityLevel + 1);
      }
      break;
    }
    case AbilityType::DiagonalBullet:
      if (gun != nullptr) {
        const DiagonalBullet& d = abilityData.diagonalBullet;
        gun->ChangeBaseDamagePercent(d.baseDamagePercent);
        gun->ChangeDiagonalBulletCount(d.bulletCount, d.angleOffset);
      }
      break;
    case AbilityType::AttackBoost:
      if (gun != nullptr) {
        gun->ChangeBaseDamagePercent(abilityData.attackBoost.baseDamagePercent);
      }
      break;
    case AbilityType::CriticalMaster:
      if (gun != nullptr) {
        gun->ChangeCritPercent(abilityData.criticalMaster.critPercent);
        gun->ChangeDamageCritPercent(abilityData.criticalMaster.damageCritPercent);
      }
      break;
    case AbilityType::AttackSpeedBoost:
      if (gun != nullptr) {
        ApplyShootDurationPercent(*gun, abilityData.attackSpeedBoost.shootDurrationPercent);
      }
      break;
    case AbilityType::Heal:
      if (train != nullptr) {
        train->RestoreHp(abilityData.heal.restoreHpPercent);
      }
      break;
    case AbilityType::HpBoost:
      if (train != nullptr) {
        train->ChangeBaseHp(abilityData.hpBoost.baseMaxHp);
      }
      break;
    default:
      break;
  }
}

void AbilitesSystem::ExecuteBulletHitEnemy(BaseBullet& bullet) {
  const auto& onHit = abilityData.effectOnHitEnemyAbilities;
  const bool isAnyTaken = std::any_of(abilitiesChoosed.begin(), abilitiesChoosed.end(),
                                      [&onHit](const auto& taken) { return Contains(onHit, taken.first); });
  if (!isAnyTaken) {
    bullet.Hide();
    return;
  }
  // The same record at every level: only whether it was taken matters.
  for (const auto& [type, level] : abilitiesChoosed) {
    if (!Contains(onHit, type)) {
      continue;
    }
    if (type == AbilityType::BouncingBullet) {
      bullet.UpdateBouncingBulletAbility(abilityData.bouncingBullet);
    } else if (type == AbilityType::Piercingshot) {
      bullet.UpdatePiercingshotAbility(abilityData.piercingshot);
    }
  }
}

void AbilitesSystem::ExecuteEnemyWhenDeath(const engine::Vector3& enemyPos) {
  const ObjectPooling* pools = ObjectPooling::InstanceIfAny();
  AbilitiesFxPooling* effects = pools != nullptr ? pools->abilitiesFxPooling : nullptr;
  if (effects == nullptr) {
    return;
  }
  for (const auto& [type, level] : abilitiesChoosed) {
    if (!Contains(abilityData.effectOnEnemyDeathAbilities, type)) {
      continue;
    }
    // An on-death ability finds its effect object by its own name.
    if (const std::optional<AbilityFxType> fx = AbilityFxTypeByName(AbilityTypeName(type))) {
      effects->Show(*fx, enemyPos);
    }
  }
}

}  // namespace game
