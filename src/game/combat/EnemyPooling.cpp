/*
 * Hands out enemies from one sub-pool per template index and keeps the list of those in play.
 * Before a level, PreCreateFor sizes the enemy and death-smoke pools from the busiest turn; during
 * play Show places and starts an enemy, and EnemyDeath takes it off the list. Two views of the
 * enemies coexist: FindOneEnemyPossible, its variants and the per-frame sorting walk the sub-pools
 * for active copies, while FindClosestEnemy reads the list. The two can differ, since clearing the
 * list hides nothing.
 */
#include "game/combat/EnemyPooling.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/EnemyName.h"
#include "game/core/GameEventBus.h"
#include "game/util/EffectPools.h"
#include "game/util/ListExtension.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// Random re-draws before FindClosestEnemy settles for a walk from a random start.
constexpr int kMaxRedraws = 32;

}  // namespace

void EnemyPooling::OnCreate() {
  SelfInstance<EnemyPooling>::Set(this);
  enemies.reserve(kReservedEnemies);
}

void EnemyPooling::OnDestroy() { SelfInstance<EnemyPooling>::ClearIf(this); }

// Each call releases a single enemy, so a group of five takes five calls. The pool places and
// activates the copy first, then StartMove gives it its route and rates, and only then does it
// join the list.
void EnemyPooling::Show(const Enemy& enemy, const engine::Vector3& pos, int spawnIndex) {
  EnemyMiniActivePooling* sub = CheckAndAddPooling(enemy.index);
  BaseEnemy* copy = sub != nullptr ? sub->ShowAndReturn(pos) : nullptr;
  if (copy == nullptr) {
    // Only the warning is limited to once per kind. The counter and the EnemyDeath event below
    // happen for every member, because the turn counts each of them.
    if (std::find(warnedMissingKinds_.begin(), warnedMissingKinds_.end(), enemy.index) == warnedMissingKinds_.end()) {
      warnedMissingKinds_.push_back(enemy.index);
      engine::Log::Warn("enemy pool: no template for enemy kind {}; its enemies count as dead at once", enemy.index);
    }
    ++missingTemplateReleases;
    GameEventBus::Instance().PostEvent(this, EventID::EnemyDeath);
    return;
  }
  copy->StartMove(spawnIndex, enemy.damageRate, enemy.hpRate);
  enemies.push_back(copy);
}

// Sizes by the largest single turn, not by the level's total. If one turn has groups of 3 and 2 of
// kind 1 and another has one group of 4, most[1] becomes max(3 + 2, 4) = 5.
void EnemyPooling::PreCreateFor(const Level& level) {
  std::vector<int> most(miniTemplates.size(), 0);
  std::vector<int> inTurn(miniTemplates.size(), 0);
  for (const CheckpointStation& checkpoint : level.checkpointStations) {
    for (const Wave& wave : checkpoint.waves) {
      for (const Turn& turn : wave.turns) {
        // Counts restart for each turn; without this they would pile up across the whole level.
        std::fill(inTurn.begin(), inTurn.end(), 0);
        for (const Enemy& group : turn.enemies) {
          // The check has to come before the index is used as a subscript, since level data may
          // name a kind without a template. A negative count adds nothing.
          if (ExistMiniTemplate(group.index)) {
            inTurn[static_cast<std::size_t>(group.index)] += std::max(group.count, 0);
          }
        }
        for (std::size_t i = 0; i < most.size(); ++i) {
          most[i] = std::max(most[i], inTurn[i]);
        }
      }
    }
  }
  // An enemy leaves its kind's death smoke (about a second) where it falls,
  // so as many smokes of a kind can be up at once as its enemies are on the
  // field: the death pools get the same counts, by kind.
  std::vector<int> smokes(static_cast<std::size_t>(kEnemyKindCount), 0);
  for (std::size_t i = 0; i < most.size(); ++i) {
    if (most[i] > 0) {
      if (EnemyMiniActivePooling* sub = CheckAndAddPooling(static_cast<int>(i))) {
        sub->PreCreate(most[i]);
        // PreCreate has to run first, because the first copy tells which kind this template slot
        // holds. Counts are added, not overwritten, so slots sharing a kind sum their smokes. A
        // negative kind turns into a huge unsigned value and fails the range check.
        if (!sub->pools.empty()) {
          const auto kind = static_cast<std::size_t>(sub->pools.front()->enemyName);
          if (kind < smokes.size()) {
            smokes[kind] += most[i];
          }
        }
      }
    }
  }
  const ObjectPooling* pools = ObjectPooling::InstanceIfAny();
  if (MultiEffectFxPooling* deaths = pools != nullptr ? pools->enemyDeathFxPooling : nullptr) {
    for (std::size_t kind = 0; kind < smokes.size(); ++kind) {
      if (smokes[kind] > 0) {
        deaths->PreCreate(static_cast<int>(kind), smokes[kind]);
      }
    }
  }
}

// Removes the first matching entry and keeps the others in spawn order. An enemy that is not
// listed, for example after ClearAllEnemy, is ignored. Hiding the copy is not done here.
void EnemyPooling::EnemyDeath(BaseEnemy* baseEnemy) {
  const auto it = std::find(enemies.begin(), enemies.end(), baseEnemy);
  if (it != enemies.end()) {
    enemies.erase(it);
  }
}

template <typename Accept>
BaseEnemy* EnemyPooling::FirstActive(const Accept& accept) const {
  // Pooled copies stay in their sub-pool while hidden, so activity in the scene decides whether
  // one counts.
  for (const auto& [index, sub] : poolingDicts) {
    for (BaseEnemy* copy : sub->pools) {
      if (copy->Object().ActiveInScene() && accept(*copy)) {
        return copy;
      }
    }
  }
  return nullptr;
}

BaseEnemy* EnemyPooling::FindOneEnemyPossible() const {
  return FirstActive([](const BaseEnemy&) { return true; });
}

engine::Transform* EnemyPooling::FindOneEnemyPossibleTransform() const {
  BaseEnemy* found = FindOneEnemyPossible();
  return found != nullptr ? &found->GetTransform() : nullptr;
}

engine::Transform* EnemyPooling::FindOneEnemyRangedPossible() const {
  BaseEnemy* found = FirstActive([](const BaseEnemy& e) { return e.enemyName != EnemyName::SpiderCreep1; });
  return found != nullptr ? &found->GetTransform() : nullptr;
}

engine::Transform* EnemyPooling::FindClosestEnemy(const engine::Vector3& /*position*/,
                                                  const engine::Transform* oldEnemy) const {
  // A lone enemy gives null even when it is not oldEnemy.
  if (enemies.size() < 2) {
    return nullptr;
  }
  // Re-drawing until the pick differs would never end if every entry were oldEnemy.
  const bool hasOther = std::any_of(enemies.begin(), enemies.end(),
                                    [oldEnemy](const BaseEnemy* e) { return &e->GetTransform() != oldEnemy; });
  if (!hasOther) {
    return nullptr;
  }
  engine::Random& random = GetScene().GetRandom();
  // Bounds the time spent on unlucky draws. With two entries, one of them oldEnemy, each draw
  // misses half the time, so 32 misses in a row are very rare.
  for (int draw = 0; draw < kMaxRedraws; ++draw) {
    BaseEnemy* pick = ListExtension::GetRandom(enemies, random);
    if (&pick->GetTransform() != oldEnemy) {
      return &pick->GetTransform();
    }
  }
  // Many entries share oldEnemy: take the next other one from a random start.
  const std::size_t start = static_cast<std::size_t>(random.Range(0, static_cast<int>(enemies.size())));
  // Visits every entry once, wrapping at the end: start 3 of 5 gives 3, 4, 0, 1, 2. Since hasOther
  // is true, the walk finds a match.
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    BaseEnemy* pick = enemies[(start + i) % enemies.size()];
    if (&pick->GetTransform() != oldEnemy) {
      return &pick->GetTransform();
    }
  }
  return nullptr;
}

void EnemyPooling::OnUpdate() {
  // Walks the sub-pools and not the list, so copies still on screen after ClearAllEnemy keep being
  // sorted.
  for (const auto& [index, sub] : poolingDicts) {
    for (BaseEnemy* copy : sub->pools) {
      if (copy->Object().ActiveInScene()) {
        copy->UpdateSortingOrder();
      }
    }
  }
}

}  // namespace game
