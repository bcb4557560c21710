/*
 * Assembles the crew out of scene objects, components and marker points. BuildGunHandler creates
 * its object at once, while RegisterCrewPrefabs only stores builder functions that run later on a
 * root object given to them. The small helpers add the body, the points and the guns, and
 * BuildDriver is shared by the lone driver and the one in the cart. Components keep pointers to
 * the child objects made here, so these children must live as long as the component that uses
 * them.
 */
#include "game/level/CrewObjects.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/combat/CharacterController.h"
#include "game/combat/CrewSceneValues.h"
#include "game/combat/Driver.h"
#include "game/combat/Gunner.h"
#include "game/flow/SceneData.h"
#include "game/level/MineCart.h"
#include "game/level/Tunnel.h"

namespace game {

namespace {

// The scale goes on the "Body" child and not on the root, so the muzzle and other points, which
// hang from the root, keep their unscaled positions. Without a library the component is still
// added, only with no skeleton data set, and callers can always take its address.
engine::SkeletonAnimation& AddBody(engine::SceneObject& root, const std::string& skeletonName, float scale,
                                   const engine::SkeletonLibrary* skeletons) {
  engine::SceneObject& body = root.GetScene().CreateObject("Body", &root);
  body.GetTransform().SetLocalScale({scale, scale, 1.0f});
  engine::SkeletonAnimation& skeleton = body.AddComponent<engine::SkeletonAnimation>();
  if (skeletons != nullptr) {
    skeleton.SetSkeletonData(skeletons->Find(skeletonName));
  }
  // The drawn name is the skeleton's; the object keeps the template's.
  return skeleton;
}

// The position is relative to parent, so the returned transform follows the fighter as it moves.
engine::Transform& AddPoint(engine::SceneObject& parent, const char* name, const engine::Vector3& local) {
  engine::SceneObject& point = parent.GetScene().CreateObject(name, &parent);
  point.GetTransform().SetLocalPosition(local);
  return point.GetTransform();
}

// Fills what both fighters have: body, muzzle and aim point.
void DressFighter(engine::SceneObject& root, ImpostorAIBase& ai, const ImpostorSceneValues& values,
                  const engine::SkeletonLibrary* skeletons) {
  ai.skeleton = &AddBody(root, values.skeleton, values.scale, skeletons);
  ai.spawnBulletTran = &AddPoint(root, "Muzzle", values.muzzle);
  // The aim point starts at the same place for both fighters, to the left of the root; unlike the
  // muzzle it does not come from the scene values.
  ai.ikControl = &AddPoint(root, "IkControl", {-5.0f, -0.2f, 0.0f});
}

// Uses the enum value as an index into the table, so the table must be in ImpostorGunType order. A
// table too short for the type counts as missing: with three guns, a type of value 3 gets the
// fallback.
ImpostorGunInfo CrewGun(const CrewGuns* guns, ImpostorGunType type) {
  if (guns != nullptr && guns->size() > static_cast<std::size_t>(type)) {
    return (*guns)[static_cast<std::size_t>(type)];
  }
  // A scene built without the weapon table still fires, slowly and weakly.
  ImpostorGunInfo fallback;
  // The type is kept even in the fallback, so the fighter still knows which gun it holds.
  fallback.gunType = type;
  fallback.damage = 1;
  fallback.shootDuration = 1.0f;
  return fallback;
}

// Takes two guns, the bazooka and its grenade, each falling back on its own if the table lacks it.
// The throw point and target marker are added here because DressFighter covers only what the
// gunner has too.
Driver& BuildDriver(engine::SceneObject& root, const DriverSceneValues& values,
                    const engine::SkeletonLibrary* skeletons, const CrewGuns* guns) {
  Driver& driver = root.AddComponent<Driver>();
  driver.ConfigureDriver(values, CrewGun(guns, ImpostorGunType::Bazooka),
                         CrewGun(guns, ImpostorGunType::BazookaGrenade));
  DressFighter(root, driver, values.fighter, skeletons);
  driver.throwPos = &AddPoint(root, "ThrowPos", values.throwPos);
  driver.target = &AddPoint(root, "TargetDriver", {-5.0f, 0.0f, 0.0f});
  return driver;
}

}  // namespace

CharacterController& BuildGunHandler(engine::Scene& scene, engine::SceneObject& train, const CrewSceneValues& crew,
                                     const engine::SkeletonLibrary* skeletons) {
  const GunHandlerSceneValues& v = crew.gunHandler;
  engine::SceneObject& root = scene.CreateObject("GunHandler", &train);
  root.GetTransform().SetLocalPosition(v.originPos);
  CharacterController& handler = root.AddComponent<CharacterController>();
  handler.Configure(v);
  handler.skeleton = &AddBody(root, v.skeleton, 1.0f, skeletons);
  // The hands are created inactive and listed in creation order. A count of zero or less leaves
  // the list empty.
  for (int i = 0; i < v.handCount; ++i) {
    engine::SceneObject& hand = scene.CreateObject("Hand", &root);
    hand.SetActive(false);
    handler.hands.push_back(&hand);
  }
  return handler;
}

// The builders run after this call has returned, so they capture the scene values by copy. The
// skeletons and guns pointers are copied only as pointers: what they point to must outlive the
// last object built from these templates, though either may be null.
void RegisterCrewPrefabs(engine::Scene& scene, const CrewSceneValues& crew, const TunnelSceneData& tunnel,
                         const engine::SkeletonLibrary* skeletons, const CrewGuns* guns) {
  engine::PrefabRegistry& prefabs = scene.Prefabs();
  prefabs.Register("GunnerYellow", [values = crew.gunner, skeletons, guns](engine::SceneObject& root) {
    Gunner& gunner = root.AddComponent<Gunner>();
    gunner.Configure(values, CrewGun(guns, ImpostorGunType::AK1));
    DressFighter(root, gunner, values, skeletons);
  });
  prefabs.Register("DriverBlue", [values = crew.driver, skeletons, guns](engine::SceneObject& root) {
    BuildDriver(root, values, skeletons, guns);
  });
  prefabs.Register("MineCart", [cart = crew.mineCart, driverValues = crew.driver, skeletons,
                                guns](engine::SceneObject& root) {
    // The other parts go into the root's own scene, not the scene passed at registration, which
    // the builder does not capture.
    engine::Scene& s = root.GetScene();
    MineCart& mineCart = root.AddComponent<MineCart>();
    mineCart.offsetWithTrain = cart.offsetWithTrain;
    mineCart.speedBase = cart.speedBase;
    mineCart.shakeLoops = cart.shakeLoops;
    mineCart.breakFxTime = cart.breakFxTime;
    engine::BoxCollider2D& box = root.AddComponent<engine::BoxCollider2D>(cart.colliderSize.XY());
    box.SetTrigger(true);
    root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
    mineCart.skeleton = &AddBody(root, cart.skeleton, 1.0f, skeletons);
    // Has to follow AddBody, which creates the skeleton component and gives it its data.
    mineCart.skeleton->SetAnimation(0, "Move_Normal", true);
    engine::SceneObject& fx = s.CreateObject("MineCartBreakFx", &root);
    engine::ParticleEffect& breakFx = fx.AddComponent<engine::ParticleEffect>();
    // Plays once, for the same breakFxTime that the cart itself is given, so effect and cart agree
    // on the length of the crash.
    breakFx.main.loop = false;
    breakFx.main.duration = cart.breakFxTime;
    breakFx.ReserveParticles();  // the cart is built ahead of its turn: its crash allocates nothing
    fx.SetActive(false);
    mineCart.breakFx = &breakFx;
    engine::SceneObject& ground = s.CreateObject("MineCartGround", &root);
    // The ground is a separate child with its own box and tag, so a collider hit can be told apart
    // from one on the cart's body.
    ground.SetTag("MineCartGround");
    ground.GetTransform().SetLocalPosition(cart.groundOffset);
    ground.AddComponent<engine::BoxCollider2D>(cart.groundSize.XY()).SetTrigger(true);
    // The rider is built directly as a child and not through the "DriverBlue" template, but
    // BuildDriver and the same values make the two alike.
    engine::SceneObject& rider = s.CreateObject("DriverBlue", &root);
    rider.GetTransform().SetLocalPosition(cart.driverPos);
    mineCart.driver = &BuildDriver(rider, driverValues, skeletons, guns);
  });
  prefabs.Register("Tunnel", [values = tunnel](engine::SceneObject& root) {
    engine::Scene& s = root.GetScene();
    Tunnel& t = root.AddComponent<Tunnel>();
    t.offsetBorderX = values.offsetBorderX;
    t.beforeAfterCheckpointDis = values.beforeAfterCheckpointDis;
    t.minLength = values.minLength;
    root.GetTransform().SetPosition({50.0f, values.y, 0.0f});
    engine::SceneObject& roof = s.CreateObject("TunnelRoof", &root);
    engine::SpriteRenderer& sprite = roof.AddComponent<engine::SpriteRenderer>("Tunnel");
    // The roof is as wide as the distance between the gates below, so the three uses of minLength
    // must stay in step.
    sprite.SetSize({values.minLength, values.height});
    t.allSpriteParts.push_back(&sprite);
    // The gates sit half the length to either side of the root: a minLength of 20 puts them at x =
    // -10 and x = 10 locally.
    t.entranceGate = &AddPoint(root, "EntranceGate", {-values.minLength * 0.5f, 0.0f, 0.0f});
    t.exitGate = &AddPoint(root, "ExitGate", {values.minLength * 0.5f, 0.0f, 0.0f});
  });
}

}  // namespace game
