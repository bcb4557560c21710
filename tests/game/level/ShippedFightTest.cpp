// The shipped game's fight, put together: the train gun, its bullets and the
// scene geometry from data/. The pieces are tested on their own elsewhere;
// these scenarios catch content and wiring that only fail together (bullets
// flying backwards out of the muzzle, rows laid out off-centre, a bullet that
// cannot reach an enemy).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/BaseGun.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/core/GameEventBus.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelScene.h"
#include "game/train/TrainController.h"
#include "game/util/ObjectPooling.h"
#include "support/ShippedGame.h"

namespace {

struct ShippedLevel {
  ShippedLevel() {
    refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
    driver.Step();
    refs.gameManager->StartGame();
  }

  std::vector<game::BaseBullet*> LiveBullets() const {
    std::vector<game::BaseBullet*> live;
    for (const auto& [index, sub] : game::ObjectPooling::Instance().playerBulletPooling->poolingDicts) {
      for (game::BaseBullet* b : sub->pools) {
        if (b->Object().ActiveInScene()) {
          live.push_back(b);
        }
      }
    }
    return live;
  }

  testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene{5};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
};

// At rest the gun points along +x; its bullets must leave the muzzle forwards
// and a double shot's row must stand centred on the spawn point.
TEST(ShippedFight, TheGunsBulletsFlyForwardInACentredRow) {
  ShippedLevel level;
  game::BaseGun& gun = *level.refs.train->Gun();
  gun.ChangeDouBulletCount(3);
  game::GameEventBus::Instance().PostEvent(nullptr, game::EventID::StartShoot);
  std::vector<game::BaseBullet*> bullets;
  for (int frame = 0; frame < 120 && bullets.size() < 3; ++frame) {
    level.driver.Step();
    bullets = level.LiveBullets();
  }
  ASSERT_EQ(bullets.size(), 3u) << "one shot of a triple row";
  const engine::Vector3 spawn = gun.spawnBulletTran->Position();
  std::vector<float> offsets;
  for (game::BaseBullet* b : bullets) {
    offsets.push_back(b->GetTransform().Position().y - spawn.y);
  }
  level.driver.Step();  // the flight is driven from the next fixed step on
  level.driver.Step();
  for (game::BaseBullet* b : bullets) {
    ASSERT_NE(b->rb, nullptr);
    EXPECT_GT(b->rb->Velocity().x, 0.0f) << "bullets fly away from the train, to the right";
    EXPECT_NEAR(b->rb->Velocity().y, 0.0f, 1e-3f);
    EXPECT_GT(b->GetTransform().Position().x, spawn.x);
  }
  std::sort(offsets.begin(), offsets.end());
  const float spacing = gun.currentInfo.offsetDoubleshot;
  EXPECT_NEAR(offsets[0], -spacing, 0.05f);
  EXPECT_NEAR(offsets[1], 0.0f, 0.05f);
  EXPECT_NEAR(offsets[2], spacing, 0.05f);
}

}  // namespace
