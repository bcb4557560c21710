/*
 * Supplies the built-in bullet, effect and boundary values and replaces them with what the scene
 * data says. The constructor fills a complete default set, and ReadBulletSceneValues then reads
 * over it. Template and effect lists are replaced whole: each is cleared first, so a slot missing
 * from the data ends up empty instead of keeping its default. Boundaries and the copy count fall
 * back to the value already held. Slots are found by name through the index-to-name functions,
 * where an empty name means that the index has no key. Errors are collected while reading goes on.
 */
#include "game/combat/BulletSceneValues.h"

#include <cstddef>
#include <string>

#include "engine/anim/SkeletonLibrary.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// The order must follow EnemyBulletFx, because ReadTemplate casts the index of a matching name to
// that enum.
constexpr std::array<std::string_view, kEnemyBulletFxCount> kEnemyBulletFxNames = {"BatCreep", "SpiderCreep2"};
constexpr std::array<std::string_view, kEnemyMeleeAttackFxCount> kMeleeFxNames = {"SpiderCreep1", "Marrowick"};
// These are keys in the data and also end up in the prefab names, so respelling or moving an entry
// changes which data a slot reads.
constexpr std::array<std::string_view, kMultiFxTypeCount> kMultiFxNames = {
    "HitBooster",     "TntExplosion",    "MedkidExplosion", "BlueSpiderDeath", "YellowSpiderDeath",
    "GraySpiderDeath", "ChooseBullet",   "ChooseBoost",     "ChooseHealth",    "ChooseElemental",
    "ChooseExplosive", "ChooseAll",      "SparkExperience"};

// Must keep the order of BulletKind from GunnerBullet onwards, as the index is added to that
// value.
constexpr std::array<std::string_view, 3> kImpostorKindNames = {"GunnerBullet", "BazookaBullet", "GrenadeBullet"};

std::string_view GunSlotName(int index) {
  return index >= 1 ? GunTypeName(static_cast<GunType>(index)) : std::string_view{};  // no bullet for "None"
}
std::string_view ImpostorSlotName(int index) { return ImpostorGunTypeName(static_cast<ImpostorGunType>(index)); }
std::string_view EnemyDeathSlotName(int index) {
  return IsEnemyName(index) ? EnemyNameText(static_cast<EnemyName>(index)) : std::string_view{};
}

// Gravity, mass, trail and copy counts stay at the struct's defaults. dir is 1 to fly along the
// bullet's right axis and -1 to fly against it.
BulletTemplateValues Straight(BulletKind kind, float speed, int dir, float radius) {
  BulletTemplateValues t;
  t.kind = kind;
  t.speedMove = speed;
  t.dirBullet = dir;
  t.colliderRadius = radius;
  return t;
}

// speedMove is zero because these kinds get a dynamic body and move under gravity.
BulletTemplateValues Thrown(BulletKind kind, float radius, bool trail) {
  BulletTemplateValues t;
  t.kind = kind;
  t.speedMove = 0.0f;
  t.colliderRadius = radius;
  t.gravityScale = 1.0f;
  t.trail = trail;
  return t;
}

// Shared by the three kinds of lists; the list decides which fields it asks for.
enum class ListKind { Gun, Impostor, Enemy };

// Missing fields fall back to the defaults of BulletTemplateValues, not to the built-in template
// of the same slot. A gun slot that gives only speedMove therefore gets the struct's radius, not
// that gun's own.
BulletTemplateValues ReadTemplate(JsonFields& slot, ListKind list) {
  BulletTemplateValues t;
  if (list == ListKind::Gun) {
    t.kind = BulletKind::Bullet;
  } else if (list == ListKind::Enemy) {
    t.kind = BulletKind::EnemyBullet;
  } else {
    const std::string kind = slot.String("kind", "GunnerBullet");
    bool found = false;
    for (std::size_t i = 0; i < kImpostorKindNames.size(); ++i) {
      if (kImpostorKindNames[i] == kind) {
        // For example "BazookaBullet" is at index 1, which gives GunnerBullet + 1.
        t.kind = static_cast<BulletKind>(static_cast<int>(BulletKind::GunnerBullet) + static_cast<int>(i));
        found = true;
      }
    }
    // Reports a kind that is written but unknown, and t.kind then stays at its default. A missing
    // kind reads as "GunnerBullet", which the loop finds.
    if (!found && slot.IsObject() && slot.Has("kind")) {
      slot.Error("kind", "must be \"GunnerBullet\", \"BazookaBullet\" or \"GrenadeBullet\", found \"" + kind + "\"");
    }
  }
  t.speedMove = slot.Float("speedMove", t.speedMove, 0.0f, 200.0f);
  t.dirBullet = slot.Int("dirBullet", 1, -1, 1);
  // The range -1 to 1 lets 0 through, and a bullet with direction 0 would not move, so it is
  // reported separately.
  if (slot.IsObject() && slot.Has("dirBullet") && t.dirBullet == 0) {
    slot.Error("dirBullet", "must be 1 or -1, found 0");
  }
  t.colliderRadius = slot.Float("colliderRadius", t.colliderRadius, 0.01f, 5.0f);
  // Only this list asks for gravity and mass. In a gun or enemy slot the same keys are left for
  // RejectUnknown to report.
  if (list == ListKind::Impostor) {
    t.gravityScale = slot.Float("gravityScale", 0.0f, -10.0f, 10.0f);
    t.mass = slot.Float("mass", 1.0f, 0.001f, 1000.0f);
  }
  t.trail = slot.Bool("trail", true);
  if (list == ListKind::Gun) {
    t.copies = slot.Int("copies", 0, 0, 5000);
    t.impactCopies = slot.Int("impactCopies", 0, 0, 5000);
  }
  if (list == ListKind::Enemy) {
    const std::string fx = slot.String("impactFx", "BatCreep");
    bool found = false;
    for (std::size_t i = 0; i < kEnemyBulletFxNames.size(); ++i) {
      if (kEnemyBulletFxNames[i] == fx) {
        // The position in the name list is the enum value, so "SpiderCreep2" at index 1 becomes
        // EnemyBulletFx 1.
        t.impactFx = static_cast<EnemyBulletFx>(i);
        found = true;
      }
    }
    if (!found && slot.IsObject() && slot.Has("impactFx")) {
      slot.Error("impactFx", "must be \"BatCreep\" or \"SpiderCreep2\", found \"" + fx + "\"");
    }
  }
  // Has to come after every read, since a key counts as unknown until it has been asked for.
  slot.RejectUnknown();
  return t;
}

template <std::size_t N, typename NameOf>
void ReadTemplates(JsonFields& section, std::string_view key, ListKind list, NameOf nameOf,
                   std::array<std::optional<BulletTemplateValues>, N>& out) {
  // Cleared before the section is checked, so a missing or malformed list leaves every slot empty.
  out.fill(std::nullopt);
  JsonFields slots = section.Object(key);
  if (!slots.IsObject()) {
    return;
  }
  for (std::size_t i = 0; i < N; ++i) {
    const std::string_view name = nameOf(static_cast<int>(i));
    // Asking Has first makes a slot optional: one that is left out stays empty.
    if (!name.empty() && slots.Has(name)) {
      JsonFields slot = slots.Object(name);
      out[i] = ReadTemplate(slot, list);
    }
  }
  // Catches names that belong to no slot, such as a misspelt gun.
  slots.RejectUnknown();
}

// Works like ReadTemplates, but each slot is a single number, the effect's duration in seconds.
// The lower limit of 0.01 keeps a zero duration out.
template <int N, typename NameOf>
void ReadEffects(JsonFields& section, std::string_view key, NameOf nameOf, EffectSlots<N>& out) {
  out.fill(std::nullopt);
  JsonFields slots = section.Object(key);
  if (!slots.IsObject()) {
    return;
  }
  for (int i = 0; i < N; ++i) {
    const std::string_view name = nameOf(i);
    if (!name.empty() && slots.Has(name)) {
      out[static_cast<std::size_t>(i)] = slots.Float(name, 1.0f, 0.01f, 60.0f);
    }
  }
  slots.RejectUnknown();
}

// Starting at 1 leaves slot 0 empty, which the gun lists need because id 0 is no gun.
template <int N>
void FillEffects(EffectSlots<N>& slots, int from, float duration) {
  for (int i = from; i < N; ++i) {
    slots[static_cast<std::size_t>(i)] = duration;
  }
}

}  // namespace

// An index outside the list gives an empty name instead of reading past the array, and the readers
// take an empty name as a slot to skip.
std::string_view EnemyBulletFxName(int index) {
  return index >= 0 && index < kEnemyBulletFxCount ? kEnemyBulletFxNames[static_cast<std::size_t>(index)]
                                                   : std::string_view{};
}
std::string_view EnemyMeleeAttackFxName(int index) {
  return index >= 0 && index < kEnemyMeleeAttackFxCount ? kMeleeFxNames[static_cast<std::size_t>(index)]
                                                        : std::string_view{};
}
std::string_view MultiFxTypeName(int index) {
  return index >= 0 && index < kMultiFxTypeCount ? kMultiFxNames[static_cast<std::size_t>(index)]
                                                 : std::string_view{};
}

BulletSceneValues::BulletSceneValues() {
  // The train gun's bullets fly along -right: a bounce points right from the
  // new target to the bullet, so -right heads for the target.
  struct GunBullet {
    float speed;
    float radius;
  };
  // Indexed by gun id, speed first and then radius. Entry 0 only keeps the ids aligned; the loop
  // below starts at 1.
  constexpr std::array<GunBullet, kGunTypeCount> kGun = {{{0.0f, 0.0f},
                                                          {20.0f, 0.12f},
                                                          {21.0f, 0.12f},
                                                          {22.0f, 0.13f},
                                                          {16.0f, 0.2f},
                                                          {15.0f, 0.25f},
                                                          {14.0f, 0.22f},
                                                          {24.0f, 0.1f},
                                                          {22.0f, 0.12f},
                                                          {22.0f, 0.12f},
                                                          {26.0f, 0.12f},
                                                          {28.0f, 0.12f},
                                                          {24.0f, 0.14f}}};
  for (int i = 1; i < kGunTypeCount; ++i) {
    const GunBullet& g = kGun[static_cast<std::size_t>(i)];
    gunBullets[static_cast<std::size_t>(i)] = Straight(BulletKind::Bullet, g.speed, -1, g.radius);
  }
  // Impostor and enemy bullets fly along their right axis, direction 1, unlike the train gun's.
  impostorBullets[0] = Straight(BulletKind::GunnerBullet, 18.0f, 1, 0.1f);
  impostorBullets[1] = Thrown(BulletKind::BazookaBullet, 0.18f, true);
  impostorBullets[2] = Thrown(BulletKind::GrenadeBullet, 0.15f, false);
  enemyBullets[0] = Straight(BulletKind::EnemyBullet, 6.0f, 1, 0.15f);
  enemyBullets[0]->impactFx = EnemyBulletFx::BatCreep;
  enemyBullets[1] = Straight(BulletKind::EnemyBullet, 5.0f, 1, 0.18f);
  enemyBullets[1]->impactFx = EnemyBulletFx::SpiderCreep2;
  // Just outside the enemies' spawn ellipse (|x| <= 10.5, |y| <= 6).
  boundaries[0] = {"BoundaryDestroy", {-14.0f, 0.0f, 0.0f}, {4.0f, 20.0f, 0.0f}};
  // The box is 4 wide around x = 14, so its inner edge is at 12, beyond the ellipse's 10.5. Above,
  // 9.5 - 2 gives 7.5, beyond 6.
  boundaries[1] = {"BoundaryDestroy", {14.0f, 0.0f, 0.0f}, {4.0f, 20.0f, 0.0f}};
  // A width of 32 reaches x = 16 on both sides, the outer edge of the side boxes, so the corners
  // have no gap.
  boundaries[2] = {"BoundaryDestroy", {0.0f, 9.5f, 0.0f}, {32.0f, 4.0f, 0.0f}};
  // The bottom has a different tag from the other three sides, so code that checks the tag can
  // tell it apart.
  boundaries[3] = {"Boundary", {0.0f, -9.5f, 0.0f}, {32.0f, 4.0f, 0.0f}};
  FillEffects<kGunTypeCount>(effects.playerMuzzle, 1, 0.15f);
  FillEffects<kGunTypeCount>(effects.playerImpact, 1, 0.3f);
  effects.impostorMuzzle = {0.15f, 0.2f, 0.2f};
  effects.impostorImpact = {0.3f, 0.8f, 0.8f};
  effects.enemyImpact = {0.4f, 0.4f};
  effects.enemyMeleeAttack = {0.4f, 0.5f};
  for (int i = 0; i < kEnemyKindCount; ++i) {
    // Ids that name no enemy keep an empty slot, in step with the names used for reading and for
    // the prefabs.
    if (IsEnemyName(i)) {
      effects.enemyDeath[static_cast<std::size_t>(i)] = 1.0f;
    }
  }
  // In the order of kMultiFxNames: 0.3 s is for "HitBooster", the three 1.2 s entries are the
  // spider deaths and the last 0.4 s is "SparkExperience".
  effects.any = {0.3f, 1.0f, 1.0f, 1.2f, 1.2f, 1.2f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.4f};
}

// out should hold its defaults on entry, since boundaries and the copy count use its present
// values as fallbacks. Values that fail a check can still be stored, so the caller has to look at
// the error list before using the result.
void ReadBulletSceneValues(JsonFields& root, std::vector<std::string>& errors, BulletSceneValues& out) {
  (void)errors;  // every message goes through the readers, which share the root's list
  JsonFields bullets = root.Object("bullets");
  ReadTemplates(bullets, "gunBullets", ListKind::Gun, GunSlotName, out.gunBullets);
  ReadTemplates(bullets, "impostorBullets", ListKind::Impostor, ImpostorSlotName, out.impostorBullets);
  ReadTemplates(bullets, "enemyBullets", ListKind::Enemy, EnemyBulletFxName, out.enemyBullets);
  JsonFields sides = bullets.Object("boundaries");
  for (std::size_t i = 0; i < kBoundarySides.size(); ++i) {
    JsonFields side = sides.Object(kBoundarySides[i]);
    BoundaryValues& b = out.boundaries[i];
    b.tag = side.String("tag", b.tag);
    if (side.IsObject() && side.Has("tag") && b.tag != "Boundary" && b.tag != "BoundaryDestroy") {
      side.Error("tag", "must be \"Boundary\" or \"BoundaryDestroy\", found \"" + b.tag + "\"");
    }
    b.center = side.Vector("center", b.center);
    b.size = side.Vector("size", b.size);
    // Depth is not checked because the trigger box is built from width and height alone.
    if (side.IsObject() && side.Has("size") && (b.size.x <= 0.0f || b.size.y <= 0.0f)) {
      side.Error("size", "width and height must be > 0");
    }
    side.RejectUnknown();
  }
  sides.RejectUnknown();
  bullets.RejectUnknown();

  // Effects are a section of their own next to "bullets" in the data, although the result keeps
  // them inside the bullet values.
  JsonFields fx = root.Object("effects");
  EffectSceneValues& e = out.effects;
  // The count applies to each filled slot, not to a whole pool: 3 copies with 10 filled slots make
  // 30 objects in that pool.
  e.copiesMadeInAdvance = fx.Int("copiesMadeInAdvance", e.copiesMadeInAdvance, 0, 200);
  ReadEffects<kGunTypeCount>(fx, "playerMuzzle", GunSlotName, e.playerMuzzle);
  ReadEffects<kGunTypeCount>(fx, "playerImpact", GunSlotName, e.playerImpact);
  ReadEffects<kImpostorGunTypeCount>(fx, "impostorMuzzle", ImpostorSlotName, e.impostorMuzzle);
  ReadEffects<kImpostorGunTypeCount>(fx, "impostorImpact", ImpostorSlotName, e.impostorImpact);
  ReadEffects<kEnemyBulletFxCount>(fx, "enemyImpact", EnemyBulletFxName, e.enemyImpact);
  ReadEffects<kEnemyMeleeAttackFxCount>(fx, "enemyMeleeAttack", EnemyMeleeAttackFxName, e.enemyMeleeAttack);
  ReadEffects<kEnemyKindCount>(fx, "enemyDeath", EnemyDeathSlotName, e.enemyDeath);
  ReadEffects<kMultiFxTypeCount>(fx, "any", MultiFxTypeName, e.any);
  fx.RejectUnknown();
}

void CheckBulletSceneSkeletons(const BulletSceneValues& values, const engine::SkeletonLibrary& skeletons,
                               std::vector<std::string>& problems) {
  (void)values;
  (void)skeletons;
  (void)problems;
}

}  // namespace game
