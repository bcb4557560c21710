// The values placed on the scene's objects (data/scene.json): timings,
// distances and points a level designer sets on the managers, the station
// and the track. Each section belongs to one object of the scene; features
// add their sections as they arrive.
//
// Loading is strict and all or nothing: every field must be present with the
// right type and range, unknown keys are refused, and on any problem the old
// values stay and the messages name file, section and field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/abilities/AbilityFxSceneValues.h"
#include "game/combat/BoosterSceneValues.h"
#include "game/combat/BulletSceneValues.h"
#include "game/combat/CrewSceneValues.h"
#include "game/combat/EnemyKindSceneValues.h"
#include "game/combat/GunSceneValues.h"
#include "game/combat/StaffSceneValues.h"
#include "game/train/ExpSceneValues.h"
#include "game/train/TrainSceneValues.h"
#include "game/ui/AbilityGiftSceneValues.h"
#include "game/ui/AbilityPopupSceneValues.h"
#include "game/ui/GunShopSceneValues.h"
#include "game/ui/HudSceneValues.h"
#include "game/level/TutorialSceneValues.h"
#include "game/ui/ScreensSceneValues.h"
#include "game/ui/LoadingSceneValues.h"
#include "engine/core/Math.h"
#include "game/train/ExpSeedType.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

struct LevelManagerSceneData {
  float delayWarning = 2.0f;  // the boss warning's time on screen before the turn's enemies come
};

struct StationSceneData {
  float checkpointGateX = 4.0f;  // gate distance from the station's centre, checkpoint look
  float stationGateX = 6.0f;     // the same for the full station look
  float delayUpgradeTime = 3.5f;
};

struct StationPointSceneData {
  // Where the station is dressed at a level's start (its centre then sits one gate distance to the right).
  engine::Vector3 position{-6.0f, 0.0f, 0.0f};
  engine::Vector3 startPoint{30.0f, 0.0f, 0.0f};
  engine::Vector3 beforeBarierPoint{6.0f, 0.0f, 0.0f};
  engine::Vector3 endPoint{-30.0f, 0.0f, 0.0f};
};

// The main camera over the track and the canvas the in-level screens draw
// on (in the camera's space, so touch distances come out in world units).
// The physics settings: the layers the pooled actors are put on (by the
// names "Enemy", "Bullet" and "AbilityFx"; 0 keeps them on the default
// layer) and the layer pairs that never meet, so the step never finds,
// sorts and dispatches contacts nobody reacts to (enemy on enemy, bullet on
// bullet).
struct PhysicsSceneData {
  int enemyLayer = 0;
  int bulletLayer = 0;
  int abilityFxLayer = 0;
  std::vector<std::pair<int, int>> ignoredLayerPairs;
};

struct CameraSceneData {
  float orthographicSize = 5.175f;  // half the view's height in world units (x within ±9.2 at 16:9)
  engine::Vector3 position{0.0f, 0.0f, -10.0f};
  engine::Vector3 referenceResolution{1920.0f, 1080.0f, 0.0f};
  float matchWidthOrHeight = 0.5f;
};

// The tunnel the train passes through: how far beyond the screen edge it
// starts, its clearance from a station, its shortest length, and where and
// how tall its roof is drawn.
struct TunnelSceneData {
  float offsetBorderX = 1.0f;
  float beforeAfterCheckpointDis = 12.0f;
  float minLength = 8.0f;
  float y = 1.35f;
  float height = 4.7f;
};

// Room made when a level is built so that play never grows a pool in a frame:
// tween slots and routines the scene holds at once, and hidden copies built
// in advance of every crew and enemy bullet template. Zero reserves nothing
// (a scene built in code grows its pools on demand). The train gun's bullets
// say their own counts (bullets.gunBullets), and enemy copies need no entry:
// each kind gets the most of it one turn of the level holds.
struct CapacitySceneData {
  int tweens = 0;
  int routines = 0;
  int impostorBullets = 0;
  int enemyBullets = 0;
};

struct ParallaxSceneData {
  float speedMove = 7.0f;  // ground scroll speed while the train rolls
};

// One kind's range of spawn points (inclusive), indexed by enemy kind number.
struct SpawnRuleSceneData {
  int index = 0;  // the kind number, as a label
  int startSpawnHour = 0;
  int endSpawnHour = 0;
};

// The spawn points around the screen edge (point 5 is also where bosses and
// the waiting gunner stand), the flying enemies' distance factor per point,
// and one rule per enemy kind number 0..5 (0 and 4 name no kind but keep
// their place, so the kind number indexes the list).
struct EnemySpawnerSceneData {
  std::vector<engine::Vector3> spawnPoses;
  std::vector<float> percentDirs;
  std::vector<SpawnRuleSceneData> enemySpawnPoses;
};

// The template of one ordinary enemy kind.
struct EnemyTemplateSceneData {
  int kind = 0;  // EnemyName value
  std::string name;
  int BaseDamage = 0;
  int BaseHp = 1;
  int coinReward = 0;
  ExpSeedType expSeedType = ExpSeedType::Blue;
  int expSeedCount = 0;
  float speedMove = 1.0f;
  std::string idleAnim;
  std::string moveAnim;
  std::string attackAnim;  // may be empty: a kind that never plays one
  std::string skeleton;    // name in skeletons.json
  float scale = 1.0f;
  float colliderRadius = 0.4f;  // the trigger bullets hit, before the scale
  float healBarOffsetY = 1.0f;  // the bar above the body
  EnemyKindSceneValues kindValues;  // what only this kind has
};

// The floating texts: copies made in advance and the look of their animation.
struct DamageTextSceneData {
  int amount = 20;
  int critAmount = 10;
  int coinAmount = 10;
  float riseHeight = 0.8f;
  float lifeTime = 0.8f;
  float fadeDuration = 0.3f;
  float fontSize = 36.0f;
  float critFontSize = 48.0f;
  float coinFontSize = 36.0f;
};

struct SceneData {
  LevelManagerSceneData levelManager;
  StationSceneData station;
  StationPointSceneData stationPoint;
  ParallaxSceneData parallax;
  CameraSceneData camera;
  PhysicsSceneData physics;
  TrainSceneValues train;
  EnemySpawnerSceneData enemySpawner;
  std::vector<EnemyTemplateSceneData> enemies;
  DamageTextSceneData damageText;
  GunSceneValues gun;
  BulletSceneValues bullets;
  ExpSceneValues exps;
  AbilityFxSceneValues abilityFx;
  AbilityPopupSceneValues abilityPopup;
  GunShopSceneValues gunShop;
  HudSceneValues hud;
  LoadingSceneValues loading;
  AbilityGiftSceneValues abilityGift;
  ChangeGunStripSceneValues changeGunStrip;
  BoosterSceneValues boosters;
  CrewSceneValues crew;
  std::vector<StaffSceneValues> staffs;  // the station's repair crew, in the order it calls them
  TunnelSceneData tunnel;
  CapacitySceneData capacity;
  TutorialSceneValues tutorial;
  // The screens and popups of the screen manager.
  ScreensSceneValues screens;

  // The template of an enemy kind, or null.
  const EnemyTemplateSceneData* FindEnemy(int kind) const;
  // The enemy templates and the train's animation names against the
  // skeletons: each names a skeleton that exists and animations it has. One message per problem ("scene.json:
  // enemies[2].moveAnim: skeleton \"BatCreep\" has no animation \"Fly\"").
  std::vector<std::string> CheckSkeletons(const engine::SkeletonLibrary& skeletons) const;

  bool LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error);
  bool LoadFromFile(const std::string& path, std::string& error);
  // "scene.json: 4 sections" style summary for check-data.
  std::string Describe() const;
};

inline constexpr std::string_view kSceneFileName = "scene.json";

}  // namespace game
