/*
 * Builds the bosses a level's turns name before they are needed, and hands each copy out once.
 * Reserve fills the list, Take removes a copy from it, and Drop destroys what remains, so a boss
 * that was taken is no longer touched from here.
 */
#include "game/level/BossReserve.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/BaseBoss.h"
#include "game/level/BossData.h"
#include "game/level/LevelData.h"
#include "game/util/BuildHidden.h"

namespace game {

void BossReserve::Reserve(engine::Scene& scene, const Level& level, const BossData& bosses) {
  Drop(scene);
  for (const CheckpointStation& checkpoint : level.checkpointStations) {
    for (const Wave& wave : checkpoint.waves) {
      for (const Turn& turn : wave.turns) {
        const BossTemplate* entry = turn.HasBoss() ? bosses.Find(turn.boss.index) : nullptr;
        engine::SceneObject* object = entry != nullptr ? BuildHidden(scene, entry->prefab) : nullptr;
        BaseBoss* boss = object != nullptr ? object->GetComponent<BaseBoss>() : nullptr;
        if (boss == nullptr) {
          // Left to the turn, which reports it and goes on without the boss.
          if (object != nullptr) {
            scene.Destroy(*object);
          }
          continue;
        }
        // Runs only after the BaseBoss check, so every entry holds a non-null boss, which Drop
        // relies on.
        boss->BuildAhead();
        entries_.push_back({turn.boss.index, boss});
      }
    }
  }
}

// The first match wins and the others keep their order, so two turns with the same index get two
// different copies.
BaseBoss* BossReserve::Take(int index) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].index == index) {
      BaseBoss* boss = entries_[i].boss;
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      return boss;
    }
  }
  return nullptr;
}

void BossReserve::Drop(engine::Scene& scene) {
  for (const Entry& entry : entries_) {
    scene.Destroy(entry.boss->Object());
  }
  entries_.clear();
}

}  // namespace game
