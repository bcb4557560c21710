// The bullet templates, the play field's boundaries and the effect pools'
// templates (data/scene.json, sections "bullets" and "effects").
//
// Template slots are objects keyed by the slot's name (a gun id name such as
// "AF1", a crew weapon, an EnemyBulletFx or EnemyName name, a MultiFxType
// name); a slot left out holds no template, so that index shows nothing.
// Every field of a slot that is given is required, and a key that names no
// slot is refused, so a typo cannot silently empty a slot. The defaults here
// are the shipped values.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/combat/EnemyBulletFx.h"
#include "game/combat/EnemyMeleeAttackFx.h"
#include "game/combat/EnemyName.h"
#include "game/combat/GunType.h"
#include "game/combat/ImpostorGunType.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

inline constexpr int kMultiFxTypeCount = 13;

enum class BulletKind : int { Bullet, GunnerBullet, BazookaBullet, GrenadeBullet, EnemyBullet };

// One bullet template. Straight kinds get a kinematic body whose velocity
// they drive; thrown kinds (bazooka, grenade) a dynamic body under gravity.
struct BulletTemplateValues {
  BulletKind kind = BulletKind::Bullet;
  float speedMove = 20.0f;      // units per second (straight kinds)
  int dirBullet = 1;            // +1 or -1: flight along right * dirBullet
  float colliderRadius = 0.12f;  // the trigger circle
  float gravityScale = 0.0f;    // thrown kinds
  float mass = 1.0f;            // thrown kinds
  bool trail = true;            // a trail effect played when shown
  EnemyBulletFx impactFx = EnemyBulletFx::BatCreep;  // enemy bullets: their impact effect
  // Train gun bullets: hidden copies of the bullet and of its impact effect
  // built when the gun is mounted (about the most of each in play at once).
  int copies = 0;
  int impactCopies = 0;
};

// A trigger box at the edge of the play field; bullets touching it hide.
struct BoundaryValues {
  std::string tag = "BoundaryDestroy";  // "Boundary" or "BoundaryDestroy"
  engine::Vector3 center{};
  engine::Vector3 size{1.0f, 1.0f, 0.0f};
};

// Each slot: the effect's duration in seconds, or empty.
template <int N>
using EffectSlots = std::array<std::optional<float>, N>;

struct EffectSceneValues {
  EffectSlots<kGunTypeCount> playerMuzzle;
  EffectSlots<kGunTypeCount> playerImpact;
  EffectSlots<kImpostorGunTypeCount> impostorMuzzle;
  EffectSlots<kImpostorGunTypeCount> impostorImpact;
  EffectSlots<kEnemyBulletFxCount> enemyImpact;
  EffectSlots<kEnemyMeleeAttackFxCount> enemyMeleeAttack;
  EffectSlots<kEnemyKindCount> enemyDeath;
  EffectSlots<kMultiFxTypeCount> any;
  // Hidden copies of every effect made shortly after the level starts, so
  // the first bursts of a fight (a crowd dying at once) take ready copies
  // instead of building them mid-frame.
  int copiesMadeInAdvance = 10;
};

struct BulletSceneValues {
  BulletSceneValues();

  std::array<std::optional<BulletTemplateValues>, kGunTypeCount> gunBullets;  // by gun id
  std::array<std::optional<BulletTemplateValues>, kImpostorGunTypeCount> impostorBullets;  // by ImpostorGunType
  std::array<std::optional<BulletTemplateValues>, kEnemyBulletFxCount> enemyBullets;       // by EnemyBulletFx
  // Left, right, top and bottom of the play field.
  std::array<BoundaryValues, 4> boundaries;
  EffectSceneValues effects;
};

// The slot names the sections use, in index order (empty: no slot there).
std::string_view EnemyBulletFxName(int index);
std::string_view EnemyMeleeAttackFxName(int index);
std::string_view MultiFxTypeName(int index);
inline constexpr std::array<std::string_view, 4> kBoundarySides = {"left", "right", "top", "bottom"};

// Reads this feature's sections of scene.json from the root object (strict:
// every field named, messages collected in `errors`; on any problem the
// caller keeps the old values).
void ReadBulletSceneValues(JsonFields& root, std::vector<std::string>& errors, BulletSceneValues& out);
// Bullets and effects use no skeleton; nothing to check.
void CheckBulletSceneSkeletons(const BulletSceneValues& values, const engine::SkeletonLibrary& skeletons, std::vector<std::string>& problems);

}  // namespace game
