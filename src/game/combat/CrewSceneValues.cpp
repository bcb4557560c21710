/*
 * Reads the crew section of the scene data into a CrewSceneValues, then checks the animation names
 * in it against the skeletons. ReadCrewSceneValues goes through the section one fighter or object
 * at a time, passing each number's allowed range, and refuses leftover keys once the known ones
 * have been read. CheckCrewSkeletons works on the filled struct, so it has to run after the read.
 * Both use one table of fighter poses, which keeps the names read and the names checked in step.
 */
#include "game/combat/CrewSceneValues.h"

#include <array>
#include <utility>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLibrary.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

using AnimField = std::pair<const char*, std::string ImpostorAnimNames::*>;
// Ties each JSON key to the member it fills. A new pose needs a row here to be read and checked,
// and the size must grow with it: too small does not compile, too large leaves null entries that
// the loops would use.
constexpr std::array<AnimField, 22> kAnimFields = {{
    {"idleAnim", &ImpostorAnimNames::idleAnim},
    {"idleWithIKAnim", &ImpostorAnimNames::idleWithIKAnim},
    {"moveAnim", &ImpostorAnimNames::moveAnim},
    {"fallAnim", &ImpostorAnimNames::fallAnim},
    {"fireAnim", &ImpostorAnimNames::fireAnim},
    {"jumpUpAnim", &ImpostorAnimNames::jumpUpAnim},
    {"jumpDownAnim", &ImpostorAnimNames::jumpDownAnim},
    {"reloadAnim", &ImpostorAnimNames::reloadAnim},
    {"scareAnim", &ImpostorAnimNames::scareAnim},
    {"surpriseAnim", &ImpostorAnimNames::surpriseAnim},
    {"winAnim", &ImpostorAnimNames::winAnim},
    {"loseAnim", &ImpostorAnimNames::loseAnim},
    {"deathAnim", &ImpostorAnimNames::deathAnim},
    {"idleWithEggAnim", &ImpostorAnimNames::idleWithEggAnim},
    {"moveWithEggAnim", &ImpostorAnimNames::moveWithEggAnim},
    {"jumpUpWithEggAnim", &ImpostorAnimNames::jumpUpWithEggAnim},
    {"jumpDownWithEggAnim", &ImpostorAnimNames::jumpDownWithEggAnim},
    {"surpriseEggAnim", &ImpostorAnimNames::surpriseEggAnim},
    {"scareEggAnim", &ImpostorAnimNames::scareEggAnim},
    {"fallEggAnim", &ImpostorAnimNames::fallEggAnim},
    {"deathEggAnim", &ImpostorAnimNames::deathEggAnim},
    {"winEggAnim", &ImpostorAnimNames::winEggAnim},
}};

// The egg poses are told apart from the armed ones by "Egg" in the name.
bool IsEggField(std::string_view key) { return key.find("Egg") != std::string_view::npos; }

// Reads the fields the gunner and the driver share. It does not refuse unknown keys of `f` itself,
// because the driver has more fields in the same object; the caller does that after its own reads.
void ReadFighter(JsonFields& f, ImpostorSceneValues& out) {
  out.skeleton = f.String("skeleton", out.skeleton);
  // This check and those like it below speak only when there is an object to read, so an absent
  // section does not draw these messages too.
  if (out.skeleton.empty() && f.IsObject()) {
    f.Error("skeleton", "must name a skeleton");
  }
  JsonFields anims = f.Object("anims");
  for (const auto& [key, member] : kAnimFields) {
    std::string& name = out.anims.*member;
    name = anims.String(key, name);
    // The match is case-sensitive: for moveWithEggAnim, "Move_Egg" passes while "Move" and
    // "Move_egg" are refused. The check after it is the reverse, refusing "Move_Egg" for moveAnim.
    if (anims.IsObject() && IsEggField(key) && name.find("Egg") == std::string::npos) {
      anims.Error(key, "an egg pose's name must contain \"Egg\"");
    }
    if (anims.IsObject() && !IsEggField(key) && name.find("Egg") != std::string::npos) {
      anims.Error(key, "an armed pose's name must not contain \"Egg\"");
    }
  }
  // No list of known keys is passed, so this has to follow the reads that name them.
  anims.RejectUnknown();
  out.bulletCount = f.Int("bulletCount", out.bulletCount, 1, 1000);
  out.startPosIndex = f.Int("startPosIndex", out.startPosIndex, 1, 64);
  out.speedNormalMove = f.Float("speedNormalMove", out.speedNormalMove, 0.1f, 100.0f);
  out.speedBoostMove = f.Float("speedBoostMove", out.speedBoostMove, 0.1f, 100.0f);
  out.speedMove = f.Float("speedMove", out.speedMove, 0.1f, 100.0f);
  out.jumpPower = f.Float("jumpPower", out.jumpPower, 0.0f, 20.0f);
  out.jumpDuration = f.Float("jumpDuration", out.jumpDuration, 0.05f, 10.0f);
  out.jumpPosWithTrain = f.Vector("jumpPosWithTrain", out.jumpPosWithTrain);
  out.jumpDownPos = f.Vector("jumpDownPos", out.jumpDownPos);
  out.moveToJump = f.Vector("moveToJump", out.moveToJump);
  out.muzzle = f.Vector("muzzle", out.muzzle);
  out.scale = f.Float("scale", out.scale, 0.05f, 20.0f);
}

}  // namespace

// The errors list goes unused here, since messages are reported through the JsonFields objects
// taken from `root`.
void ReadCrewSceneValues(JsonFields& root, std::vector<std::string>& /*errors*/, CrewSceneValues& out) {
  JsonFields crew = root.Object("crew");
  {
    JsonFields g = crew.Object("gunner");
    ReadFighter(g, out.gunner);
    g.RejectUnknown();
  }
  {
    JsonFields d = crew.Object("driver");
    // The shared fighter fields and the driver's own lie side by side in one JSON object, so
    // unknown keys are refused only at the end of this block.
    ReadFighter(d, out.driver.fighter);
    DriverSceneValues& v = out.driver;
    v.offsetIk = d.Vector("offsetIk", v.offsetIk);
    v.throwPos = d.Vector("throwPos", v.throwPos);
    v.offsetGrenade = d.Vector("offsetGrenade", v.offsetGrenade);
    v.throwGrenadeAngle = d.Float("throwGrenadeAngle", v.throwGrenadeAngle, 1.0f, 89.0f);
    v.throwForceRate = d.Float("throwForceRate", v.throwForceRate, 0.0f, 10.0f);
    v.minThrowAngle = d.Float("minThrowAngle", v.minThrowAngle, 1.0f, 89.0f);
    v.maxThrowAngle = d.Float("maxThrowAngle", v.maxThrowAngle, 1.0f, 89.0f);
    v.throwGrenadeAnim = d.String("throwGrenadeAnim", v.throwGrenadeAnim);
    v.climbAnim = d.String("climbAnim", v.climbAnim);
    v.jumpClimbAnim = d.String("jumpClimbAnim", v.jumpClimbAnim);
    v.takeGun = d.String("takeGun", v.takeGun);
    v.noGun = d.String("noGun", v.noGun);
    v.egg = d.String("egg", v.egg);
    // The ranges bound each angle alone, so their order is checked here: 45 and 30 are refused, 30
    // and 30 pass.
    if (d.IsObject() && v.minThrowAngle > v.maxThrowAngle) {
      d.Error("minThrowAngle", "must not be above maxThrowAngle");
    }
    // This is a suffix put after base names, so "Move" with "_Egg" gives "Move_Egg"; the rule
    // keeps such names recognisable as egg poses.
    if (d.IsObject() && v.egg.find("Egg") == std::string::npos) {
      d.Error("egg", "the egg suffix must contain \"Egg\"");
    }
    d.RejectUnknown();
  }
  {
    JsonFields h = crew.Object("gunHandler");
    GunHandlerSceneValues& v = out.gunHandler;
    v.skeleton = h.String("skeleton", v.skeleton);
    // The pairs hold pointers because the loop works on copies of them and still has to write into
    // `v`.
    for (auto [key, name] : {std::pair{"idleAnim", &v.idleAnim}, {"moveAnim", &v.moveAnim},
                             {"holdOnAnim", &v.holdOnAnim}, {"dieAnim", &v.dieAnim}, {"shootAnim", &v.shootAnim},
                             {"jumpUpAnim", &v.jumpUpAnim}, {"jumpDownAnim", &v.jumpDownAnim},
                             {"upgradeTakeAnim", &v.upgradeTakeAnim}, {"upgradeLeaveAnim", &v.upgradeLeaveAnim},
                             {"upgradeIdleAnim", &v.upgradeIdleAnim}}) {
      *name = h.String(key, *name);
    }
    v.jumpPower = h.Float("jumpPower", v.jumpPower, 0.0f, 20.0f);
    v.jumpDuration = h.Float("jumpDuration", v.jumpDuration, 0.05f, 10.0f);
    v.originPos = h.Vector("originPos", v.originPos);
    v.jumpDownPos = h.Vector("jumpDownPos", v.jumpDownPos);
    v.moveToJump = h.Vector("moveToJump", v.moveToJump);
    // CharacterController walks at this speed and goes on only when he arrives, so the lower bound
    // must stay above 0.
    v.speedMove = h.Float("speedMove", v.speedMove, 0.1f, 100.0f);
    // With fewer hands than a gun has grips, SetHandPos warns and leaves the extra grips bare.
    v.handCount = h.Int("handCount", v.handCount, 0, 16);
    h.RejectUnknown();
  }
  {
    JsonFields c = crew.Object("mineCart");
    MineCartSceneValues& v = out.mineCart;
    v.skeleton = c.String("skeleton", v.skeleton);
    v.offsetWithTrain = c.Float("offsetWithTrain", v.offsetWithTrain, -20.0f, 20.0f);
    v.speedBase = c.Float("speedBase", v.speedBase, 0.05f, 100.0f);
    v.colliderSize = c.Vector("colliderSize", v.colliderSize);
    v.driverPos = c.Vector("driverPos", v.driverPos);
    v.groundOffset = c.Vector("groundOffset", v.groundOffset);
    v.groundSize = c.Vector("groundSize", v.groundSize);
    v.shakeLoops = c.Int("shakeLoops", v.shakeLoops, 0, 20);
    v.breakFxTime = c.Float("breakFxTime", v.breakFxTime, 0.0f, 10.0f);
    // Vectors are read without a range, so the sides are checked here. The negated form also
    // refuses a NaN side, which a test for `<= 0` would let through; z is not looked at.
    if (c.IsObject() && !(v.colliderSize.x > 0.0f && v.colliderSize.y > 0.0f)) {
      c.Error("colliderSize", "both sides must be above 0");
    }
    if (c.IsObject() && !(v.groundSize.x > 0.0f && v.groundSize.y > 0.0f)) {
      c.Error("groundSize", "both sides must be above 0");
    }
    c.RejectUnknown();
  }
  crew.RejectUnknown();
}

// Problems are collected instead of stopping at the first, so one run lists every wrong name.
void CheckCrewSkeletons(const CrewSceneValues& crew, const engine::SkeletonLibrary& skeletons,
                        std::vector<std::string>& problems) {
  // Without the egg poses, 13 of the table's 22 names are left. The keys can be views because they
  // point at the table's string literals.
  const auto fighterNames = [](const ImpostorAnimNames& a, bool hasEgg) {
    std::vector<std::pair<std::string_view, std::string>> names;
    for (const auto& [key, member] : kAnimFields) {
      if (hasEgg || !IsEggField(key)) {
        names.emplace_back(key, a.*member);
      }
    }
    return names;
  };
  const auto check = [&](const std::string& skeleton, const std::string& path,
                         const std::vector<std::pair<std::string_view, std::string>>& names) {
    // An unknown skeleton gives one message and ends its check, as otherwise every animation on it
    // would be reported too.
    const auto data = skeletons.Find(skeleton);
    if (data == nullptr) {
      problems.push_back("scene.json: " + path + ".skeleton: no skeleton \"" + skeleton + "\" in skeletons.json");
      return;
    }
    for (const auto& [field, name] : names) {
      if (data->FindAnimation(name) == nullptr) {
        problems.push_back("scene.json: " + path + "." + std::string(field) + ": skeleton \"" + skeleton +
                           "\" has no animation \"" + name + "\"");
      }
    }
  };
  check(crew.gunner.skeleton, "crew.gunner", fighterNames(crew.gunner.anims, true));
  // The driver carries an egg only when he fetches one: his egg poses are the
  // base names with the egg suffix, and his unarmed ones with the no-gun suffix.
  const DriverSceneValues& d = crew.driver;
  const ImpostorAnimNames& a = d.fighter.anims;
  // Passing false leaves out the nine egg fields; the names built from suffixes below are looked
  // up in their place.
  std::vector<std::pair<std::string_view, std::string>> driverNames = fighterNames(a, false);
  // The first part of each pair only labels the message, showing which values to correct. The
  // second is the full name: "Win" with the suffix "_Egg" gives "Win1_Egg" and "Win2_Egg", the
  // digit going before the suffix.
  for (auto [field, name] : {std::pair<std::string_view, std::string>{"throwGrenadeAnim", d.throwGrenadeAnim},
                             {"climbAnim", d.climbAnim}, {"jumpClimbAnim", d.jumpClimbAnim}, {"takeGun", d.takeGun},
                             {"idleWithIKAnim+noGun", a.idleWithIKAnim + d.noGun},
                             {"moveAnim+noGun", a.moveAnim + d.noGun}, {"jumpUpAnim+noGun", a.jumpUpAnim + d.noGun},
                             {"jumpDownAnim+noGun", a.jumpDownAnim + d.noGun}, {"moveAnim+egg", a.moveAnim + d.egg},
                             {"jumpUpAnim+egg", a.jumpUpAnim + d.egg}, {"jumpDownAnim+egg", a.jumpDownAnim + d.egg},
                             {"win1+egg", a.winAnim + "1" + d.egg}, {"win2+egg", a.winAnim + "2" + d.egg}}) {
    driverNames.emplace_back(field, name);
  }
  check(d.fighter.skeleton, "crew.driver", driverNames);
  const GunHandlerSceneValues& h = crew.gunHandler;
  // These rows repeat the list in ReadCrewSceneValues by hand, so a new gun handler pose has to be
  // added in both places.
  check(h.skeleton, "crew.gunHandler",
        {{"idleAnim", h.idleAnim}, {"moveAnim", h.moveAnim}, {"holdOnAnim", h.holdOnAnim}, {"dieAnim", h.dieAnim},
         {"shootAnim", h.shootAnim}, {"jumpUpAnim", h.jumpUpAnim}, {"jumpDownAnim", h.jumpDownAnim},
         {"upgradeTakeAnim", h.upgradeTakeAnim}, {"upgradeLeaveAnim", h.upgradeLeaveAnim},
         {"upgradeIdleAnim", h.upgradeIdleAnim}});
  // The cart's two animation names are fixed here and not read from the scene data, so each serves
  // as both label and name.
  check(crew.mineCart.skeleton, "crew.mineCart", {{"Move_Normal", "Move_Normal"}, {"Move_2", "Move_2"}});
}

}  // namespace game
