// The values only one enemy kind's template has (data/scene.json, inside
// each entry of "enemies"): ranges, offsets, durations, circuits, the extra
// animation names of the kind and where its points sit on the body.
//
// One struct holds the fields of every kind; an entry reads exactly the
// fields of its own kind (the others keep their defaults, which are the
// shipped values), and the template reader refuses any other key, so a
// melee field left on a ranged entry is an error rather than a silent no-op.
// Ranges are written [min, max] and must not be reversed; points are local
// to the template root, [x, y] or [x, y, z].
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SkeletonData;
}

namespace game {

class JsonFields;

struct EnemyKindSceneValues {
  int kind = 0;  // the EnemyName value the entry was read for

  // ---- both melee kinds (SpiderCreep1, Marrowick): the random offset from the
  // point they head for, on the train's side (spawn points 0-3) or behind it.
  engine::Vector2 minMaxXOffsetSide{1.6f, 2.4f};
  engine::Vector2 minMaxYOffsetSide{-0.9f, -0.3f};
  engine::Vector2 minMaxXOffsetTrail{-2.4f, -1.6f};
  engine::Vector2 minMaxYOffsetTrail{-1.2f, -0.6f};

  // ---- SpiderCreep1
  std::string attackNotMoveAnim = "Attack_NotMove";  // looping bite while the train stands before a gate
  float minBackwardX = 1.0f;
  float maxBackwardX = 2.0f;
  float minForwardX = 1.0f;
  float maxPercentForwardX = 1.0f;
  float delayToAttack = 2.5f;
  engine::Vector3 footPos{0.35f, -0.3f, 0.0f};  // where the bite effect shows

  // ---- Marrowick
  engine::Vector3 headPos{0.3f, 0.5f, 0.0f};  // where the blast effect shows

  // ---- both ranged kinds (SpiderCreep2, BatCreep); the defaults are the
  // shooting spider's, the bat ships its own.
  std::vector<int> hourPosLoop{2, 4, 6};  // the circuit of spawn points it fires from
  float attackDurrationTime = 5.5f;       // stay at one firing point
  float delayAttackTime = 2.0f;           // pause between two shots there (plus the fixed 0.533)
  float moveDurrationTime = 1.5f;         // the move between two firing points
  float attackRange = 4.5f;               // firing point distance from the train's attack point
  float moveRange = 0.6f;                 // random scatter around a firing point
  engine::Vector3 spawnBulletPos{0.4f, 0.3f, 0.0f};  // the muzzle

  // ---- SpiderCreep2
  std::string attack2Anim = "Attack_2";  // attack while the train stands before a gate
  float posHighest = 0.5f;               // highest world y of a firing point (it walks on the ground)
};

// Reads the kind's own fields of one template object (`kind` is its EnemyName value).
void ReadEnemyKindValues(JsonFields& enemy, int kind, EnemyKindSceneValues& out);
// The kind's extra animation names against the template's skeleton; `path`
// is the template's message prefix ("scene.json: enemies[2].").
void CheckEnemyKindSkeleton(const EnemyKindSceneValues& values, const engine::SkeletonData& skeleton,
                            const std::string& path, std::vector<std::string>& problems);

}  // namespace game
