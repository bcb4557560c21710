#include "game/combat/PlinketBoss.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/anim/TrackEntry.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/routine/Routine.h"
#include "game/combat/PlinketMiniBoss.h"
#include "game/level/LevelManager.h"
#include "game/train/TrainController.h"
#include "game/ui/HealBar.h"
#include "game/util/BuildHidden.h"

namespace game {

void PlinketBoss::SetClassValues(const BossPrefabValues& values, const engine::SkeletonLibrary* skeletons) {
  SetStrikeValues(values);
  delayTimeAttack50100 = values.delayTimeAttack50100;
  delayTimeAttack50 = values.delayTimeAttack50;
  percentDamageChild = values.percentDamageChild;
  percentHpChild = values.percentHpChild;
  twoAttackMiniDuration = values.twoAttackMiniDuration;
  bosssMiniOffset = values.bosssMiniOffset;
  miniBossAssets.clear();
  for (const std::string& look : values.miniBossAssets) {
    miniBossAssets.push_back(skeletons != nullptr ? skeletons->Find(look) : nullptr);
  }
}

bool PlinketBoss::AllMiniDeath() const {
  if (!hasMiniBosses) {
    return false;
  }
  for (const PlinketMiniBoss* mini : miniBosses) {
    if (mini != nullptr && mini->currentHp > 0) {
      return false;
    }
  }
  // Deaths are counted as they happen, so a minion that died before anyone
  // started waiting still counts.
  return miniDeaths_ >= static_cast<int>(miniBosses.size());
}

PlinketMiniBoss* PlinketBoss::FindBossMini() const {
  for (PlinketMiniBoss* mini : miniBosses) {
    if (mini != nullptr && mini->currentHp > 0) {
      return mini;
    }
  }
  return nullptr;
}

void PlinketBoss::OnMiniDeath(PlinketMiniBoss& /*mini*/) {
  ++miniDeaths_;
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->BossPlinketMiniDeath();
  }
}

void PlinketBoss::StartMove() {
  if (IsDeath()) {
    return;
  }
  BaseBoss::StartMove();
  waveAttack = 0;
  WalkTo(startX, speedMove, true, [this] { CheckToAttack(); });
}

void PlinketBoss::ContinueAttack() {
  if (!isSplit_) {
    if (IsDeath()) {
      return;
    }
    SetAnim(moveAnim, true);
    StartMove();
    return;
  }
  for (PlinketMiniBoss* mini : miniBosses) {
    if (mini != nullptr) {
      mini->ContinueAttack();
    }
  }
}

void PlinketBoss::CheckToAttack() {
  if (!IsReadyToDecide()) {
    return;
  }
  const float p = TrainPercentHp();
  if (p >= 0.5f && !isFirstAttacked) {
    isFirstAttacked = true;
    Attack(1, delayTimeStartAttack, false);
    return;
  }
  Attack(waveAttack % 2 == 0 ? 1 : 2, p >= 0.5f ? delayTimeAttack50100 : delayTimeAttack50, false);
  waveAttack += 1;
}

void PlinketBoss::Death() {
  BeginDeath();
  isSplit_ = true;
  if (healBar != nullptr) {
    healBar->Object().SetActive(false);
  }
  engine::TrackEntry* entry = SetAnim(0, deathAnim, false);
  ClearTrack(1);
  miniBosses.clear();
  hasMiniBosses = true;
  // The second minion starts its attacks a little later than the first.
  const auto staggerStarts = [this] {
    if (!miniBosses.empty()) {
      miniBosses.back()->delayTimeStartAttack += twoAttackMiniDuration;
    }
  };
  if (!reservedMinions_.empty()) {
    // A frame later, as a load would answer; the wait goes with Plinket.
    After(0.0f, [this, staggerStarts] {
      const std::size_t count = std::min(reservedMinions_.size(), bosssMiniOffset.size());
      for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject& object = *reservedMinions_[i];
        // Out from under Plinket, with its own transform as built; shown for
        // a moment, so it takes its place and runs its first hooks now, as a
        // minion built here would.
        object.SetParent(nullptr, false);
        object.SetActive(true);
        AdoptMinion(object, i);
        object.SetActive(false);
      }
      // Any left over (fewer offsets than minions) stay under Plinket and go with it.
      reservedMinions_.erase(reservedMinions_.begin(), reservedMinions_.begin() + static_cast<std::ptrdiff_t>(count));
      isMiniLoadDone_ = true;
      staggerStarts();
    });
  } else {
    GetScene().Assets().LoadAsync(kPlinketMiniBossPrefab, [this, alive = std::weak_ptr<bool>(alive_),
                                                           staggerStarts](const engine::Prefab* prefab) {
      if (alive.expired()) {
        return;  // Plinket is gone
      }
      isMiniLoadDone_ = true;
      if (prefab == nullptr) {
        return;  // logged by the loader; the reveal ends the turn without minions
      }
      for (std::size_t i = 0; i < bosssMiniOffset.size(); ++i) {
        if (engine::SceneObject* object = GetScene().Instantiate(*prefab)) {
          AdoptMinion(*object, i);
          object->SetActive(false);
        }
      }
      staggerStarts();
    });
  }
  SlideOff(nullptr);  // nothing happens at its end: the minions carry the fight
  PlayDeathSounds();
  if (entry != nullptr) {
    entry->onComplete = [this](engine::TrackEntry&) { OnDeathAnimationEnd(); };
  } else {
    After(0.0f, [this] { OnDeathAnimationEnd(); });
  }
}

void PlinketBoss::AdoptMinion(engine::SceneObject& object, std::size_t index) {
  PlinketMiniBoss* mini = object.GetComponent<PlinketMiniBoss>();
  if (mini == nullptr) {
    return;
  }
  object.GetTransform().SetPosition(GetTransform().Position() + bosssMiniOffset[index]);
  mini->owner = this;
  if (index < miniBossAssets.size() && miniBossAssets[index] != nullptr) {
    mini->SetDataAsset(miniBossAssets[index]);
  }
  miniBosses.push_back(mini);
}

void PlinketBoss::OnDeathAnimationEnd() {
  if (spawnFx != nullptr) {
    spawnFx->Object().SetActive(true);
    spawnFx->Play();
  }
  PlaySoundFx(sounds.transformerSound);
  After(kRevealDelay, [this] { Reveal(); });
}

void PlinketBoss::Reveal() {
  // The minions come one frame after the load was asked for; the burst and
  // its second are longer, but a slow load is waited for, one frame at a time.
  if (isMiniLoadDone_ && static_cast<int>(miniBosses.size()) != kMinionCount) {
    // No minions can come (no template): the split ends the boss's turn.
    engine::Log::Warn("Plinket: no \"{}\" minions could be made; its turn ends at the split",
                      kPlinketMiniBossPrefab);
    for (PlinketMiniBoss* mini : miniBosses) {
      GetScene().Destroy(mini->Object());
    }
    miniBosses.clear();
    if (LevelManager* level = LevelManager::InstanceIfAny()) {
      level->BossPlinketMiniDeath();
    }
    return;
  }
  if (static_cast<int>(miniBosses.size()) != kMinionCount) {
    After(0.0f, [this] { Reveal(); });
    return;
  }
  const engine::Vector3 at = GetTransform().Position();
  const int damage = ScaleRate(percentDamageChild).Scale(currentDamage);
  const int hp = ScaleRate(percentHpChild).Scale(totalHp);
  for (std::size_t i = 0; i < miniBosses.size(); ++i) {
    PlinketMiniBoss* mini = miniBosses[i];
    mini->GetTransform().SetPosition(at + bosssMiniOffset[i]);
    mini->Object().SetActive(true);
    mini->SetUpBaseData(damage, hp, i == 0, i == 1);
  }
  if (spawnFx != nullptr) {
    spawnFx->Stop();
  }
  Object().SetActive(false);
}

void PlinketBoss::BuildAhead() {
  if (!reservedMinions_.empty() || isSplit_) {
    return;
  }
  miniBosses.reserve(kMinionCount);
  reservedMinions_.reserve(kMinionCount);
  if (const engine::Prefab* prefab = GetScene().Prefabs().Find(kPlinketMiniBossPrefab)) {
    for (int i = 0; i < kMinionCount; ++i) {
      // Under Plinket until the split, so whatever removes Plinket, its
      // first hooks run or not, removes them too.
      if (engine::SceneObject* object = BuildHidden(GetScene(), *prefab, &Object())) {
        reservedMinions_.push_back(object);
      }
    }
  }
}

void PlinketBoss::OnCreate() {
  BaseBoss::OnCreate();
  // A Plinket built ahead has its minions already; one built now makes them now.
  BuildAhead();
}

void PlinketBoss::OnDestroy() {
  reservedMinions_.clear();
  alive_.reset();
  BaseBoss::OnDestroy();
}

void PlinketBoss::DestroyAll() {
  for (PlinketMiniBoss* mini : miniBosses) {
    if (mini != nullptr) {
      GetScene().Destroy(mini->Object());
    }
  }
  miniBosses.clear();
  BaseBoss::DestroyAll();
}

void PlinketBoss::SetIdleTrainLose() {
  if (!isSplit_) {
    BaseBoss::SetIdleTrainLose();
    return;
  }
  for (PlinketMiniBoss* mini : miniBosses) {
    if (mini != nullptr && mini->currentHp > 0) {
      mini->SetIdleTrainLose();
    }
  }
}

}  // namespace game
