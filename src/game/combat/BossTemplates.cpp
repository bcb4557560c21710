/*
 * Turns each entry of the boss table into a prefab whose builder assembles the boss on demand.
 * Build sets up the root, lets AddClass pick the behaviour component, then creates the child
 * objects and stores pointers to them in that component. The builders hold on to the table entry
 * and the skeleton library, so both are read when a boss is built, not only when it is registered.
 */
#include "game/combat/BossTemplates.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/combat/GorvakBoss.h"
#include "game/combat/PlinketBoss.h"
#include "game/combat/PlinketMiniBoss.h"
#include "game/combat/SmallVorrlokBoss.h"
#include "game/combat/VorrlokBoss.h"
#include "game/level/BossData.h"
#include "game/ui/HealBar.h"

namespace game {

namespace {

engine::Transform& AddPoint(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                            const engine::Vector3& at) {
  engine::SceneObject& point = scene.CreateObject(name, &parent);
  point.GetTransform().SetLocalPosition(at);
  return point.GetTransform();
}

// PlinketMini leaves the switch and is added below it, so the function returns a component for
// every value of bossClass. Only Plinket is also handed the skeleton library.
BaseBoss& AddClass(engine::SceneObject& root, const BossPrefabValues& values, const engine::SkeletonLibrary* skeletons) {
  switch (values.bossClass) {
    case BossClass::Gorvak: {
      auto& boss = root.AddComponent<GorvakBoss>();
      boss.SetClassValues(values);
      return boss;
    }
    case BossClass::Vorrlok: {
      auto& boss = root.AddComponent<VorrlokBoss>();
      boss.SetClassValues(values);
      return boss;
    }
    case BossClass::SmallVorrlok: {
      auto& boss = root.AddComponent<SmallVorrlokBoss>();
      boss.SetClassValues(values);
      return boss;
    }
    case BossClass::Plinket: {
      auto& boss = root.AddComponent<PlinketBoss>();
      boss.SetClassValues(values, skeletons);
      return boss;
    }
    case BossClass::PlinketMini: break;
  }
  auto& mini = root.AddComponent<PlinketMiniBoss>();
  mini.SetClassValues(values);
  return mini;
}

void Build(engine::SceneObject& root, const BossPrefabValues& values, const engine::SkeletonLibrary* skeletons) {
  engine::Scene& scene = root.GetScene();
  root.SetTag("Boss");
  root.GetTransform().SetLocalScale({values.scale, values.scale, values.scale});
  root.GetTransform().SetPosition(values.spawnPos);
  auto& collider = root.AddComponent<engine::BoxCollider2D>(values.colliderSize.XY());
  collider.SetTrigger(true);
  collider.SetOffset(values.colliderOffset.XY());
  BaseBoss& boss = AddClass(root, values, skeletons);
  boss.SetLook(values);
  if (values.bossClass == BossClass::PlinketMini) {
    // A minion's damage and hit points come from its Plinket; the rest is its own.
    BossTemplate own;
    // Fields not copied here, damage and hit points among them, keep BossTemplate's defaults.
    own.speedMove = values.speedMove;
    own.expSeedType = values.expSeedType;
    own.expSeedCount = values.expSeedCount;
    own.offsetDamageY = values.offsetDamageY;
    boss.SetStats(own);
  }
  boss.spawnPos = values.spawnPos;

  engine::SceneObject& body = scene.CreateObject("Skeleton", &root);
  auto& skeleton = body.AddComponent<engine::SkeletonAnimation>();
  // The skeleton component exists either way, so boss.skeleton is set even without data. A null
  // library is passed over silently, while a name the library does not have is logged.
  if (skeletons != nullptr) {
    if (auto data = skeletons->Find(values.skeleton)) {
      skeleton.SetSkeletonData(std::move(data));
    } else {
      engine::Log::Warn("boss prefab '{}': no skeleton '{}'", values.name, values.skeleton);
    }
  }
  skeleton.startingAnimation = values.idleAnim;
  boss.skeleton = &skeleton;
  boss.mesh = &body.AddComponent<engine::SpriteRenderer>(values.skeleton);

  engine::SceneObject& bar = scene.CreateObject("HealBar", &root);
  bar.GetTransform().SetLocalPosition({0.0f, values.healBarOffsetY, 0.0f});
  boss.healBar = &bar.AddComponent<HealBar>();
  boss.attackPos = &AddPoint(scene, root, "AttackPos", values.attackPos);
  boss.headPos = &AddPoint(scene, root, "HeadPos", values.headPos);
  // These fields belong to the concrete classes, so the BaseBoss reference is cast back to reach
  // them. Other classes match neither branch and get no extra points.
  if (auto* plinket = dynamic_cast<PlinketBoss*>(&boss)) {
    plinket->headAttackPos = &AddPoint(scene, root, "HeadAttackPos", values.headAttackPos);
    engine::SceneObject& fx = scene.CreateObject("SpawnFx", &root);
    auto& effect = fx.AddComponent<engine::ParticleEffect>();
    effect.main.loop = true;
    effect.ReserveParticles();  // its burst comes mid-fight, at the split
    // Switched off once the effect is set up; the pointer kept below lets the boss turn it on.
    fx.SetActive(false);
    plinket->spawnFx = &effect;
  } else if (auto* mini = dynamic_cast<PlinketMiniBoss*>(&boss)) {
    mini->headAttackPos = &AddPoint(scene, root, "HeadAttackPos", values.headAttackPos);
  }
}

}  // namespace

void RegisterBossPrefabs(engine::Scene& scene, const BossData& bosses, const engine::SkeletonLibrary* skeletons) {
  for (const BossPrefabValues& values : bosses.prefabs) {
    // The entry is captured by reference, so bosses.prefabs must not grow, shrink or be reassigned
    // while a prefab can still be built from it.
    scene.Prefabs().Register(values.name,
                             [&values, skeletons](engine::SceneObject& root) { Build(root, values, skeletons); });
  }
}

}  // namespace game
