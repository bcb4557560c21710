/*
 * Checks the scene loader on a whole scene: good values arrive, a fault refuses the text with a
 * message that names the place, and values that must agree are compared. The good text is a
 * literal holding the sections under test, filled up from the shipped scene.json with whatever it
 * lacks. Faults are made by replacing a piece of that text or, where the numbers depend on the
 * shipped content, by editing the parsed shipped document. Skeleton and animation names are
 * checked in a separate step after loading, against the skeleton library.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonLibrary.h"
#include "game/flow/SceneData.h"
#include "engine/core/DataFile.h"
#include "support/JsonEdit.h"

#include <nlohmann/json.hpp>

namespace {

const std::string kGoodBase = R"({
  "levelManager": {"delayWarning": 1.5},
  "station": {"checkpointGateX": 4, "stationGateX": 6, "delayUpgradeTime": 3.5},
  "stationPoint": {"position": [-6, 0], "startPoint": [20, 0], "beforeBarierPoint": [3, 0, 0], "endPoint": [-20, 0, 0]},
  "parallax": {"speedMove": 7, "_note": "notes are allowed"},
  "enemySpawner": {
    "spawnPoses": [[5, 5], [9, 3], [10, 0, 1], [9, -3], [5, -5], [0, -6]],
    "percentDirs": [1, 1.1, 1.2, 1.1, 1, 0.8],
    "enemySpawnPoses": [
      {"index": 0, "startSpawnHour": 0, "endSpawnHour": 5},
      {"index": 1, "startSpawnHour": 1, "endSpawnHour": 4},
      {"index": 2, "startSpawnHour": 1, "endSpawnHour": 4},
      {"index": 3, "startSpawnHour": 0, "endSpawnHour": 5},
      {"index": 4, "startSpawnHour": 0, "endSpawnHour": 5},
      {"index": 5, "startSpawnHour": 2, "endSpawnHour": 3}
    ]
  },
  "enemies": [
    {"kind": 1, "name": "SpiderCreep1", "BaseDamage": 5, "BaseHp": 20, "coinReward": 1, "expSeedType": "Blue",
     "expSeedCount": 2, "speedMove": 2.5, "idleAnim": "Idle", "moveAnim": "Move", "attackAnim": "Attack",
     "skeleton": "SpiderCreep1", "scale": 1.0, "colliderRadius": 0.45, "healBarOffsetY": 0.9},
    {"kind": 5, "name": "Marrowick", "BaseDamage": 25, "BaseHp": 60, "coinReward": 3, "expSeedType": "Red",
     "expSeedCount": 4, "speedMove": 1.5, "idleAnim": "Idle", "moveAnim": "Move", "attackAnim": "",
     "skeleton": "Marrowick", "scale": 1.2, "colliderRadius": 0.6, "healBarOffsetY": 1.3}
  ],
  "damageText": {"amount": 20, "critAmount": 10, "coinAmount": 10, "riseHeight": 0.8, "lifeTime": 0.8,
                 "fadeDuration": 0.3, "fontSize": 36, "critFontSize": 48, "coinFontSize": 32},
  "train": {"targetX": 1.2, "attackPoint": [0, 0.6], "healTopPos": [0, 2.6], "healBotPos": [0, -1.6],
            "gunPos": [0.3, 1.4], "ladderPos": [-2.2, -0.4], "aiPoses": [[0.9, 1.6, 0], [-1.2, 1.6, 0], [0.8, 2.0], [-1.7, 1.6], [-0.3, 2.0]],
            "dieAnim": "Die", "hitNormalAnim": "Hit_TrangThai1", "hitHalfAnim": "Hit_TrangThai2",
            "idle1Anim": "Idle_TrangThai1", "idle2Anim": "Idle_TrangThai2",
            "moveState1Anim": "Move_TrangThai1", "moveState2Anim": "Move_TrangThai2",
            "forceSmokeFx": [-3, 0.5], "damageTextOffsetY": 3.7, "levelUpTextOffsetY": 3,
            "shakeDuration": 0.3, "shakeStrength": 0.3, "healBarFillTime": 0.25,
            "colliderSize": [4.6, 2.2], "colliderOffset": [-0.2, 0.4]},
  "camera": {"orthographicSize": 7.3, "position": [0, 0, -10], "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 0.5}
})";

// The sections the features read themselves (gun, bullets and effects,
// seeds) and each enemy kind's own fields are tested with their features;
// here they come from the shipped scene so the whole file reads.
const std::string kGood = [] {
  // This runs during start-up, before the tests, and relies on kGoodBase being defined above it in
  // the same file, which fixes the order of initialisation. Failures are reported with EXPECT
  // because ASSERT needs a function that returns void, and this one returns the text.
  std::string text = kGoodBase;
  std::string error;
  std::string shippedText;
  EXPECT_TRUE(engine::ReadDataFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", shippedText, error))
      << error;
  const nlohmann::json shipped = nlohmann::json::parse(shippedText);
  // Parsed just to ask which keys the literal has. The result is made by inserting into the text
  // and not by dumping this object, because a dump would lose the layout that the fault cases
  // search for.
  const nlohmann::json base = nlohmann::json::parse(kGoodBase);
  std::string extra;
  for (const auto& [key, value] : shipped.items()) {
    if (!base.contains(key)) {
      // dump writes without spaces, so copied sections look different from the literal ones. That
      // is why the cases for the physics layers search for the key and number with no space after
      // the colon.
      extra += ",\n  \"" + key + "\": " + value.dump();
    }
  }
  // The last closing brace is the one of the root object. Each added piece begins with a comma, so
  // it carries on from the section before it.
  text.insert(text.rfind('}'), extra + "\n");
  // Fills up the literal's enemies in the same way, matched by kind and not by place. Shipped
  // kinds that the literal does not have are not added, so kind 3 stays without a template.
  for (const nlohmann::json& mine : base.at("enemies")) {
    for (const nlohmann::json& theirs : shipped.at("enemies")) {
      if (theirs.at("kind") != mine.at("kind")) {
        continue;
      }
      std::string fields;
      for (const auto& [key, value] : theirs.items()) {
        // A field the literal already has keeps the literal's value, and notes, whose keys start
        // with an underscore, are not copied.
        if (!mine.contains(key) && key[0] != '_') {
          fields += ", \"" + key + "\": " + value.dump();
        }
      }
      // The last field of each literal enemy marks where its extra fields go. Its value has to
      // differ between the enemies (0.9 and 1.3) and be written as dump writes it; otherwise the
      // search would find the wrong enemy or none.
      const std::string end = "\"healBarOffsetY\": " + mine.at("healBarOffsetY").dump();
      const auto at = text.find(end);
      EXPECT_NE(at, std::string::npos) << end;
      text.insert(at + end.size(), fields);
    }
  }
  return text;
}();

TEST(SceneData, TheShippedSceneLoads) {
  game::SceneData data;
  std::string error;
  ASSERT_TRUE(data.LoadFromFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", error)) << error;
  EXPECT_GT(data.stationPoint.startPoint.x, data.stationPoint.endPoint.x);
}

TEST(SceneData, ReadsEveryValue) {
  game::SceneData data;
  std::string error;
  ASSERT_TRUE(data.LoadFromJson(kGood, "scene.json", error)) << error;
  EXPECT_FLOAT_EQ(data.levelManager.delayWarning, 1.5f);
  EXPECT_FLOAT_EQ(data.stationPoint.startPoint.x, 20.0f);
  // startPoint is given as two numbers, so z is filled in as 0.
  EXPECT_FLOAT_EQ(data.stationPoint.startPoint.z, 0.0f);
  ASSERT_EQ(data.enemySpawner.spawnPoses.size(), 6u);
  // The one spawn point written with three numbers, which shows that the third is read as z.
  EXPECT_EQ(data.enemySpawner.spawnPoses[2], (engine::Vector3{10, 0, 1}));
  EXPECT_FLOAT_EQ(data.enemySpawner.percentDirs[5], 0.8f);
  EXPECT_EQ(data.enemySpawner.enemySpawnPoses[5].startSpawnHour, 2);
  const game::EnemyTemplateSceneData* marrowick = data.FindEnemy(5);
  ASSERT_NE(marrowick, nullptr);
  EXPECT_EQ(marrowick->BaseHp, 60);
  EXPECT_EQ(marrowick->expSeedType, game::ExpSeedType::Red);
  // An empty attackAnim is accepted, unlike an empty name, which the fault table below expects to
  // be refused.
  EXPECT_EQ(marrowick->attackAnim, "");
  // A kind without a template gives null, so callers have to test the result before using it.
  EXPECT_EQ(data.FindEnemy(3), nullptr);
  EXPECT_FLOAT_EQ(data.damageText.critFontSize, 48.0f);
  EXPECT_FLOAT_EQ(data.train.targetX, 1.2f);
  ASSERT_EQ(data.train.aiPoses.size(), 5u);
  EXPECT_FLOAT_EQ(data.train.aiPoses[1].x, -1.2f);
  EXPECT_FLOAT_EQ(data.train.colliderSize.y, 2.2f);
  EXPECT_FLOAT_EQ(data.camera.orthographicSize, 7.3f);
  EXPECT_FLOAT_EQ(data.camera.referenceResolution.x, 1920.0f);
}

// One fault: the first place where from occurs is replaced by to, and the error has to contain
// mentions. As mentions is only a part of the message, the wording around it can change without
// breaking the case.
struct Broken {
  const char* from;
  const char* to;
  const char* mentions;
};

TEST(SceneData, ProblemsNameTheFieldAndLeaveTheOldValues) {
  // Besides wrong types and missing keys, the rows cover rules between fields: startPoint -30
  // would lie left of endPoint -20, bulletLayer 8 would equal enemyLayer, startSpawnHour 3 would
  // pass endSpawnHour 2, and fadeDuration 3 would outlast a lifeTime of 0.8. 1e300 is valid JSON
  // but far beyond the range of a float, so it has to be refused and not converted. Adding one
  // value to percentDirs makes seven for six points.
  const Broken cases[] = {
      {"\"delayWarning\": 1.5", "\"delayWarning\": \"long\"", "levelManager.delayWarning: must be a number"},
      {"\"delayWarning\": 1.5", "\"delayWarnin\": 1.5", "levelManager.delayWarning: missing"},
      {"\"speedMove\": 7", "\"speedMove\": 7, \"speed\": 3", "parallax.speed: is not a field"},
      {"\"startPoint\": [20, 0]", "\"startPoint\": [20]", "stationPoint.startPoint: must be [x, y]"},
      {"\"startPoint\": [20, 0]", "\"startPoint\": [-30, 0]", "must lie right to left"},
      {"\"stationGateX\": 6", "\"stationGateX\": -6", "station.stationGateX: must lie between"},
      {"\"parallax\"", "\"parallax_\"", "parallax: missing"},
      {"\"enemyLayer\":8", "\"enemyLayer\":32", "physics.enemyLayer: must lie between"},
      {"\"bulletLayer\":9", "\"bulletLayer\":8", "enemyLayer, bulletLayer and abilityFxLayer must differ"},
      {"[[8,8],", "[[8,99],", "physics.ignoredLayerPairs[0]: must be [layer, layer]"},
      {"[[8,8],", "[[8],", "physics.ignoredLayerPairs[0]: must be [layer, layer]"},
      {"\"levelManager\": {", "\"levelManager\": {,", "scene.json: line 2"},
      {"[0, -6]]", "[0, -6, 1, 2]]", "enemySpawner.spawnPoses[5]: must be [x, y] or [x, y, z]"},
      {"[0, -6]]", "[0, -6e9]]", "enemySpawner.spawnPoses[5]: must be [x, y] or [x, y, z] with coordinates within 1e6"},
      {", [0, -6]]", "]", "enemySpawner.spawnPoses: must hold 6 to 64 points"},
      {"0.8],", "0.8, 1],", "enemySpawner.percentDirs: must hold one value per spawn point (6)"},
      {"[1, 1.1,", "[0, 1.1,", "enemySpawner.percentDirs[0]: must lie between 0.1 and 5"},
      {"\"startSpawnHour\": 2, \"endSpawnHour\": 3", "\"startSpawnHour\": 2, \"endSpawnHour\": 6",
       "enemySpawner.enemySpawnPoses[5].endSpawnHour: must lie between 0 and 5"},
      {"\"startSpawnHour\": 2, \"endSpawnHour\": 3", "\"startSpawnHour\": 3, \"endSpawnHour\": 2",
       "enemySpawner.enemySpawnPoses[5].startSpawnHour: must not be above endSpawnHour"},
      {"{\"index\": 5,", "{\"index\": 4,", "enemySpawner.enemySpawnPoses[5].index: must be the rule's place"},
      {",\n      {\"index\": 5, \"startSpawnHour\": 2, \"endSpawnHour\": 3}", "",
       "enemySpawner.enemySpawnPoses: must hold one rule per enemy kind number 0 to 5, found 5"},
      {"\"kind\": 5", "\"kind\": 4", "enemies[1].kind: must be 1 SpiderCreep1"},
      {"\"kind\": 5", "\"kind\": 1", "enemies[1].kind: kind 1 has a template already"},
      {"\"name\": \"Marrowick\"", "\"name\": \"\"", "enemies[1].name: must not be empty"},
      {"\"expSeedType\": \"Red\"", "\"expSeedType\": \"Green\"", "enemies[1].expSeedType: must be \"Blue\""},
      {"\"BaseHp\": 60", "\"BaseHp\": 0", "enemies[1].BaseHp: must lie between 1"},
      {"\"speedMove\": 1.5", "\"speed\": 1.5", "enemies[1].speedMove: missing"},
      {"\"fadeDuration\": 0.3", "\"fadeDuration\": 3", "damageText.fadeDuration: must not be longer than lifeTime"},
      {"\"idle2Anim\": \"Idle_TrangThai2\"", "\"idle2Anim\": \"Stand2\"", "train.idle2Anim: a standing animation's name must contain"},
      {"\"moveState1Anim\": \"Move_TrangThai1\"", "\"moveState1Anim\": \"IdleMove\"", "train.moveState1Anim: a driving animation's name must not contain"},
      {"[[0.9, 1.6, 0], [-1.2, 1.6, 0],", "[[0.9, 1.6, 0], [-1.2],", "train.aiPoses[1]: must be [x, y] or [x, y, z] with coordinates within 1e6"},
      {"\"targetX\": 1.2", "\"targetX\": 12", "train.targetX: must lie between"},
      {"\"gunPos\": [0.3, 1.4]", "\"gunPos\": [0.3, 1e300]", "train.gunPos: must be [x, y] or [x, y, z] with coordinates within 1e6"},
      {"\"colliderSize\": [4.6, 2.2]", "\"colliderSize\": [4.6, 0]", "train.colliderSize: both sides must be above 0"},
      {"\"orthographicSize\": 7.3", "\"orthographicSize\": 0", "camera.orthographicSize: must lie between"},
      {"\"referenceResolution\": [1920, 1080]", "\"referenceResolution\": [0, 1080]",
       "camera.referenceResolution: both sides must be at least 1"},
      {"[1, 1.1, 1.2, 1.1, 1, 0.8]", "[1, 1.1, 1e300, 1.1, 1, 0.8]", "enemySpawner.percentDirs[2]: must be a number within 1e9"},
  };
  for (const Broken& c : cases) {
    std::string text = kGood;
    // The first match is taken, so a piece has to be distinct enough to reach the intended field:
    // speedMove with 7 is found in parallax, and with 1.5 in the second enemy.
    const auto at = text.find(c.from);
    // Stops the test when an edit of the good text or of the shipped scene has left a case with
    // nothing to replace.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    game::SceneData data;
    // Stands for a value from an earlier load. The text holds 1.5, so if the loader stored each
    // section as it went, a fault further on, such as one in camera, would leave 1.5 here.
    data.levelManager.delayWarning = 9.0f;
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(text, "scene.json", error)) << c.to;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_FLOAT_EQ(data.levelManager.delayWarning, 9.0f);
  }
}

TEST(SceneData, EnemyTemplatesNameSkeletonsAndAnimationsThatExist) {
  game::SceneData shipped;
  std::string error;
  ASSERT_TRUE(shipped.LoadFromFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", error)) << error;
  engine::SkeletonLibrary skeletons;
  ASSERT_TRUE(skeletons.LoadFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/skeletons.json", error)) << error;
  EXPECT_TRUE(shipped.CheckSkeletons(skeletons).empty());
  // Kind 4 is left out because the loader does not accept it as a template kind, as the fault
  // table shows.
  for (int kind : {1, 2, 3, 5}) {
    EXPECT_NE(shipped.FindEnemy(kind), nullptr) << kind;
  }

  // The faults are put into a loaded copy, so they reach CheckSkeletons directly, without another
  // pass through the loader.
  game::SceneData broken = shipped;
  broken.enemies[0].skeleton = "Nobody";
  broken.enemies[2].moveAnim = "Fly";
  broken.train.hitHalfAnim = "Stagger";
  const std::vector<std::string> problems = broken.CheckSkeletons(skeletons);
  // The check goes on after a fault and returns one line for each. The train comes first and the
  // enemies follow by place, whatever the order of the edits above. An unknown skeleton gives a
  // single line, with none for the animations that cannot be looked up in it. The last line names
  // BatCreep, so it depends on which enemy stands at place 2 in the shipped scene.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "scene.json: train.hitHalfAnim: skeleton \"Train_DefaultTrain\" has no animation \"Stagger\"");
  EXPECT_EQ(problems[1], "scene.json: enemies[0].skeleton: no skeleton \"Nobody\" in skeletons.json");
  EXPECT_EQ(problems[2], "scene.json: enemies[2].moveAnim: skeleton \"BatCreep\" has no animation \"Fly\"");
}

}  // namespace

namespace {

// Rules that tie one kind's values to another section or to each other, on
// the shipped scene with one value changed.
TEST(SceneData, EnemyKindValuesAgreeWithTheSpawnerAndWithThemselves) {
  std::string text;
  std::string error;
  ASSERT_TRUE(engine::ReadDataFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", text, error)) << error;
  const nlohmann::json shipped = nlohmann::json::parse(text);
  const std::size_t points = shipped.at("enemySpawner").at("spawnPoses").size();
  // The places are looked up by kind, so the enemies in the shipped file can be put in another
  // order without changing this test.
  std::size_t bat = 0;
  std::size_t spider = 0;
  for (std::size_t i = 0; i < shipped.at("enemies").size(); ++i) {
    const int kind = shipped.at("enemies")[i].at("kind");
    if (kind == 3) bat = i;
    if (kind == 1) spider = i;
  }
  struct Case {
    // A JSON pointer to the value to replace; for an enemy at place 0 it would be
    // /enemies/0/minForwardX.
    std::string pointer;
    nlohmann::json value;
    std::string mentions;
  };
  const std::string batPath = "/enemies/" + std::to_string(bat);
  const std::string spiderPath = "/enemies/" + std::to_string(spider);
  // Spawn points are numbered from 0, so a value equal to their count is the first one out of
  // range. The 0 before it is valid, and the message therefore has to name entry [1]. The second
  // case works as long as the shipped maxPercentForwardX of that enemy is below 3.
  const Case cases[] = {
      {batPath + "/hourPosLoop", nlohmann::json::array({0, static_cast<int>(points)}),
       "scene.json: enemies[" + std::to_string(bat) + "].hourPosLoop[1]: must name one of the " +
           std::to_string(points) + " spawn points"},
      {spiderPath + "/minForwardX", 3.0,
       "scene.json: enemies[" + std::to_string(spider) + "].minForwardX: must not be above maxPercentForwardX"},
  };
  for (const Case& c : cases) {
    // Each case edits its own copy, so a document never carries more than one fault.
    nlohmann::json doc = shipped;
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    game::SceneData data;
    std::string problem;
    EXPECT_FALSE(data.LoadFromJson(doc.dump(), "scene.json", problem)) << c.pointer;
    EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
  }
  // The unedited text has to load, which shows that the refusals above come from the edits.
  game::SceneData data;
  EXPECT_TRUE(data.LoadFromJson(text, "scene.json", error)) << error;
}

}  // namespace

namespace {

// The capacity section is read like any other: required, each field named
// when it is missing or out of range, nothing kept from a refused file.
TEST(SceneData, TheCapacitySectionIsRequiredAndChecked) {
  std::string text;
  std::string error;
  ASSERT_TRUE(engine::ReadDataFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", text, error)) << error;
  const nlohmann::json shipped = nlohmann::json::parse(text);
  game::SceneData read;
  ASSERT_TRUE(read.LoadFromJson(text, "scene.json", error)) << error;
  // The shipped capacities are above 0, and the last check of the loop below relies on that.
  EXPECT_GT(read.capacity.tweens, 0);
  EXPECT_GT(read.capacity.enemyBullets, 0);
  // One edit of the capacity section. A row with a field writes value into it, a row with remove
  // drops that key, and a row with neither drops the section. mentions ends before the reason, so
  // the same form serves missing keys and values out of range.
  struct Case {
    const char* remove;  // a key of "capacity" to drop, or null for the whole section
    const char* field;
    int value;
    const char* mentions;
  };
  const Case cases[] = {
      {nullptr, nullptr, 0, "scene.json: capacity"},
      {"routines", nullptr, 0, "scene.json: capacity.routines"},
      {nullptr, "enemyBullets", -1, "scene.json: capacity.enemyBullets"},
      {nullptr, "tweens", 1000000, "scene.json: capacity.tweens"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = shipped;
    // field is tested first, so a row that set both field and remove would have its remove
    // ignored.
    if (c.field != nullptr) {
      doc["capacity"][c.field] = c.value;
    } else if (c.remove != nullptr) {
      doc["capacity"].erase(c.remove);
    } else {
      doc.erase("capacity");
    }
    game::SceneData data;
    std::string problem;
    EXPECT_FALSE(data.LoadFromJson(doc.dump(), "scene.json", problem)) << c.mentions;
    EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
    // A new SceneData holds 0 here and the shipped value is above 0, so anything kept from the
    // refused text would show. In the row that writes 1000000 to tweens, it would be that number.
    EXPECT_EQ(data.capacity.tweens, 0);
  }
}

}  // namespace
