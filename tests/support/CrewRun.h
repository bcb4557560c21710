// One level of the shipped game on a given store, played through the real
// level flow by a stand-in player who takes every offer, leaves every
// station, and (while isKilling) shoots down whatever comes. Enemies are the
// standing test kind, so the train is hurt only when a test hurts it.
#pragma once

#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyPooling.h"
#include "game/combat/ImpostorAIBase.h"
#include "game/core/SavedKeyName.h"
#include "game/core/TweenID.h"
#include "game/level/LevelManager.h"
#include "game/level/Station.h"
#include "game/level/LevelScene.h"
#include "game/ui/SelectAbilityPopup.h"
#include "support/ShippedGame.h"
#include "support/TestEnemy.h"

namespace testsupport {

// Counts a fighter's shots (and grenades) from his skeleton's "Fire" and
// "Throw_Grenade" events, the moments his bullets leave.
class ShotCounter {
 public:
  explicit ShotCounter(game::ImpostorAIBase& fighter) : skeleton_(fighter.skeleton) {
    listener_ = skeleton_->State().AddEventListener([this](engine::TrackEntry&, const engine::EventData& event) {
      shots += event.name == "Fire" || event.name == "Throw_Grenade" ? 1 : 0;
    });
  }
  ~ShotCounter() { skeleton_->State().RemoveListener(listener_); }
  ShotCounter(const ShotCounter&) = delete;
  ShotCounter& operator=(const ShotCounter&) = delete;

  int shots = 0;

 private:
  engine::SkeletonAnimation* skeleton_;
  int listener_ = 0;
};

struct CrewRun {
  // With `isStarted` false the level is only set up (the home moment); StartLevel is the play button.
  CrewRun(engine::MemoryStore& s, int level, std::uint64_t seed = 3, bool isStarted = true)
      : store(s), scene(seed), driver(scene) {
    store.SetInt(game::SavedKeyName::CurrentLevel, level);
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    refs = game::BuildLevelScene(scene, store, ShippedGameData());
    refs.levelManager->SetupNewLevel();
    // The loading screen ends on the home screen: the crew at the train, the repair crew at work.
    refs.station->ShowStaffImmediate();
    if (isStarted) {
      refs.levelManager->StartLevel();
    }
  }

  game::LevelManager& Level() { return *refs.levelManager; }

  // Answers the popups; kills the living enemies when `isKilling`.
  void Play() {
    if (refs.selectAbilityPopup->IsShowing()) refs.selectAbilityPopup->Choose();
    if (refs.abilityGift->IsShowing()) refs.abilityGift->NextCheckpoint();
    if (isKilling) {
      while (!refs.enemyPooling->enemies.empty()) {
        game::BaseEnemy* enemy = refs.enemyPooling->enemies.back();
        enemy->TakeDamage(enemy->currentHp, false);
      }
    }
    if (Level().currentBoss != nullptr) Level().currentBoss->Death();
  }

  bool PlayUntil(const std::function<bool()>& condition, double seconds) {
    // The condition sees each frame's enemies before the player shoots them down.
    return driver.StepUntil(
        [&] {
          if (condition()) return true;
          Play();
          return false;
        },
        seconds);
  }

  bool Travelling() { return scene.Tweens().IsActive(game::TweenID::TrainMoveToCheckpoint); }

  engine::MemoryStore& store;
  TestEnemyKinds kinds;
  engine::Scene scene;
  engine::HeadlessDriver driver;
  game::LevelScene refs;
  bool isKilling = true;
};

}  // namespace testsupport
