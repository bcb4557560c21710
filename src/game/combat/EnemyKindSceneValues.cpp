/*
 * Reads the fields that belong to one enemy kind from its scene entry and checks the animation
 * names among them against a skeleton. ReadEnemyKindValues resets the result to defaults and picks
 * the field readers by kind; CheckEnemyKindSkeleton relies on the kind stored there, so it has to
 * run on a struct already read. Problems are collected rather than thrown: the readers report
 * through JsonFields, the skeleton check through a list of messages.
 */
#include "game/combat/EnemyKindSceneValues.h"

#include <cmath>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/core/DataFile.h"
#include "game/combat/EnemyName.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// Spawn points are numbered like the spawner's list, which holds at most 64.
constexpr int kMaxHourPos = 63;
// The error texts below spell these limits out as literals, so a change here must be made there
// too.
constexpr int kMaxLoopLength = 64;
constexpr float kMaxOffset = 50.0f;
constexpr float kMaxPoint = 20.0f;

// A [min, max] range; reversed ranges are refused (they would read as a typo).
engine::Vector2 ReadRange(JsonFields& fields, std::string_view key, engine::Vector2 fallback) {
  // Presence is noted separately because the value returned for a missing key is the fallback,
  // which must not be judged as if the entry had written it.
  const bool present = fields.IsObject() && fields.Has(key);
  const engine::Vector3 v = fields.Vector(key, {fallback.x, fallback.y, 0.0f});
  if (!present) {
    return fallback;
  }
  // The pair is read as a vector, so a non-zero third number shows that more than two were given.
  // Checking the low end, the high end and their order bounds both: [-60, 1], [1, 60] and [2, 1]
  // are refused, while [1, 1] passes.
  if (v.z != 0.0f || v.x < -kMaxOffset || v.y > kMaxOffset || v.x > v.y) {
    fields.Error(key, "must be [min, max] with -50 <= min <= max <= 50");
    return fallback;
  }
  return {v.x, v.y};
}

engine::Vector3 ReadPoint(JsonFields& fields, std::string_view key, engine::Vector3 fallback) {
  const bool present = fields.IsObject() && fields.Has(key);
  const engine::Vector3 v = fields.Vector(key, fallback);
  // Each coordinate is tested on its own, so [20, 20] passes. A refused point goes back to the
  // fallback as a whole, not just in the bad coordinate.
  if (present && (std::abs(v.x) > kMaxPoint || std::abs(v.y) > kMaxPoint || std::abs(v.z) > kMaxPoint)) {
    fields.Error(key, "must be a point on the body, coordinates within 20");
    return fallback;
  }
  return v;
}

// Builds the circuit in a local list and hands it over only if all of it is valid. For [2, 70, 4]
// the error names hourPosLoop[1] and the previous circuit stays whole, instead of shrinking to 2,
// 4.
void ReadHourPosLoop(JsonFields& fields, std::vector<int>& out) {
  const nlohmann::json* list = fields.Array("hourPosLoop");
  if (list == nullptr) {
    return;
  }
  std::vector<int> read;
  bool isValid = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    // The type test must come first, as get throws on a string. The range is tested as long long
    // because narrowing to int first could turn a huge number into a valid one.
    if (!item.is_number_integer() || item.get<long long>() < 0 || item.get<long long>() > kMaxHourPos) {
      fields.Error("hourPosLoop[" + std::to_string(i) + "]",
                   "must be a spawn point number 0 to 63, found " + engine::ShownJson(item));
      isValid = false;
      // Goes on after a bad item so that one run reports all of them.
      continue;
    }
    read.push_back(item.get<int>());
  }
  // An empty list never enters the loop above, so only this test refuses it. Repeated points are
  // allowed.
  if (list->empty() || list->size() > static_cast<std::size_t>(kMaxLoopLength)) {
    fields.Error("hourPosLoop", "must hold 1 to 64 spawn point numbers, found " + std::to_string(list->size()));
    isValid = false;
  }
  if (isValid) {
    out = std::move(read);
  }
}

void ReadMeleeOffsets(JsonFields& e, EnemyKindSceneValues& out) {
  out.minMaxXOffsetSide = ReadRange(e, "minMaxXOffsetSide", out.minMaxXOffsetSide);
  out.minMaxYOffsetSide = ReadRange(e, "minMaxYOffsetSide", out.minMaxYOffsetSide);
  out.minMaxXOffsetTrail = ReadRange(e, "minMaxXOffsetTrail", out.minMaxXOffsetTrail);
  out.minMaxYOffsetTrail = ReadRange(e, "minMaxYOffsetTrail", out.minMaxYOffsetTrail);
}

void ReadRanged(JsonFields& e, EnemyKindSceneValues& out) {
  ReadHourPosLoop(e, out.hourPosLoop);
  // The stay and the move have a lower bound of 0.05, so neither may be zero; the pause between
  // shots may.
  out.attackDurrationTime = e.Float("attackDurrationTime", out.attackDurrationTime, 0.05f, 60.0f);
  out.delayAttackTime = e.Float("delayAttackTime", out.delayAttackTime, 0.0f, 60.0f);
  out.moveDurrationTime = e.Float("moveDurrationTime", out.moveDurrationTime, 0.05f, 60.0f);
  out.attackRange = e.Float("attackRange", out.attackRange, 0.0f, 50.0f);
  out.moveRange = e.Float("moveRange", out.moveRange, 0.0f, 20.0f);
  out.spawnBulletPos = ReadPoint(e, "spawnBulletPos", out.spawnBulletPos);
}

void CheckAnim(const engine::SkeletonData& skeleton, const std::string& path, const char* field,
               const std::string& name, bool needsAttackEvent, std::vector<std::string>& problems) {
  // A missing animation ends the check, since there are no events to search; each name thus adds
  // at most one problem.
  const engine::AnimationData* animation = skeleton.FindAnimation(name);
  if (animation == nullptr) {
    problems.push_back(path + field + ": skeleton \"" + skeleton.Name() + "\" has no animation \"" + name + "\"");
    return;
  }
  if (!needsAttackEvent) {
    return;
  }
  for (const engine::EventData& event : animation->events) {
    // The match is exact, including case, and one such event is enough.
    if (event.name == "Attack") {
      return;
    }
  }
  problems.push_back(path + field + ": animation \"" + name + "\" of skeleton \"" + skeleton.Name() +
                     "\" has no \"Attack\" event, so it would never hit");
}

}  // namespace

void ReadEnemyKindValues(JsonFields& enemy, int kind, EnemyKindSceneValues& out) {
  // Clears what an earlier entry may have left in a reused struct. It also makes the defaults the
  // fallbacks, since the reads below pass the current field values.
  out = EnemyKindSceneValues{};
  out.kind = kind;
  switch (kind) {
    case static_cast<int>(EnemyName::SpiderCreep1): {
      out.attackNotMoveAnim = enemy.Name("attackNotMoveAnim", out.attackNotMoveAnim);
      out.minBackwardX = enemy.Float("minBackwardX", out.minBackwardX, 0.0f, 20.0f);
      out.maxBackwardX = enemy.Float("maxBackwardX", out.maxBackwardX, 0.0f, 20.0f);
      out.minForwardX = enemy.Float("minForwardX", out.minForwardX, 0.0f, 20.0f);
      out.maxPercentForwardX = enemy.Float("maxPercentForwardX", out.maxPercentForwardX, 0.0f, 10.0f);
      out.delayToAttack = enemy.Float("delayToAttack", out.delayToAttack, 0.0f, 60.0f);
      ReadMeleeOffsets(enemy, out);
      out.footPos = ReadPoint(enemy, "footPos", out.footPos);
      if (enemy.IsObject() && enemy.Has("minBackwardX") && enemy.Has("maxBackwardX") &&
          out.minBackwardX > out.maxBackwardX) {
        // Only reported: both values stay as read, unlike a reversed [min, max] range, which
        // returns to its default.
        enemy.Error("minBackwardX", "must not be above maxBackwardX");
      }
      // The creep after the shortest step back draws from minForwardX to
      // maxPercentForwardX x that step; the range must not run backwards.
      if (enemy.IsObject() && out.minForwardX > out.maxPercentForwardX * out.minBackwardX) {
        enemy.Error("minForwardX", "must not be above maxPercentForwardX x minBackwardX (" +
                                       std::to_string(out.maxPercentForwardX * out.minBackwardX) +
                                       "), the longest creep after the shortest step back");
      }
      break;
    }
    case static_cast<int>(EnemyName::Marrowick):
      ReadMeleeOffsets(enemy, out);
      out.headPos = ReadPoint(enemy, "headPos", out.headPos);
      break;
    case static_cast<int>(EnemyName::SpiderCreep2):
      ReadRanged(enemy, out);
      out.attack2Anim = enemy.Name("attack2Anim", out.attack2Anim);
      out.posHighest = enemy.Float("posHighest", out.posHighest, -50.0f, 50.0f);
      break;
    case static_cast<int>(EnemyName::BatCreep):
      ReadRanged(enemy, out);
      break;
    default:
      // Not a kind (the template reader reports the number itself).
      break;
  }
}

void CheckEnemyKindSkeleton(const EnemyKindSceneValues& values, const engine::SkeletonData& skeleton,
                            const std::string& path, std::vector<std::string>& problems) {
  // The other kinds have no animation name of their own in this struct, so nothing is checked for
  // them.
  if (values.kind == static_cast<int>(EnemyName::SpiderCreep1)) {
    CheckAnim(skeleton, path, "attackNotMoveAnim", values.attackNotMoveAnim, true, problems);
  } else if (values.kind == static_cast<int>(EnemyName::SpiderCreep2)) {
    CheckAnim(skeleton, path, "attack2Anim", values.attack2Anim, true, problems);
  }
}

}  // namespace game
