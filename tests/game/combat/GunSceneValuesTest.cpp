// The gun's scene values: the shipped section reads back as the defaults,
// every field is required and checked, and the skeleton check catches a gun
// that could never fire.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "game/combat/GunData.h"
#include "game/combat/GunSceneValues.h"
#include "game/util/JsonFields.h"
#include "support/JsonEdit.h"
#include "support/ShippedScene.h"

namespace {

// Builds a root that holds only the shipped "gun" section, still under its own key, so pointers
// such as /gun/speed and the reader's paths both resolve and no other section can add errors. A
// scene.json without "gun" makes at() throw, and so does parsing the empty text left by a file
// that did not open; either way the test fails instead of running on an empty root.
nlohmann::json ShippedRoot() {
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json full = nlohmann::json::parse(text.str());
  // A braced list of pairs that each start with a string becomes a JSON object, so this is {"gun":
  // ...} and not an array.
  return nlohmann::json{{"gun", full.at("gun")}};
}

// The field wrapper and the reader get the same vector, so the complaints of both end up in one
// list. The list is returned unasserted because some tests want it empty and others search it for
// a message.
std::vector<std::string> Read(const nlohmann::json& root, game::GunSceneValues& out) {
  std::vector<std::string> errors;
  game::JsonFields fields(root, "scene.json", "", errors);
  game::ReadGunSceneValues(fields, errors, out);
  return errors;
}

TEST(GunSceneValues, TheShippedSectionIsTheDefaults) {
  game::GunSceneValues read;
  // A fresh GunSceneValues already equals the defaults, so these three fields are spoiled first: a
  // speed, a joystick angle or a pose list that was never read would otherwise pass the comparison
  // below.
  read.speed = -1.0f;
  read.handPoses.clear();
  read.joystick.extraAngle = -1.0f;
  const std::vector<std::string> errors = Read(ShippedRoot(), read);
  ASSERT_TRUE(errors.empty()) << testsupport::Joined(errors);
  const game::GunSceneValues defaults;
  EXPECT_EQ(read.skeleton, defaults.skeleton);
  EXPECT_EQ(read.shootAnim, defaults.shootAnim);
  EXPECT_EQ(read.idleAnim, defaults.idleAnim);
  EXPECT_FLOAT_EQ(read.speed, defaults.speed);
  EXPECT_FLOAT_EQ(read.minAngle, defaults.minAngle);
  EXPECT_FLOAT_EQ(read.maxAngle, defaults.maxAngle);
  EXPECT_FLOAT_EQ(read.minDistance, defaults.minDistance);
  EXPECT_EQ(read.ikMovePos, defaults.ikMovePos);
  EXPECT_EQ(read.spawnBulletPos, defaults.spawnBulletPos);
  EXPECT_EQ(read.handPoses, defaults.handPoses);
  EXPECT_FLOAT_EQ(read.joystick.extraAngle, defaults.joystick.extraAngle);
  EXPECT_EQ(read.joystick.restPosition, defaults.joystick.restPosition);
  EXPECT_EQ(read.joystick.backgroundSprite, defaults.joystick.backgroundSprite);
  // And the whole scene file takes it.
  EXPECT_EQ(testsupport::ShippedScene().gun.handPoses, defaults.handPoses);
}

TEST(GunSceneValues, EachBrokenFieldIsNamed) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  // Each message is searched for as a substring, so some rows give only the field's path and leave
  // the wording free. Rows sit on or just past a limit where there is one: speed 0, a handle side
  // of 0, and nine hand poses where eight are allowed. "spare" and "tint" are keys the section
  // does not know, which must be reported and not ignored.
  const Case cases[] = {
      {"/gun", nullptr, "scene.json: gun: missing"},
      {"/gun/speed", nullptr, "scene.json: gun.speed: missing"},
      {"/gun/speed", 0.0, "gun.speed"},
      {"/gun/shootAnim", "", "scene.json: gun.shootAnim: must not be empty"},
      {"/gun/idleAnim", 3, "gun.idleAnim"},
      {"/gun/minDistance", -1.0, "gun.minDistance"},
      {"/gun/ikMovePos", "far", "gun.ikMovePos"},
      {"/gun/handPoses/1", "x", "scene.json: gun.handPoses[1]: must be [x, y] or [x, y, z]"},
      {"/gun/handPoses", nlohmann::json::array({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}),
       "gun.handPoses: holds at most 8"},
      {"/gun/spare", 1, "gun.spare"},
      {"/gun/joystick", nullptr, "scene.json: gun.joystick: missing"},
      {"/gun/joystick/extraAngle", 120.0, "gun.joystick.extraAngle"},
      {"/gun/joystick/handleSize", nlohmann::json::array({0, 50}), "gun.joystick.handleSize: both sides must be > 0"},
      {"/gun/joystick/tint", "red", "gun.joystick.tint"},
  };
  for (const Case& c : cases) {
    // Starts again from the shipped values for each row, so one edit is in force at a time and an
    // earlier row cannot supply the message.
    nlohmann::json root = ShippedRoot();
    testsupport::ApplyJsonEdit(root, c.pointer, c.value);
    game::GunSceneValues read;
    const std::string all = testsupport::Joined(Read(root, read));
    EXPECT_NE(all.find(c.message), std::string::npos) << c.pointer << "\n" << all;
  }
}

TEST(GunSceneValues, TheSkeletonCheckFindsAGunThatCannotFire) {
  engine::SkeletonLibrary skeletons;
  std::string error;
  // Three skeletons, three outcomes: Gun_AF1 has both animations and the event, Gun_Cannon has a
  // "Fire" animation whose only event is "Boom", and Gun_Barret has no "Idle".
  ASSERT_TRUE(skeletons.LoadFromText(R"({ "skeletons": [
      { "name": "Gun_AF1", "animations": [ { "name": "Idle", "duration": 1 },
          { "name": "Fire", "duration": 0.3, "events": [ { "name": "Fire", "time": 0.05 } ] } ] },
      { "name": "Gun_Cannon", "animations": [ { "name": "Idle", "duration": 1 },
          { "name": "Fire", "duration": 0.3, "events": [ { "name": "Boom", "time": 0.05 } ] } ] },
      { "name": "Gun_Barret", "animations": [ { "name": "Fire", "duration": 0.3 } ] } ] })",
                                     "skeletons.json", error))
      << error;
  game::GunSceneValues values;
  std::vector<std::string> problems;
  game::CheckGunSceneSkeletons(values, skeletons, problems);
  const std::string all = testsupport::Joined(problems);
  EXPECT_NE(all.find("gun.shootAnim: animation \"Fire\" of skeleton \"Gun_Cannon\" raises no \"Fire\" event"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("gun.idleAnim: skeleton \"Gun_Barret\" has no animation \"Idle\""), std::string::npos) << all;
  // The skeleton that meets every demand must not be mentioned at all.
  EXPECT_EQ(all.find("Gun_AF1"), std::string::npos) << all;

  values.skeleton = "Gun_Missing";
  // Emptied so that the search below sees only what the second call reports.
  problems.clear();
  game::CheckGunSceneSkeletons(values, skeletons, problems);
  EXPECT_NE(testsupport::Joined(problems).find("gun.skeleton: no skeleton \"Gun_Missing\""), std::string::npos);
}

// Runs the same check on the real data, where an animation renamed in one file but not in the
// other would show up.
TEST(GunSceneValues, TheShippedSkeletonsSuitTheShippedGun) {
  engine::SkeletonLibrary skeletons;
  std::string error;
  ASSERT_TRUE(skeletons.LoadFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/skeletons.json", error)) << error;
  std::vector<std::string> problems;
  game::CheckGunSceneSkeletons(testsupport::ShippedScene().gun, skeletons, problems);
  EXPECT_TRUE(problems.empty()) << testsupport::Joined(problems);
}

// A shot is lost when the next one replaces the shoot animation before its
// "Fire" event; the idle pose never shows when the animation outlasts the period.
TEST(GunSceneValues, EveryShippedGunsShootAnimationFitsItsPeriod) {
  engine::SkeletonLibrary skeletons;
  std::string error;
  ASSERT_TRUE(skeletons.LoadFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/skeletons.json", error)) << error;
  // The loader is given the library so that each gun's dataAsset can point at its skeleton, which
  // the loop below needs.
  const game::GunDataLoad load =
      game::LoadGunData(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/guns.json", &skeletons);
  ASSERT_TRUE(load.IsLoaded()) << testsupport::Joined(load.errors);
  const std::string& shootAnim = testsupport::ShippedScene().gun.shootAnim;
  // Gun ids start at 1, so the loop includes Count() itself.
  for (int id = 1; id <= load.catalogue.gunData.Count(); ++id) {
    const game::GunInfo& gun = *load.catalogue.gunData.Find(id);
    ASSERT_NE(gun.dataAsset, nullptr) << gun.name;
    const engine::AnimationData* shoot = gun.dataAsset->FindAnimation(shootAnim);
    ASSERT_NE(shoot, nullptr) << gun.name;
    // The slack lets an animation exactly as long as the period pass: 0.3 s fits a period of 0.3
    // s.
    EXPECT_LE(shoot->duration, gun.shootDuration + 1e-6f) << gun.name;
    for (const engine::EventData& event : shoot->events) {
      // Other events may come at any time. With a period of 0.3 s, "Fire" has to come before 0.15
      // s.
      if (event.name == "Fire") {
        // Even after the fire period has been cut to half by abilities.
        EXPECT_LT(event.time, 0.5f * gun.shootDuration) << gun.name;
      }
    }
  }
}

}  // namespace
