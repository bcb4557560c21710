/*
 * Wires each crew member in a fixed order: hidden root, staff component, configuration, body with
 * skeleton, then the optional sparks below the body. The scene creates the objects, and the
 * returned vector holds plain pointers to their components, in the order of the values.
 */
#include "game/level/StaffObjects.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "game/combat/BaseStaff.h"
#include "game/combat/StaffFireFight.h"
#include "game/combat/StaffHammer.h"
#include "game/combat/StaffSceneValues.h"
#include "game/combat/StaffWeld.h"
#include "game/combat/StaffWrench.h"

namespace game {

namespace {

BaseStaff& AddKind(engine::SceneObject& root, StaffKind kind) {
  switch (kind) {
    case StaffKind::Wrench: return root.AddComponent<StaffWrench>();
    case StaffKind::Weld: return root.AddComponent<StaffWeld>();
    case StaffKind::FireFight: return root.AddComponent<StaffFireFight>();
    case StaffKind::Hammer: break;
  }
  // Hammer is also what a value outside the listed kinds ends up with.
  return root.AddComponent<StaffHammer>();
}

}  // namespace

std::vector<BaseStaff*> BuildStaffs(engine::Scene& scene, const std::vector<StaffSceneValues>& values,
                                    const engine::SkeletonLibrary* skeletons) {
  std::vector<BaseStaff*> staffs;
  staffs.reserve(values.size());
  for (const StaffSceneValues& v : values) {
    engine::SceneObject& root = scene.CreateObject(std::string(StaffKindName(v.kind)));
    // Hidden before anything is added: each member is created (and wired) when first called.
    root.SetActive(false);
    BaseStaff& staff = AddKind(root, v.kind);
    // Configure runs before skeleton and fixFx are assigned, so it can't rely on either.
    staff.Configure(v);
    engine::SceneObject& body = scene.CreateObject("Body", &root);
    body.GetTransform().SetLocalScale({v.scale, v.scale, 1.0f});
    staff.skeleton = &body.AddComponent<engine::SkeletonAnimation>();
    if (skeletons != nullptr) {
      staff.skeleton->SetSkeletonData(skeletons->Find(v.skeleton));
    }
    if (!v.fixFx.empty()) {
      // On the body, so the sparks fly on the side the member faces.
      engine::SceneObject& fx = scene.CreateObject(v.fixFx, &body);
      // The body's scale applies to this child too, so the offset is divided by it first: 0.6 at
      // scale 0.5 becomes 1.2 and lands at 0.6 again. The scale must not be 0 here.
      fx.GetTransform().SetLocalPosition({v.fixFxOffset.x / v.scale, v.fixFxOffset.y / v.scale, 0.0f});
      engine::ParticleEffect& sparks = fx.AddComponent<engine::ParticleEffect>();
      sparks.main.loop = false;
      // Activating the effect object must not fire the sparks; they wait for an explicit play.
      sparks.main.playOnEnable = false;
      sparks.main.duration = v.fixFxDuration;
      sparks.ReserveParticles();  // the first sparks of a level allocate nothing
      fx.SetActive(false);
      staff.fixFx = &sparks;
    }
    staffs.push_back(&staff);
  }
  return staffs;
}

}  // namespace game
