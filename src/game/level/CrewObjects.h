// Builds the crew's objects: the gun handler on the train (with his hands),
// and the templates the level flow loads by key: "GunnerYellow",
// "DriverBlue", "MineCart" (the cart with the driver riding in it) and
// "Tunnel". Each fighter is an object with his logic, a mirrored "Body"
// carrying the skeleton, a muzzle, an aim point and (the driver) a throw
// point and a rocket target marker.
#pragma once

#include <vector>

#include "game/combat/ImpostorGunInfo.h"

namespace engine {
class Scene;
class SceneObject;
class SkeletonLibrary;
}  // namespace engine

namespace game {

struct CrewSceneValues;
struct TunnelSceneData;
// The crew weapons by ImpostorGunType (guns.json's impostorGuns).
using CrewGuns = std::vector<ImpostorGunInfo>;
class CharacterController;

// The gun handler, as a child of `train`; built before the gun, which takes him when created.
CharacterController& BuildGunHandler(engine::Scene& scene, engine::SceneObject& train, const CrewSceneValues& crew,
                                     const engine::SkeletonLibrary* skeletons);
// Registers the crew, cart and tunnel templates; the values are copied.
void RegisterCrewPrefabs(engine::Scene& scene, const CrewSceneValues& crew, const TunnelSceneData& tunnel,
                         const engine::SkeletonLibrary* skeletons, const CrewGuns* guns);

}  // namespace game
