// The boss prefabs, built from data/bosses.json.
//
// RegisterBossPrefabs registers one prefab per entry of the boss table's
// "prefabs" list under its name. Every boss template names one; Plinket's
// minions are built from "PlinketMiniBoss". A prefab's tree:
//
//   <name>         tag "Boss": trigger BoxCollider2D and the class component
//                  (GorvakBoss, VorrlokBoss, SmallVorrlokBoss, PlinketBoss,
//                  PlinketMiniBoss), uniform scale from data
//     Skeleton     SkeletonAnimation (data from the skeleton library) and
//                  the sprite renderer the draw order is set on (mesh)
//     HealBar      the boss's bar, healBarOffsetY above the root
//     AttackPos, HeadPos (and HeadAttackPos, SpawnFx for Plinket's kind)
//
// A template entry gives the stats (BaseDamage, Hp, speed, rewards); the
// prefab's class values come from its "prefabs" entry. A prefab registered
// for a template is built with that template's stats; the minion prefab
// carries its own.
#pragma once

namespace engine {
class Scene;
class SkeletonLibrary;
}  // namespace engine

namespace game {

class BossData;

// `bosses` and `skeletons` (may be null) must outlive the scene.
void RegisterBossPrefabs(engine::Scene& scene, const BossData& bosses, const engine::SkeletonLibrary* skeletons);

}  // namespace game
