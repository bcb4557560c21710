// The "exps" section of scene.json: the shipped values are read, and each
// kind of mistake names the file, the path and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/flow/SceneData.h"
#include "game/train/ExpSceneValues.h"
#include "game/util/JsonFields.h"
#include "support/JsonEdit.h"
#include "support/ShippedScene.h"

namespace {

// Reads the seed values from a small valid document, then breaks that document one field at a time
// and looks for the matching message. ReadFrom gathers the values and the problems side by side,
// so a test sees both from one call. The remaining tests use the shipped scene: one compares its
// seeds with each other, the other loads an edited copy through SceneData to show that a failed
// load changes nothing.
const char* kGood = R"({
  "exps": {
    "_note": "notes are allowed",
    "seeds": {
      "Blue": {"exp": 1.5, "speedFall": 8, "speedMove": 7, "look": "SeedB", "amount": 5},
      "Orange": {"exp": 3, "speedFall": 9, "speedMove": 6, "look": "SeedO", "amount": 6},
      "Red": {"exp": 4.5, "speedFall": 10, "speedMove": 5, "look": "SeedR", "amount": 0}
    },
    "offsetTrain": [-0.5, 1],
    "startTime": 0.4,
    "endTime": 0.9
  }
})";

// An empty error list is what marks the values as usable, so check it before reading them.
struct Read {
  game::ExpSceneValues values;
  std::vector<std::string> errors;
};

Read ReadFrom(const nlohmann::json& doc) {
  Read read;
  // The reader and the field helper get the same error list, so a wrong type and a value out of
  // range end up together. The empty path stands for the document's root.
  game::JsonFields root(doc, "scene.json", "", read.errors);
  game::ReadExpSceneValues(root, read.errors, read.values);
  return read;
}

TEST(ExpSeedSceneValues, ReadsEveryValueByColour) {
  const Read read = ReadFrom(nlohmann::json::parse(kGood));
  // This also proves that the "_note" member and Red's amount of 0 are accepted.
  ASSERT_TRUE(read.errors.empty()) << testsupport::Joined(read.errors);
  const game::ExpSceneValues& v = read.values;
  EXPECT_FLOAT_EQ(v.Seed(game::ExpSeedType::Blue).exp, 1.5f);
  EXPECT_FLOAT_EQ(v.Seed(game::ExpSeedType::Orange).speedMove, 6.0f);
  EXPECT_FLOAT_EQ(v.Seed(game::ExpSeedType::Red).speedFall, 10.0f);
  EXPECT_EQ(v.Seed(game::ExpSeedType::Red).look, "SeedR");
  EXPECT_EQ(v.Seed(game::ExpSeedType::Orange).amount, 6);
  // The file gives only x and y; z is filled with 0.
  EXPECT_EQ(v.offsetTrain, (engine::Vector3{-0.5f, 1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(v.startTime, 0.4f);
  EXPECT_FLOAT_EQ(v.endTime, 0.9f);
}

TEST(ExpSeedSceneValues, TheShippedSeedsRiseInWorthByColour) {
  const game::ExpSceneValues& v = testsupport::ShippedScene().exps;
  EXPECT_LT(v.Seed(game::ExpSeedType::Blue).exp, v.Seed(game::ExpSeedType::Orange).exp);
  EXPECT_LT(v.Seed(game::ExpSeedType::Orange).exp, v.Seed(game::ExpSeedType::Red).exp);
  // Equal times are allowed, in line with the reader's rule that endTime must not be below
  // startTime.
  EXPECT_LE(v.startTime, v.endTime);
}

TEST(ExpSeedSceneValues, ProblemsNameTheField) {
  struct Case {
    const char* pointer;
    nlohmann::json value;  // null removes the member
    const char* mentions;
  };
  // Each row makes one edit to the valid document. An endTime of 0.3, for example, fails only
  // because startTime there is 0.4.
  const Case cases[] = {
      {"/exps/seeds/Red", nullptr, "scene.json: exps.seeds.Red: missing"},
      {"/exps/seeds/Green", {{"exp", 1}}, "scene.json: exps.seeds.Green: is not a field"},
      {"/exps/seeds/Blue/exp", 0, "exps.seeds.Blue.exp: must lie between"},
      {"/exps/seeds/Blue/exp", "two", "exps.seeds.Blue.exp: must be a number"},
      {"/exps/seeds/Orange/speedFall", nullptr, "exps.seeds.Orange.speedFall: missing"},
      {"/exps/seeds/Orange/speedMove", -7, "exps.seeds.Orange.speedMove: must lie between"},
      {"/exps/seeds/Red/look", "", "exps.seeds.Red.look: must name the seed's sprite"},
      {"/exps/seeds/Red/amount", 2.5, "exps.seeds.Red.amount"},
      {"/exps/seeds/Red/colour", "red", "exps.seeds.Red.colour: is not a field"},
      {"/exps/offsetTrain", {1}, "exps.offsetTrain: must be [x, y]"},
      {"/exps/startTime", 0, "exps.startTime: must lie between"},
      {"/exps/endTime", 0.3, "exps.endTime: must not be below startTime"},
      {"/exps/endTime", nullptr, "exps.endTime: missing"},
      {"/exps/speed", 3, "exps.speed: is not a field"},
      {"/exps", nullptr, "scene.json: exps: missing"},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case, so that one edit cannot cause the next case's message.
    nlohmann::json doc = nlohmann::json::parse(kGood);
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    const Read read = ReadFrom(doc);
    const std::string all = testsupport::Joined(read.errors);
    // A substring search, because one edit may raise more than one problem and some rows give just
    // part of the message.
    EXPECT_NE(all.find(c.mentions), std::string::npos) << c.pointer << "\n" << all;
  }
}

TEST(ExpSeedSceneValues, ABrokenSectionLeavesTheSceneOnItsOldValues) {
  std::string text;
  {
    std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
    // A file that could not be opened leaves the text empty, and the parse below then throws.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  nlohmann::json doc = nlohmann::json::parse(text);
  // A valid change goes in beside the bad endTime, so there is something a half-finished load
  // could wrongly apply.
  testsupport::ApplyJsonEdit(doc, "/exps/seeds/Blue/exp", 7.0);
  testsupport::ApplyJsonEdit(doc, "/exps/endTime", 0.01);
  game::SceneData data;
  // A marker set in advance: it must still be 42 after the refused load, which shows that values
  // are taken over only once the whole document has passed.
  data.exps.seeds[0].exp = 42.0f;
  std::string error;
  EXPECT_FALSE(data.LoadFromJson(doc.dump(), "scene.json", error));
  EXPECT_NE(error.find("exps.endTime"), std::string::npos) << error;
  EXPECT_FLOAT_EQ(data.exps.seeds[0].exp, 42.0f);
}

}  // namespace
