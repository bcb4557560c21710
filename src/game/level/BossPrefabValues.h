// What each boss prefab carries besides the boss table's stats: its class,
// look, collider, the points on its body, the positions it walks between,
// the waits between its attacks, its sounds, and for the two-phase boss its
// minions. Read from the "prefabs" list of data/bosses.json; a baseBoss
// entry names one of them by its "name" (its "prefab" key).
//
// An entry reads exactly the fields of its class and refuses every other key,
// so a Vorrlok field left on a Gorvak entry is an error rather than a silent
// no-op. Every distance, wait and speed must be there and not negative; the
// shares are between 0 and 1. Messages name the file, the entry and the field
// ("bosses.json: prefabs[2] (GorvakBoss).delayTimeAttack80: must be a number
// from 0 to 600, found -1").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/audio/SingleSoundFx.h"
#include "game/util/EffectPools.h"
#include "game/util/MinMax.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

enum class BossClass : int { Gorvak = 0, Vorrlok = 1, SmallVorrlok = 2, Plinket = 3, PlinketMini = 4 };

std::string_view BossClassText(BossClass bossClass);
std::optional<BossClass> BossClassFromText(std::string_view text);

// The sounds of one boss, by effect id.
struct BossSounds {
  SingleSoundFx hitTrainSound = SingleSoundFx::BossSpiderHitTrain;
  SingleSoundFx deadSound = SingleSoundFx::SpiderCreepDeath;
  SingleSoundFx spawnSound = SingleSoundFx::AppearBoss;
  SingleSoundFx idleToMoveSound = SingleSoundFx::BossFoot;
  SingleSoundFx moveToAtk1Sound = SingleSoundFx::SpiderCreepAttackTrain;
  SingleSoundFx moveToAtk2Sound = SingleSoundFx::SpiderCreepAttackTrain;
  SingleSoundFx transformerSound = SingleSoundFx::PopMini;  // the two-phase boss's split
};

struct BossPrefabValues {
  std::string name;  // the prefab key the boss table names
  BossClass bossClass = BossClass::Gorvak;

  // ---- every class
  std::string skeleton;  // name in skeletons.json
  std::string idleAnim;
  std::string moveAnim;
  std::string deathAnim;
  std::string attack1Anim;
  std::string attack2Anim;
  float scale = 1.0f;
  engine::Vector3 spawnPos{11.5f, 0.0f, 0.0f};  // where the flow places it (not read for minions)
  engine::Vector3 colliderSize{2.4f, 1.8f, 0.0f};
  engine::Vector3 colliderOffset{0.0f, 0.6f, 0.0f};
  engine::Vector3 attackPos{-1.4f, 0.6f, 0.0f};  // where its strikes land, on its body
  engine::Vector3 headPos{0.2f, 1.4f, 0.0f};     // what the crew aims at
  float healBarOffsetY = 2.4f;
  float startX = 6.5f;
  float positionAttack1X = 4.6f;
  float positionAttack2X = 4.2f;
  float delayTimeStartAttack = 1.5f;
  BossSounds sounds;

  // ---- Gorvak, Vorrlok, small Vorrlok: the strike and the leap
  float positionPrepareAttack2X = 7.0f;
  float delayTimeAttack80 = 3.0f;
  float delayTimeAttack5080 = 2.5f;
  float delayTimeAttack50 = 2.0f;
  // ---- Vorrlok
  float returnHpPercent = 0.6f;
  // ---- small Vorrlok
  MultiFxType deathFxType = MultiFxType::BlueSpiderDeath;

  // ---- Plinket and its minions: the second strike point
  engine::Vector3 headAttackPos{-1.2f, 1.6f, 0.0f};
  // ---- Plinket
  float delayTimeAttack50100 = 2.5f;
  float percentDamageChild = 0.8f;
  float percentHpChild = 0.5f;
  float twoAttackMiniDuration = 0.5f;
  std::vector<engine::Vector3> bosssMiniOffset;  // exactly two
  std::vector<std::string> miniBossAssets;       // one skeleton per minion
  // ---- Plinket's minion: its own stats and its script's waits
  float speedMove = 2.4f;
  int expSeedType = 2;
  int expSeedCount = 8;
  float offsetDamageY = 2.0f;
  MinMaxFloat minMaxStartAttack2Time{1.5f, 2.5f};
  MinMaxFloat minMaxStartAttack3Time{1.5f, 2.5f};
  MinMaxFloat minMaxAttackContiniosTime{1.5f, 3.0f};
};

// The prefab key every Plinket's minions are built from.
inline constexpr std::string_view kPlinketMiniBossPrefab = "PlinketMiniBoss";

// Reads one entry (an object of the "prefabs" list); problems go to the reader.
BossPrefabValues ReadBossPrefab(JsonFields& entry);

// The entry's skeleton and animation names against the skeletons (and a
// Plinket's minion looks), one message per problem, each starting `path`.
void CheckBossPrefabSkeletons(const BossPrefabValues& prefab, const engine::SkeletonLibrary& skeletons,
                              const std::string& path, std::vector<std::string>& problems);

}  // namespace game
