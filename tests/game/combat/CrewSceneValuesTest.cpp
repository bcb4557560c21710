// The crew's scene values: the shipped section fills them (they have no
// defaults of their own), a scene file without it is refused, a broken field is named with its path, the egg naming rule holds, the
// stand points must exist on the train, and the skeleton check finds every
// animation (the driver's suffixed ones included).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "game/combat/CrewSceneValues.h"
#include "game/flow/SceneData.h"
#include "game/util/JsonFields.h"
#include "support/JsonEdit.h"
#include "support/ShippedGame.h"
#include "support/ShippedScene.h"

namespace {

// Parses the file anew on every call, so a test may erase or edit its document without another
// test seeing it. If the file can't be opened, the text stays empty and the parse throws, which
// fails the test.
nlohmann::json ShippedSceneJson() {
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// The root must hold the section under the key "crew". The base path is empty, so field paths
// start at crew; an empty list returned means the read succeeded.
std::vector<std::string> ReadCrew(const nlohmann::json& root, game::CrewSceneValues& out) {
  std::vector<std::string> errors;
  game::JsonFields fields(root, "scene.json", "", errors);
  game::ReadCrewSceneValues(fields, errors, out);
  return errors;
}

// The values live in the file only: reading the shipped section fills every
// field the way the file says, from a struct of zeros.
TEST(CrewSceneValues, TheShippedSectionFillsTheValues) {
  game::CrewSceneValues read;
  // Looked at before the read: with the struct still empty, the equalities further down can only
  // come from the file.
  EXPECT_TRUE(read.gunner.skeleton.empty());
  EXPECT_EQ(read.gunner.startPosIndex, 0);
  const nlohmann::json shipped = ShippedSceneJson();
  const nlohmann::json& crew = shipped.at("crew");
  // Only the crew section goes in, so the reader has to manage without the train; the stand points
  // are matched against the train when a whole scene loads.
  const nlohmann::json root{{"crew", crew}};
  const std::vector<std::string> errors = ReadCrew(root, read);
  ASSERT_TRUE(errors.empty()) << testsupport::Joined(errors);
  EXPECT_EQ(read.gunner.skeleton, crew.at("gunner").at("skeleton").get<std::string>());
  EXPECT_EQ(read.gunner.bulletCount, crew.at("gunner").at("bulletCount").get<int>());
  EXPECT_EQ(read.gunner.startPosIndex, crew.at("gunner").at("startPosIndex").get<int>());
  // The JSON keeps the driver's fighter fields flat beside his own ones, while the struct nests
  // them under fighter.
  EXPECT_EQ(read.driver.fighter.bulletCount, crew.at("driver").at("bulletCount").get<int>());
  EXPECT_FLOAT_EQ(read.driver.offsetGrenade.x, crew.at("driver").at("offsetGrenade")[0].get<float>());
  EXPECT_FLOAT_EQ(read.mineCart.speedBase, crew.at("mineCart").at("speedBase").get<float>());
  EXPECT_EQ(read.gunHandler.handCount, crew.at("gunHandler").at("handCount").get<int>());
  EXPECT_EQ(read.gunner.anims.scareEggAnim, crew.at("gunner").at("anims").at("scareEggAnim").get<std::string>());
  // The rigs' helper carries the same section.
  EXPECT_EQ(testsupport::DefaultSceneWithShippedCrew().crew.driver.fighter.skeleton, read.driver.fighter.skeleton);
}

TEST(CrewSceneValues, ASceneFileWithoutTheSectionIsRefused) {
  nlohmann::json doc = ShippedSceneJson();
  doc.erase("crew");
  game::SceneData data;
  std::string problem;
  EXPECT_FALSE(data.LoadFromJson(doc.dump(), "scene.json", problem));
  EXPECT_NE(problem.find("scene.json: crew"), std::string::npos) << problem;
  EXPECT_TRUE(data.crew.gunner.skeleton.empty());  // nothing half-loaded
}

TEST(CrewSceneValues, BrokenFieldsAreNamedWithTheirPath) {
  struct Broken {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  // Pointers start at the wrapped root, as the messages' dotted paths do. A null value takes the
  // field out, hence "missing" for speedMove; 85 lies above the shipped maxThrowAngle, so it is
  // the order of the two angles that fails. The last row pins only the path.
  const Broken cases[] = {
      {"/crew/gunner/bulletCount", 0, "crew.gunner.bulletCount: must lie between"},
      {"/crew/gunner/anims/scareEggAnim", "Scared", "crew.gunner.anims.scareEggAnim: an egg pose's name must contain \"Egg\""},
      {"/crew/gunner/anims/idleAnim", "Idle_Egg", "crew.gunner.anims.idleAnim: an armed pose's name must not contain \"Egg\""},
      {"/crew/driver/minThrowAngle", 85, "crew.driver.minThrowAngle: must not be above maxThrowAngle"},
      {"/crew/driver/egg", "_Carry", "crew.driver.egg: the egg suffix must contain \"Egg\""},
      {"/crew/driver/speedMove", nullptr, "crew.driver.speedMove: missing"},
      {"/crew/mineCart/groundSize", nlohmann::json::array({0, 1}), "crew.mineCart.groundSize: both sides must be above 0"},
      {"/crew/gunHandler/jumpHeight", 2, "crew.gunHandler.jumpHeight"},
  };
  for (const Broken& c : cases) {
    // Each row starts from an unbroken section, so a fault never carries over into the next row.
    nlohmann::json root{{"crew", ShippedSceneJson().at("crew")}};
    testsupport::ApplyJsonEdit(root, c.pointer, c.value);
    game::CrewSceneValues read;
    const std::string all = testsupport::Joined(ReadCrew(root, read));
    EXPECT_NE(all.find(c.message), std::string::npos) << c.pointer << "\n" << all;
  }
}

// This rule joins two sections, so it is tested through the whole scene load and not through
// ReadCrew. Taking out point 4 leaves four of the five shipped points; in the second row the five
// points stay and index 6 lies past them.
TEST(CrewSceneValues, TheStandPointsMustExistOnTheTrain) {
  for (const auto& [pointer, value, message] :
       {std::tuple{"/train/aiPoses/4", nlohmann::json(nullptr), "train.aiPoses: needs at least 5 stand points"},
        std::tuple{"/crew/driver/startPosIndex", nlohmann::json(6),
                   "crew.driver.startPosIndex: is 6 but train.aiPoses has 5 points"}}) {
    nlohmann::json scene = ShippedSceneJson();
    testsupport::ApplyJsonEdit(scene, pointer, value);
    game::SceneData data;
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(scene.dump(), "scene.json", error)) << pointer;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(CrewSceneValues, TheSkeletonCheckFindsEveryAnimationTheCrewName) {
  const engine::SkeletonLibrary& skeletons = testsupport::ShippedSkeletons();
  game::CrewSceneValues crew = testsupport::ShippedScene().crew;
  std::vector<std::string> problems;
  game::CheckCrewSkeletons(crew, skeletons, problems);
  EXPECT_TRUE(problems.empty()) << testsupport::Joined(problems);
  crew.gunner.anims.reloadAnim = "Reload2";
  // A suffix is joined to a base name, so this one turns Move into Move_Unarmed, which the
  // skeleton lacks.
  crew.driver.noGun = "_Unarmed";
  crew.mineCart.skeleton = "Wagon";
  // EXPECT goes on after a failure, so messages left from the first check must not mix with the
  // second's.
  problems.clear();
  game::CheckCrewSkeletons(crew, skeletons, problems);
  // Three faults are made at once, so the check has to go on past the first and report each.
  const std::string all = testsupport::Joined(problems);
  EXPECT_NE(all.find("crew.gunner.reloadAnim: skeleton \"GunnerYellow\" has no animation \"Reload2\""), std::string::npos)
      << all;
  EXPECT_NE(all.find("\"Move_Unarmed\""), std::string::npos) << all;
  EXPECT_NE(all.find("crew.mineCart.skeleton: no skeleton \"Wagon\""), std::string::npos) << all;
}

}  // namespace
