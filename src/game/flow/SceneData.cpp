/*
 * Turns the scene's JSON text into one checked SceneData, and can then check its names against the
 * loaded skeletons. LoadFromFile reads the text and passes it to LoadFromJson, where section
 * readers fill a copy of the current values and share one list of error messages, so a single load
 * can report several mistakes. Checks that span two sections run after both were read, and only
 * while that list is still empty. The copy replaces the object only if no error was recorded.
 * CheckSkeletons is a separate step that works on the stored values, so it belongs after a
 * successful load.
 */
#include "game/flow/SceneData.h"

#include <cmath>
#include <tuple>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataFile.h"

#include "game/combat/EnemyName.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// The spawner needs point 5: bosses and the waiting gunner stand there.
constexpr int kMinSpawnPoints = 6;
constexpr int kMaxSpawnPoints = 64;

// Builds the zero-based path used in messages: "enemies" and 3 give enemies[3].
std::string Indexed(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Picks the kinds whose hourPosLoop LoadFromJson checks against the spawn points. A new kind that
// uses such a circuit must be added here, or its point numbers go unchecked.
bool IsRangedKind(int kind) {
  return kind == static_cast<int>(EnemyName::SpiderCreep2) || kind == static_cast<int>(EnemyName::BatCreep);
}

// Starts from an empty struct, so no layer or pair from an earlier load survives, whereas
// ReadDamageText, ReadTunnel and ReadTrain pass the current values on as defaults.
void ReadPhysics(JsonFields& root, const std::string& fileName, std::vector<std::string>& errors,
                 PhysicsSceneData& out) {
  constexpr int kLastLayer = 31;
  JsonFields physics = root.Object("physics");
  out = {};
  out.enemyLayer = physics.Int("enemyLayer", 0, 0, kLastLayer);
  out.bulletLayer = physics.Int("bulletLayer", 0, 0, kLastLayer);
  out.abilityFxLayer = physics.Int("abilityFxLayer", 0, 0, kLastLayer);
  const int named[] = {out.enemyLayer, out.bulletLayer, out.abilityFxLayer};
  // Compares each pair of the three layers once. Several of them may be 0, but 8, 8, 0 gives one
  // message and 8, 8, 8 gives three, one for each equal pair.
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      if (named[a] != 0 && named[a] == named[b]) {
        physics.Error("bulletLayer", "enemyLayer, bulletLayer and abilityFxLayer must differ (0 aside), found " +
                                         std::to_string(named[a]) + " twice");
      }
    }
  }
  if (const nlohmann::json* pairs = physics.Array("ignoredLayerPairs")) {
    const std::string path = physics.FieldPath("ignoredLayerPairs");
    for (std::size_t i = 0; i < pairs->size(); ++i) {
      const nlohmann::json& p = (*pairs)[i];
      // The order of these tests matters: the array, its size and the integer types are
      // established before get<int> reads a value, because the JSON library throws on a wrong
      // type. [3, 31] passes and [3, 32] fails on the last test.
      const bool ok = p.is_array() && p.size() == 2 && p[0].is_number_integer() && p[1].is_number_integer() &&
                      p[0].get<int>() >= 0 && p[0].get<int>() <= kLastLayer && p[1].get<int>() >= 0 &&
                      p[1].get<int>() <= kLastLayer;
      if (!ok) {
        errors.push_back(fileName + ": " + Indexed(path, i) + ": must be [layer, layer] with layers 0 to 31, found " +
                         engine::ShownJson(p));
        // Only this pair is dropped; the rest of the list is still checked, so several bad pairs
        // show up in one load.
        continue;
      }
      out.ignoredLayerPairs.emplace_back(p[0].get<int>(), p[1].get<int>());
    }
  }
  physics.RejectUnknown();
}

// The points are read first because the two lists after them are measured against the points:
// percentDirs needs one value for each, and the rules may only name existing ones.
void ReadSpawner(JsonFields& root, const std::string& fileName, std::vector<std::string>& errors,
                 EnemySpawnerSceneData& out) {
  JsonFields spawner = root.Object("enemySpawner");
  out = {};
  if (const nlohmann::json* points = spawner.Array("spawnPoses")) {
    const std::string path = spawner.FieldPath("spawnPoses");
    for (std::size_t i = 0; i < points->size(); ++i) {
      const nlohmann::json& p = (*points)[i];
      const std::optional<engine::Vector3> point = ParsePoint(p);
      if (!point) {
        errors.push_back(fileName + ": " + Indexed(path, i) +
                         ": must be [x, y] or [x, y, z] with coordinates within 1e6, found " + engine::ShownJson(p));
        // Leaving out a bad point moves the later ones down by one index. That has no effect
        // outside this load, since the error just recorded keeps LoadFromJson from storing the
        // result.
        continue;
      }
      out.spawnPoses.push_back(*point);
    }
    // Counts the entries as written, not the points that parsed. Six entries with one malformed
    // therefore pass this test and are reported for the malformed point, not also for being too
    // few.
    const int count = static_cast<int>(points->size());
    if (count < kMinSpawnPoints || count > kMaxSpawnPoints) {
      spawner.Error("spawnPoses", "must hold " + std::to_string(kMinSpawnPoints) + " to " +
                                      std::to_string(kMaxSpawnPoints) + " points (point 5 is where bosses stand), found " +
                                      std::to_string(count));
    }
  }
  // From here on the number of parsed points counts. It equals the length of the list only when no
  // entry was dropped above.
  const std::size_t pointCount = out.spawnPoses.size();
  out.percentDirs = spawner.FloatList("percentDirs");
  if (spawner.Has("percentDirs")) {
    for (std::size_t i = 0; i < out.percentDirs.size(); ++i) {
      // Written as a negated range so that a NaN, for which both comparisons are false, would be
      // refused too.
      if (!(out.percentDirs[i] >= 0.1f && out.percentDirs[i] <= 5.0f)) {
        spawner.Error(Indexed("percentDirs", i), "must lie between 0.1 and 5, found " +
                                                     std::to_string(out.percentDirs[i]));
      }
    }
    if (out.percentDirs.size() != pointCount) {
      spawner.Error("percentDirs", "must hold one value per spawn point (" + std::to_string(pointCount) + "), found " +
                                       std::to_string(out.percentDirs.size()));
    }
  }
  if (const nlohmann::json* rules = spawner.Array("enemySpawnPoses")) {
    const std::string path = spawner.FieldPath("enemySpawnPoses");
    // The highest index a rule may name: 5 for six points. With no points it is 0, which keeps the
    // range passed to Int from becoming 0 to -1.
    const int lastPoint = pointCount > 0 ? static_cast<int>(pointCount) - 1 : 0;
    for (std::size_t i = 0; i < rules->size(); ++i) {
      // Each rule gets its own reader with its indexed path, so messages about it can say which
      // entry of the list is meant.
      JsonFields rule((*rules)[i], fileName, Indexed(path, i), errors);
      SpawnRuleSceneData read;
      // The default is the rule's own place, so leaving index out agrees with the comparison
      // below, which is there to catch a written index that differs.
      read.index = rule.Int("index", static_cast<int>(i), 0, kEnemyKindCount - 1);
      read.startSpawnHour = rule.Int("startSpawnHour", 0, 0, lastPoint);
      read.endSpawnHour = rule.Int("endSpawnHour", 0, 0, lastPoint);
      rule.RejectUnknown();
      // Together with the count check after the loop, this gives each kind number from 0 to
      // kEnemyKindCount - 1 exactly one rule, found at that same position. Swapping two entries
      // without changing their index values fails here.
      if (rule.IsObject() && read.index != static_cast<int>(i)) {
        rule.Error("index", "must be the rule's place in the list (" + std::to_string(i) + "), found " +
                                std::to_string(read.index));
      }
      // Equal hours are allowed and name a single point: 5 to 5 is valid, 5 to 4 is not.
      if (read.startSpawnHour > read.endSpawnHour) {
        rule.Error("startSpawnHour", "must not be above endSpawnHour (" + std::to_string(read.endSpawnHour) +
                                         "), found " + std::to_string(read.startSpawnHour));
      }
      out.enemySpawnPoses.push_back(read);
    }
    if (rules->size() != static_cast<std::size_t>(kEnemyKindCount)) {
      spawner.Error("enemySpawnPoses", "must hold one rule per enemy kind number 0 to " +
                                           std::to_string(kEnemyKindCount - 1) + ", found " +
                                           std::to_string(rules->size()) + " rules");
    }
  }
  spawner.RejectUnknown();
}

// The match is exact, so "blue" is an error. The Blue returned after an error is only a filler, as
// the load has failed by then; a field that is left out gets Blue as its normal default.
ExpSeedType ReadSeedType(JsonFields& fields) {
  const std::string text = fields.String("expSeedType", "Blue");
  if (text == "Blue") return ExpSeedType::Blue;
  if (text == "Orange") return ExpSeedType::Orange;
  if (text == "Red") return ExpSeedType::Red;
  if (fields.IsObject() && fields.Has("expSeedType")) {
    fields.Error("expSeedType", "must be \"Blue\", \"Orange\" or \"Red\", found \"" + text + "\"");
  }
  return ExpSeedType::Blue;
}

void ReadEnemies(JsonFields& root, const std::string& fileName, std::vector<std::string>& errors,
                 std::vector<EnemyTemplateSceneData>& out) {
  // The list is replaced as a whole and not merged with earlier templates. When the file gives no
  // array, the return below leaves it empty.
  out.clear();
  const nlohmann::json* list = root.Array("enemies");
  if (list == nullptr) {
    return;
  }
  const std::string path = root.FieldPath("enemies");
  for (std::size_t i = 0; i < list->size(); ++i) {
    JsonFields e((*list)[i], fileName, Indexed(path, i), errors);
    EnemyTemplateSceneData t;
    // 0 lies outside the accepted range and so can stand for a kind that was not given; the checks
    // below pass over it rather than add a second complaint.
    t.kind = e.Int("kind", 0, 1, kEnemyKindCount - 1);
    // The range alone lets through numbers that belong to no enemy, such as 4, so the number is
    // also tested against the known names.
    if (e.IsObject() && e.Has("kind") && t.kind != 0 && !IsEnemyName(t.kind)) {
      e.Error("kind", "must be 1 SpiderCreep1, 2 SpiderCreep2, 3 BatCreep or 5 Marrowick, found " +
                          std::to_string(t.kind));
    }
    // FindEnemy returns the first template of a kind, so a second one for the same kind would
    // never be found through it.
    for (const EnemyTemplateSceneData& before : out) {
      if (t.kind != 0 && before.kind == t.kind) {
        e.Error("kind", "kind " + std::to_string(t.kind) + " has a template already");
      }
    }
    t.name = e.Name("name");
    // The name is the template's prefab name: a second template of one name
    // would replace the first, and both kinds would build the later one.
    for (std::size_t j = 0; j < out.size(); ++j) {
      if (!t.name.empty() && out[j].name == t.name) {
        e.Error("name", "\"" + t.name + "\" is the name of " + Indexed(path, j) + " already");
      }
    }
    t.BaseDamage = e.Int("BaseDamage", 0, 0, 1000000);
    t.BaseHp = e.Int("BaseHp", 1, 1, 10000000);
    t.coinReward = e.Int("coinReward", 0, 0, 100000);
    t.expSeedType = ReadSeedType(e);
    t.expSeedCount = e.Int("expSeedCount", 0, 0, 100);
    t.speedMove = e.Float("speedMove", 1.0f, 0.01f, 100.0f);
    t.idleAnim = e.Name("idleAnim");
    t.moveAnim = e.Name("moveAnim");
    // Read with String where the other animations use Name. CheckSkeletons skips empty names, so
    // an enemy without an attack animation passes there.
    t.attackAnim = e.String("attackAnim");
    t.skeleton = e.Name("skeleton");
    t.scale = e.Float("scale", 1.0f, 0.05f, 20.0f);
    t.colliderRadius = e.Float("colliderRadius", 0.4f, 0.01f, 10.0f);
    t.healBarOffsetY = e.Float("healBarOffsetY", 1.0f, -10.0f, 10.0f);
    // Needs the kind read above, since it gets t.kind to work with, and must stay ahead of
    // RejectUnknown because it reads further fields of the same object.
    ReadEnemyKindValues(e, t.kind, t.kindValues);
    e.RejectUnknown();
    // Pushed even when the entry had errors. That keeps out[j] in step with entry j of the file,
    // which the duplicate name message relies on when it names the earlier entry.
    out.push_back(std::move(t));
  }
}

// Each default is the value already in out, so a file that gives only fontSize changes that and
// leaves the other values as they were.
void ReadDamageText(JsonFields& root, DamageTextSceneData& out) {
  JsonFields text = root.Object("damageText");
  out.amount = text.Int("amount", out.amount, 0, 2000);
  out.critAmount = text.Int("critAmount", out.critAmount, 0, 2000);
  out.coinAmount = text.Int("coinAmount", out.coinAmount, 0, 500);
  out.riseHeight = text.Float("riseHeight", out.riseHeight, 0.0f, 10.0f);
  out.lifeTime = text.Float("lifeTime", out.lifeTime, 0.05f, 10.0f);
  out.fadeDuration = text.Float("fadeDuration", out.fadeDuration, 0.0f, 10.0f);
  out.fontSize = text.Float("fontSize", out.fontSize, 1.0f, 500.0f);
  out.critFontSize = text.Float("critFontSize", out.critFontSize, 1.0f, 500.0f);
  out.coinFontSize = text.Float("coinFontSize", out.coinFontSize, 1.0f, 500.0f);
  text.RejectUnknown();
  // Compared after both are read, because either may come from the file or from the current
  // values: a file that sets only fadeDuration is still held to the lifeTime in force. Equal
  // values are allowed.
  if (text.IsObject() && out.fadeDuration > out.lifeTime) {
    text.Error("fadeDuration", "must not be longer than lifeTime");
  }
}

// The lower bound of 0.1 on minLength and height rules out zero and negative sizes, while
// offsetBorderX and beforeAfterCheckpointDis may be 0.
void ReadTunnel(JsonFields& root, TunnelSceneData& out) {
  JsonFields t = root.Object("tunnel");
  out.offsetBorderX = t.Float("offsetBorderX", out.offsetBorderX, 0.0f, 100.0f);
  out.beforeAfterCheckpointDis = t.Float("beforeAfterCheckpointDis", out.beforeAfterCheckpointDis, 0.0f, 1000.0f);
  out.minLength = t.Float("minLength", out.minLength, 0.1f, 1000.0f);
  out.y = t.Float("y", out.y, -20.0f, 20.0f);
  out.height = t.Float("height", out.height, 0.1f, 50.0f);
  t.RejectUnknown();
}

void ReadCapacity(JsonFields& root, CapacitySceneData& out) {
  JsonFields c = root.Object("capacity");
  out.tweens = c.Int("tweens", out.tweens, 0, 65536);
  out.routines = c.Int("routines", out.routines, 0, 65536);
  out.impostorBullets = c.Int("impostorBullets", out.impostorBullets, 0, 1000);
  out.enemyBullets = c.Int("enemyBullets", out.enemyBullets, 0, 1000);
  c.RejectUnknown();
}

// The error list is used here only to ask whether anything has failed so far; the messages
// themselves go through train.Error.
void ReadTrain(JsonFields& root, std::vector<std::string>& errors, TrainSceneValues& out) {
  JsonFields train = root.Object("train");
  out.targetX = train.Float("targetX", out.targetX, -5.0f, 5.0f);
  out.attackPoint = train.Vector("attackPoint", out.attackPoint);
  out.healTopPos = train.Vector("healTopPos", out.healTopPos);
  out.healBotPos = train.Vector("healBotPos", out.healBotPos);
  out.gunPos = train.Vector("gunPos", out.gunPos);
  out.ladderPos = train.Vector("ladderPos", out.ladderPos);
  if (const nlohmann::json* poses = train.Array("aiPoses")) {
    // A given list replaces the old points entirely. Without one, the current points stay.
    out.aiPoses.clear();
    for (std::size_t i = 0; i < poses->size(); ++i) {
      const std::optional<engine::Vector3> point = ParsePoint((*poses)[i]);
      if (!point) {
        train.Error(Indexed("aiPoses", i), "must be [x, y] or [x, y, z] with coordinates within 1e6");
        continue;
      }
      out.aiPoses.push_back(*point);
    }
    // Asks for an empty error list so that a list holding one malformed point is reported for that
    // point alone, not also for being empty. The larger minimum of five points is checked in
    // LoadFromJson.
    if (out.aiPoses.empty() && errors.empty()) {
      train.Error("aiPoses", "needs at least the main stand point");
    }
  }
  out.dieAnim = train.String("dieAnim", out.dieAnim);
  out.hitNormalAnim = train.String("hitNormalAnim", out.hitNormalAnim);
  out.hitHalfAnim = train.String("hitHalfAnim", out.hitHalfAnim);
  out.idle1Anim = train.String("idle1Anim", out.idle1Anim);
  out.idle2Anim = train.String("idle2Anim", out.idle2Anim);
  out.moveState1Anim = train.String("moveState1Anim", out.moveState1Anim);
  out.moveState2Anim = train.String("moveState2Anim", out.moveState2Anim);
  out.forceSmokeFx = train.Vector("forceSmokeFx", out.forceSmokeFx);
  out.damageTextOffsetY = train.Float("damageTextOffsetY", out.damageTextOffsetY, -10.0f, 10.0f);
  out.levelUpTextOffsetY = train.Float("levelUpTextOffsetY", out.levelUpTextOffsetY, -10.0f, 10.0f);
  out.shakeDuration = train.Float("shakeDuration", out.shakeDuration, 0.0f, 5.0f);
  out.shakeStrength = train.Float("shakeStrength", out.shakeStrength, 0.0f, 5.0f);
  out.healBarFillTime = train.Float("healBarFillTime", out.healBarFillTime, 0.0f, 5.0f);
  out.colliderSize = train.Vector("colliderSize", out.colliderSize);
  out.colliderOffset = train.Vector("colliderOffset", out.colliderOffset);
  // Vector is given no limits, unlike Float, so the sides are tested here. This applies to the
  // size in force, whether it came from the file or was there before.
  if (train.IsObject() && !(out.colliderSize.x > 0.0f && out.colliderSize.y > 0.0f)) {
    train.Error("colliderSize", "both sides must be above 0");
  }
  train.RejectUnknown();
  // The by-state switches tell standing from driving by "Idle" in the name.
  if (train.IsObject()) {
    // Only the first entry spells out std::tuple; the element type is deduced from it and the
    // braced entries convert to it, so they must keep the same order of key, name and flag. The
    // pointers reach into out, so names the file left out are checked too.
    for (const auto& [key, name, standing] :
         {std::tuple{"idle1Anim", &out.idle1Anim, true}, {"idle2Anim", &out.idle2Anim, true},
          {"moveState1Anim", &out.moveState1Anim, false}, {"moveState2Anim", &out.moveState2Anim, false}}) {
      // True when the name and the role disagree. The search is case-sensitive: "Idle_2" as
      // moveState1Anim is refused, and so is "idle_1" as idle1Anim.
      if ((name->find("Idle") != std::string::npos) != standing) {
        train.Error(key, standing ? "a standing animation's name must contain \"Idle\""
                                  : "a driving animation's name must not contain \"Idle\"");
      }
    }
  }
}

}  // namespace

// On failure the object keeps all its old values and error holds the messages, one to a line. On
// success error is not cleared here.
bool SceneData::LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error) {
  nlohmann::json doc;
  // Text that does not parse ends the load at once, as there are no fields to go on with; later
  // mistakes are collected instead.
  if (!engine::ParseJsonDocument(jsonText, fileName, doc, error)) {
    return false;
  }
  std::vector<std::string> errors;
  // Work goes on in a copy that starts from the current values. Sections that use them as defaults
  // are thus laid over what is already there, and a failed load never leaves the object half
  // changed.
  SceneData read = *this;
  JsonFields root(doc, std::string(fileName), "", errors);

  JsonFields level = root.Object("levelManager");
  read.levelManager.delayWarning = level.Float("delayWarning", read.levelManager.delayWarning, 0.0f, 30.0f);
  level.RejectUnknown();

  JsonFields station = root.Object("station");
  read.station.checkpointGateX = station.Float("checkpointGateX", read.station.checkpointGateX, 0.0f, 50.0f);
  read.station.stationGateX = station.Float("stationGateX", read.station.stationGateX, 0.0f, 50.0f);
  read.station.delayUpgradeTime = station.Float("delayUpgradeTime", read.station.delayUpgradeTime, 0.0f, 30.0f);
  station.RejectUnknown();

  JsonFields points = root.Object("stationPoint");
  read.stationPoint.position = points.Vector("position", read.stationPoint.position);
  read.stationPoint.startPoint = points.Vector("startPoint", read.stationPoint.startPoint);
  read.stationPoint.beforeBarierPoint = points.Vector("beforeBarierPoint", read.stationPoint.beforeBarierPoint);
  read.stationPoint.endPoint = points.Vector("endPoint", read.stationPoint.endPoint);
  points.RejectUnknown();
  // Skipped after any earlier error, since a point that could not be read would only cause a
  // misleading second message. The comparisons are strict: x values of 10, 4 and -8 for start,
  // barrier and end pass, while 4, 4 and -8 fail.
  if (errors.empty() && !(read.stationPoint.endPoint.x < read.stationPoint.beforeBarierPoint.x &&
                          read.stationPoint.beforeBarierPoint.x < read.stationPoint.startPoint.x)) {
    points.Error("startPoint", "the points must lie right to left: startPoint.x > beforeBarierPoint.x > endPoint.x");
  }

  JsonFields parallax = root.Object("parallax");
  read.parallax.speedMove = parallax.Float("speedMove", read.parallax.speedMove, 0.1f, 100.0f);
  parallax.RejectUnknown();

  JsonFields camera = root.Object("camera");
  read.camera.orthographicSize = camera.Float("orthographicSize", read.camera.orthographicSize, 0.5f, 100.0f);
  read.camera.position = camera.Vector("position", read.camera.position);
  read.camera.referenceResolution = camera.Vector("referenceResolution", read.camera.referenceResolution);
  read.camera.matchWidthOrHeight = camera.Float("matchWidthOrHeight", read.camera.matchWidthOrHeight, 0.0f, 1.0f);
  camera.RejectUnknown();
  // The IsObject test keeps a camera entry of the wrong type from drawing this complaint about its
  // sides as well.
  if (camera.IsObject() &&
      !(read.camera.referenceResolution.x >= 1.0f && read.camera.referenceResolution.y >= 1.0f)) {
    camera.Error("referenceResolution", "both sides must be at least 1");
  }

  ReadPhysics(root, std::string(fileName), errors, read.physics);
  ReadSpawner(root, std::string(fileName), errors, read.enemySpawner);
  ReadEnemies(root, std::string(fileName), errors, read.enemies);
  // A ranged kind's circuit names spawn points, which the spawner holds.
  if (errors.empty()) {
    // This check sits here and not in ReadEnemies because that reader never sees the spawner's
    // points. With six points a circuit may name 0 to 5, and a 6 is refused with its place in the
    // list, as in enemies[1].hourPosLoop[2].
    const std::size_t points = read.enemySpawner.spawnPoses.size();
    for (std::size_t i = 0; i < read.enemies.size(); ++i) {
      const std::vector<int>& loop = read.enemies[i].kindValues.hourPosLoop;
      if (!IsRangedKind(read.enemies[i].kind)) {
        continue;
      }
      for (std::size_t k = 0; k < loop.size(); ++k) {
        if (loop[k] < 0 || static_cast<std::size_t>(loop[k]) >= points) {
          errors.push_back(std::string(fileName) + ": " + Indexed("enemies", i) + "." + Indexed("hourPosLoop", k) +
                           ": must name one of the " + std::to_string(points) + " spawn points (0 to " +
                           std::to_string(points - 1) + "), found " + std::to_string(loop[k]));
        }
      }
    }
  }
  ReadDamageText(root, read.damageText);
  ReadTrain(root, errors, read.train);
  ReadGunSceneValues(root, errors, read.gun);
  ReadBulletSceneValues(root, errors, read.bullets);
  ReadExpSceneValues(root, errors, read.exps);
  ReadAbilityFxSceneValues(root, errors, read.abilityFx);
  ReadAbilityPopupSceneValues(root, errors, read.abilityPopup);
  ReadGunShopSceneValues(root, errors, read.gunShop);
  ReadHudSceneValues(root, errors, read.hud);
  ReadScreensSceneValues(root, errors, read.screens);
  ReadLoadingSceneValues(root, errors, read.loading);
  ReadAbilityGiftSceneValues(root, errors, read.abilityGift);
  ReadChangeGunStripSceneValues(root, errors, read.changeGunStrip);
  ReadBoosterSceneValues(root, errors, read.boosters);
  ReadCrewSceneValues(root, errors, read.crew);
  ReadStaffSceneValues(root, errors, read.staffs);
  ReadTunnel(root, read.tunnel);
  ReadCapacity(root, read.capacity);
  ReadTutorialSceneValues(root, errors, read.tutorial);
  // The crew stand on the train's points; the gunner's climb uses the fifth.
  if (errors.empty()) {
    const std::size_t poses = read.train.aiPoses.size();
    // The highest index the climb uses is 4, so five entries are needed; a list of four ends at
    // index 3.
    if (poses < 5) {
      errors.push_back(std::string(fileName) + ": train.aiPoses: needs at least 5 stand points (the gunner climbs by 1, 2 and 4), found " +
                       std::to_string(poses));
    }
    for (const auto& [path, index] : {std::pair{"crew.gunner.startPosIndex", read.crew.gunner.startPosIndex},
                                      {"crew.driver.startPosIndex", read.crew.driver.fighter.startPosIndex}}) {
      if (static_cast<std::size_t>(index) > poses) {
        errors.push_back(std::string(fileName) + ": " + path + ": is " + std::to_string(index) +
                         " but train.aiPoses has " + std::to_string(poses) + " points");
      }
    }
  }

  // Has to follow every read from root, including those inside the section readers. A new section
  // must be read above this line.
  root.RejectUnknown();
  if (!errors.empty()) {
    // Whatever the caller's string held before is dropped. The list has at least one entry here,
    // so there is a trailing newline for pop_back to remove.
    error.clear();
    for (const std::string& e : errors) {
      error += e + "\n";
    }
    error.pop_back();
    return false;
  }
  *this = read;
  return true;
}

// Messages carry the bare file name: a path such as data/scene.json appears in them as scene.json.
// A file that cannot be read returns false before any value is touched.
bool SceneData::LoadFromFile(const std::string& path, std::string& error) {
  std::string text;
  if (!engine::ReadDataFile(path, text, error)) {
    return false;
  }
  return LoadFromJson(text, std::filesystem::path(path).filename().string(), error);
}

// Only the three counts come from the data; the opening words are fixed and do not show which
// sections a file contained.
std::string SceneData::Describe() const {
  return "level flow, station, station points, background, train, crew and tunnel values, " + std::to_string(staffs.size()) + " repair crew, " +
         std::to_string(enemySpawner.spawnPoses.size()) + " spawn points, " + std::to_string(enemies.size()) +
         " enemy templates";
}

// Returns null when no template has this kind. The pointer leads into the enemies vector, so it
// must not be kept across another successful load or a change to that list.
const EnemyTemplateSceneData* SceneData::FindEnemy(int kind) const {
  for (const EnemyTemplateSceneData& t : enemies) {
    if (t.kind == kind) {
      return &t;
    }
  }
  return nullptr;
}

// Changes nothing and returns one message for each name that could not be resolved; an empty list
// means no problem was found. It needs the skeleton library, which LoadFromJson does not have.
std::vector<std::string> SceneData::CheckSkeletons(const engine::SkeletonLibrary& skeletons) const {
  std::vector<std::string> problems;
  // The train's animations must exist on the models' skeletons (they share their animation names).
  if (const auto trainLook = skeletons.Find("Train_DefaultTrain")) {
    // Train names are looked up even when empty, unlike the enemy names below.
    for (const auto& [field, name] :
         {std::pair{"dieAnim", &train.dieAnim}, {"hitNormalAnim", &train.hitNormalAnim},
          {"hitHalfAnim", &train.hitHalfAnim}, {"idle1Anim", &train.idle1Anim}, {"idle2Anim", &train.idle2Anim},
          {"moveState1Anim", &train.moveState1Anim}, {"moveState2Anim", &train.moveState2Anim}}) {
      if (trainLook->FindAnimation(*name) == nullptr) {
        problems.push_back(std::string(kSceneFileName) + ": train." + field + ": skeleton \"Train_DefaultTrain\" has no animation \"" + *name + "\"");
      }
    }
  }
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    const EnemyTemplateSceneData& t = enemies[i];
    const std::string path = std::string(kSceneFileName) + ": " + Indexed("enemies", i) + ".";
    const auto data = skeletons.Find(t.skeleton);
    // Without its skeleton there is nothing to look the animations up in, so this enemy gets one
    // message and the loop moves on to the next.
    if (data == nullptr) {
      problems.push_back(path + "skeleton: no skeleton \"" + t.skeleton + "\" in skeletons.json");
      continue;
    }
    const std::pair<const char*, const std::string*> anims[] = {
        {"idleAnim", &t.idleAnim}, {"moveAnim", &t.moveAnim}, {"attackAnim", &t.attackAnim}};
    for (const auto& [field, name] : anims) {
      // An empty name means there is no animation to look for. Any other name must exist on this
      // enemy's own skeleton.
      if (!name->empty() && data->FindAnimation(*name) == nullptr) {
        problems.push_back(path + field + ": skeleton \"" + t.skeleton + "\" has no animation \"" + *name + "\"");
      }
    }
    // Stays inside the loop because it needs the skeleton found for this enemy. The path handed
    // over already ends in a dot, so a field name can be added to it directly.
    CheckEnemyKindSkeleton(t.kindValues, *data, path, problems);
  }
  // These checks add to the same list, so their findings come after those for the train and the
  // enemies.
  CheckGunSceneSkeletons(gun, skeletons, problems);
  CheckBulletSceneSkeletons(bullets, skeletons, problems);
  CheckExpSceneSkeletons(exps, skeletons, problems);
  CheckAbilityFxSceneValuesSkeletons(abilityFx, skeletons, problems);
  CheckAbilityPopupSceneValuesSkeletons(abilityPopup, skeletons, problems);
  CheckCrewSkeletons(crew, skeletons, problems);
  CheckStaffSkeletons(staffs, skeletons, problems);
  CheckTutorialSceneSkeletons(tutorial, skeletons, problems);
  return problems;
}

}  // namespace game
