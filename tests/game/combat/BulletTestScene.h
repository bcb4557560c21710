// A bare scene for bullet tests: the enemy objects of EnemyTestScene (test
// enemies that stand where they spawn, with plenty of hit points), the
// bullet and effect pools built from the shipped bullet values, a sound
// manager to count sounds, and helpers to fire, step and aim.
#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/BulletObjects.h"
#include "game/combat/GunType.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "EnemyTestScene.h"

namespace testsupport {

struct BulletTestScene {
  explicit BulletTestScene(int enemyHp = 100000)
      : enemies([enemyHp](game::SceneData& d) {
          for (auto& t : d.enemies) {
            t.BaseHp = enemyHp;
          }
          // No copies made in advance: the tests count the copies a hit makes.
          d.bullets.effects.copiesMadeInAdvance = 0;
        }) {
    bullets = game::BuildBulletObjects(enemies.scene, enemies.data, nullptr, nullptr);
    sounds = &enemies.scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
    abilities = &game::AbilitesSystem::Instance();
    enemies.driver.Step();
  }

  engine::Scene& Scene() { return enemies.scene; }
  void StepSeconds(double s) { enemies.driver.StepSeconds(s); }

  TestEnemy& Enemy(const engine::Vector3& at, int kind = 1) { return enemies.Spawn(kind, at); }

  // A train-gun bullet at `from` flying along `heading` (the templates fly
  // along -right, so the rotation faces backwards).
  game::BaseBullet* FireGun(const engine::Vector3& from, const engine::Vector2& heading, int damage,
                            float critPercent = 0.0f, float damageCritPercent = 0.0f,
                            game::GunType gun = game::GunType::AF1) {
    const float z = std::atan2(-heading.y, -heading.x) * engine::kRadToDeg;
    return bullets.playerBulletPooling->ShowAndReturn(static_cast<int>(gun), from, {0.0f, 0.0f, z}, damage,
                                                      critPercent, damageCritPercent);
  }

  // A trigger collider of `tag` at `at`.
  engine::SceneObject& Collider(const char* tag, const engine::Vector3& at, float radius = 0.5f) {
    engine::SceneObject& obj = Scene().CreateObject(tag);
    obj.SetTag(tag);
    obj.GetTransform().SetPosition(at);
    obj.AddComponent<engine::CircleCollider2D>(radius).SetTrigger(true);
    return obj;
  }
  // The same carrying component C on the collider's object.
  template <typename C>
  C& Target(const char* tag, const engine::Vector3& at, float radius = 0.5f) {
    return Collider(tag, at, radius).template AddComponent<C>();
  }

  int Hits(const TestEnemy& e) const { return e.hitSounds; }
  int DamageTaken(const TestEnemy& e) const { return e.BaseHp - e.currentHp; }

  EnemyTestScene enemies;
  game::BulletObjects bullets;
  game::SoundManager* sounds = nullptr;
  game::AbilitesSystem* abilities = nullptr;
};

}  // namespace testsupport
