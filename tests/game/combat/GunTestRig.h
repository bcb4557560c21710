// A small scene around the train gun, built the way the level builds it:
// the main camera, a camera canvas with the aiming joystick, the screen
// manager holding the joystick, the shared pools with a probe bullet and a
// spark effect in the gun's slots, the sound manager and the gun itself,
// dressed by BuildTrainGun. The gun sits alone at its mount point, so world
// and gun coordinates differ only by that offset.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/CharacterController.h"
#include "game/combat/Gun.h"
#include "game/combat/GunBuilder.h"
#include "game/combat/GunInfo.h"
#include "game/combat/GunSceneValues.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/core/GameEventBus.h"
#include "game/ui/AimJoystick.h"
#include "game/ui/UiManager.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace guntest {

// A bullet that stays where it was put and remembers when it was shown.
class ProbeBullet : public game::BaseBullet {
 public:
  double shownAt = -1.0;

 protected:
  void OnEnable() override {
    game::BaseBullet::OnEnable();
    shownAt = GetScene().GetTime().TimeSinceStart();
  }
  void OnHit(engine::Collider2D& /*other*/) override {}
};

// Gun_AF1 fires at 0.05 s into its shoot animation, after a "Smoke" event
// that must fire nothing; Gun_Mute's shoot animation raises other events only.
inline constexpr const char* kSkeletons = R"({ "skeletons": [
  { "name": "Gun_AF1", "animations": [
      { "name": "Idle", "duration": 1.0 },
      { "name": "Fire", "duration": 0.2,
        "events": [ { "name": "Smoke", "time": 0.02 }, { "name": "Fire", "time": 0.05 } ] } ] },
  { "name": "Gun_Mute", "animations": [
      { "name": "Idle", "duration": 1.0 },
      { "name": "Fire", "duration": 0.2,
        "events": [ { "name": "Smoke", "time": 0.05 }, { "name": "Reload", "time": 0.1 } ] } ] } ] })";

inline constexpr engine::Vector3 kMount{0.3f, 1.4f, 0.0f};

struct GunRig {
  explicit GunRig(const game::GunSceneValues& sceneValues = PlainValues()) : values(sceneValues) {
    std::string error;
    EXPECT_TRUE(skeletons.LoadFromText(kSkeletons, "test skeletons", error)) << error;
    entry = Entry(game::GunType::AF1, 10, 0.5f, "Gun_AF1");
    ui.GetScreen().SetSize(1920, 1080);

    engine::Scene::BuildScope build(scene);
    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &cameraObject.AddComponent<engine::Camera2D>();
    engine::Canvas& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(camera);
    joystick = &game::BuildAimJoystick(scene, canvas.Object(), values.joystick);
    uiManager = &scene.CreateObject("UiManager").AddComponent<game::UiManager>();
    uiManager->joystick = joystick;
    sounds = &scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();

    engine::SceneObject& poolsObject = scene.CreateObject("ObjectPooling");
    game::ObjectPooling& pools = poolsObject.AddComponent<game::ObjectPooling>();
    bullets = &scene.CreateObject("PlayerBullets", &poolsObject).AddComponent<game::PlayerBulletActivePooling>();
    bullets->miniTemplates = {nullptr, &bulletPrefab};
    muzzles = &scene.CreateObject("PlayerMuzzles", &poolsObject).AddComponent<game::MultiEffectFxPooling>();
    muzzles->miniTemplates = {nullptr, &sparkPrefab};
    impacts = &scene.CreateObject("PlayerImpacts", &poolsObject).AddComponent<game::MultiEffectFxPooling>();
    impacts->miniTemplates = {nullptr, &sparkPrefab};
    pools.playerBulletPooling = bullets;
    pools.playerMuzzlePooling = muzzles;
    pools.playerImpactPooling = impacts;

    engine::SceneObject& gunObject = scene.CreateObject("Gun");
    gunObject.GetTransform().SetLocalPosition(kMount);
    gun = &game::BuildTrainGun(scene, gunObject, values, &skeletons);
    // In a level the joystick finds the train's gun; here there is no train.
    joystick->gun = &gun->GetTransform();
  }

  // A gun whose aim arm lies along +x from the mount, with no aim offset and no forbidden band.
  static game::GunSceneValues PlainValues() {
    game::GunSceneValues v;
    v.pivotPos = {};
    v.ikMovePos = {1.0f, 0.0f, 0.0f};
    v.resetPos = {1.0f, 0.0f, 0.0f};
    v.spawnBulletPos = {1.0f, 0.0f, 0.0f};
    v.spawnMuzzlePos = {1.1f, 0.0f, 0.0f};
    v.spawnAngle = 0.0f;  // spawn points unturned: the rig's bullets fly along +right
    v.minAngle = 0.0f;
    v.maxAngle = 360.0f;
    v.offsetZ = 0.0f;
    return v;
  }

  game::GunInfo Entry(game::GunType type, int damage, float period, const char* skeleton) const {
    game::GunInfo info;
    info.type = type;
    info.name = std::string(game::GunTypeName(type));
    info.damage = damage;
    info.shootDuration = period;
    info.critPercent = 5.0f;
    info.damageCritPercent = 0.5f;
    info.offsetDoubleshot = 0.2f;
    info.delayMultishot = 0.1f;
    info.dataAsset = skeletons.Find(skeleton);
    info.shootSound.clip = "shot";
    info.shootSound.isCanOverride = false;
    return info;
  }

  void Mount(bool isChange = false) { gun->InitInfo(entry, isChange); }
  void Post(game::EventID id) { game::GameEventBus::Instance().PostEvent(this, id); }
  void StartShoot() { Post(game::EventID::StartShoot); }
  void StopShoot() { Post(game::EventID::StopShoot); }

  // Every bullet shown so far and still out, oldest first.
  std::vector<ProbeBullet*> Bullets() const {
    std::vector<ProbeBullet*> out;
    if (auto it = bullets->poolingDicts.find(1); it != bullets->poolingDicts.end()) {
      for (game::BaseBullet* b : it->second->pools) {
        if (b->Object().ActiveInScene()) {
          out.push_back(static_cast<ProbeBullet*>(b));
        }
      }
    }
    std::stable_sort(out.begin(), out.end(), [](const ProbeBullet* a, const ProbeBullet* b) { return a->shownAt < b->shownAt; });
    return out;
  }
  std::size_t MuzzleFlashes() const {
    auto it = muzzles->poolingDicts.find(1);
    return it == muzzles->poolingDicts.end() ? 0u : it->second->pools.size();
  }
  // Hides every bullet out, so the next shot's bullets are the only ones counted.
  void ClearBullets() { bullets->ReturnAllToPool(); }
  int Shots() const { return game::CharacterController::Instance().shootAnimCount; }
  double Now() const { return scene.GetTime().TimeSinceStart(); }
  // Steps until the next bullet appears (at most `seconds`).
  bool StepUntilBullets(std::size_t count, double seconds = 2.0) {
    return driver.StepUntil([&] { return Bullets().size() >= count; }, seconds);
  }

  engine::Scene scene{5};
  engine::HeadlessDriver driver{scene};
  engine::UiSystem& ui = engine::UiSystem::Of(scene);
  engine::SkeletonLibrary skeletons;
  engine::Prefab bulletPrefab{"ProbeBullet", [](engine::SceneObject& root) { root.AddComponent<ProbeBullet>(); }};
  engine::Prefab sparkPrefab{"Spark", [](engine::SceneObject& root) {
                               auto& fx = root.AddComponent<engine::ParticleEffect>();
                               fx.main.duration = 0.05f;
                               fx.main.loop = false;
                             }};
  game::GunSceneValues values;
  game::GunInfo entry;
  engine::Camera2D* camera = nullptr;
  game::AimJoystick* joystick = nullptr;
  game::UiManager* uiManager = nullptr;
  game::SoundManager* sounds = nullptr;
  game::PlayerBulletActivePooling* bullets = nullptr;
  game::MultiEffectFxPooling* muzzles = nullptr;
  game::MultiEffectFxPooling* impacts = nullptr;
  game::Gun* gun = nullptr;
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Degrees a and b name the same direction.
inline void ExpectSameAngle(float a, float b, float eps = 1e-3f) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  EXPECT_NEAR(d, 0.0f, eps) << a << " vs " << b;
}

}  // namespace guntest
