/*
 * Creates the manager at once but only registers recipes for the crates, which run when a prefab
 * is instantiated. Each recipe adds its own crate component and fields, then hands over to
 * DressCrate for the parts both kinds share.
 */
#include "game/combat/BoosterObjects.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/combat/BoosterManager.h"
#include "game/combat/MedkitBooster.h"
#include "game/combat/TntBooster.h"
#include "game/ui/HealBar.h"

namespace game {

namespace {

// The crate component must already be on the root, since its fields are filled in here and pointed
// at the new sprite and bar. The circle is a trigger, so it reports overlaps without pushing
// bodies. The bar is a child object, so it follows the crate at healBarOffsetY above its centre.
void DressCrate(engine::SceneObject& root, BaseBooster& crate, const CrateSceneValues& values, const char* sprite) {
  engine::Scene& scene = root.GetScene();
  root.SetTag("Booster");
  root.AddComponent<engine::CircleCollider2D>(values.colliderRadius).SetTrigger(true);
  crate.totalHp = values.totalHp;
  crate.offsetDamagePos = values.offsetDamagePos;
  crate.explosionSound = values.explosionSound;
  crate.sprite = &root.AddComponent<engine::SpriteRenderer>(sprite);
  engine::SceneObject& bar = scene.CreateObject("HealBar", &root);
  bar.GetTransform().SetLocalPosition({0.0f, values.healBarOffsetY, 0.0f});
  crate.healBar = &bar.AddComponent<HealBar>();
}

}  // namespace

BoosterManager& BuildBoosterObjects(engine::Scene& scene, const BoosterSceneValues& values) {
  BoosterManager& manager = scene.CreateObject("BoosterManager").AddComponent<BoosterManager>();
  manager.values = values;
  // The values are captured by copy because the recipe can run long after the caller's reference
  // has gone. Later changes to manager.values therefore do not reach new crates.
  scene.Prefabs().Register(BoosterManager::kTntAsset, [values](engine::SceneObject& root) {
    TntBooster& crate = root.AddComponent<TntBooster>();
    crate.shakeDuration = values.tnt.shakeDuration;
    crate.shakeStrength = values.tnt.shakeStrength;
    DressCrate(root, crate, values.tnt, "TntBooster");
  });
  scene.Prefabs().Register("MedkitBooster", [values](engine::SceneObject& root) {
    MedkitBooster& crate = root.AddComponent<MedkitBooster>();
    crate.restoreHpPercent = values.medkit.restoreHpPercent;
    DressCrate(root, crate, values.medkit, "MedkitBooster");
  });
  return manager;
}

}  // namespace game
