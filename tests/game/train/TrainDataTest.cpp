// The train catalogue and the experience table: the controller's copy of a
// model, UpdateExp and its refusals, the loader's rules and messages (one
// small bad catalogue per case), and the shipped trains.json.
#include "game/train/TrainData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "support/ScratchDir.h"
#include "support/JsonEdit.h"

namespace game {
namespace {

using nlohmann::json;

using testsupport::Joined;

// Checks run outward from single values to whole files. The first tests build TrainInfo and
// TrainExpData by hand; the loader tests then pair GoodCatalogue, a valid document, with
// SmallLibrary, which holds the one skeleton that document names, and pass both to ParseTrainData.
// To test a refusal, one field of a fresh document is edited, so the edit is the only cause of the
// error. The last test loads the shipped skeletons first and the shipped trains against them, then
// checks balance rules that a well-formed file could still break.
TEST(TrainInfoTest, PlayCopyTakesHitPointsSkeletonAndSmokeOnly) {
  TrainInfo train;
  // The type and unlock type are set away from None and Free, so a copy that carried them over
  // would fail the checks below.
  train.type = TrainType::WarTrain;
  train.unlockType = UnlockType::ProcessReward;
  train.hp = 900;
  train.dataAsset =
      std::make_shared<const engine::SkeletonData>("Train_WarTrain", std::vector<engine::AnimationData>{});
  train.pos = {1.7f, 2.0f, 0.0f};
  train.angle = {-90.0f, 0.0f, 5.0f};

  TrainInfo copy = TrainInfo::PlayCopy(train);
  EXPECT_EQ(copy.hp, 900);
  // Comparing the pointers shows that the copy shares the catalogue's skeleton object instead of
  // cloning it.
  EXPECT_EQ(copy.dataAsset, train.dataAsset);
  EXPECT_EQ(copy.pos, train.pos);
  EXPECT_EQ(copy.angle, train.angle);
  EXPECT_EQ(copy.type, TrainType::None);
  EXPECT_EQ(copy.Id(), 0);
  EXPECT_EQ(copy.unlockType, UnlockType::Free);

  copy.hp = 1080;  // a boost raises the copy, never the catalogue
  EXPECT_EQ(train.hp, 900);
  EXPECT_EQ(train.Id(), 2);
}

// MaxLevel counts the thresholds without the two leading zeros: "10,25,45" becomes five entries
// and gives level 3. The threshold that ends level n therefore sits at exps[n + 1], so 10 is at
// index 2. Spaces around a number are ignored.
TEST(TrainExpDataTest, UpdateExpPutsTwoZerosBeforeTheThresholds) {
  struct Case {
    const char* input;
    std::vector<int> exps;
    int maxLevel;
  };
  const Case cases[] = {
      {"10,25,45", {0, 0, 10, 25, 45}, 3},
      {"7", {0, 0, 7}, 1},
      {" 10 , 25,45 ", {0, 0, 10, 25, 45}, 3},
      {"-3,4", {0, 0, -3, 4}, 2},  // parsing only; the loader holds the table to its rules
  };
  for (const Case& c : cases) {
    TrainExpData data;
    data.expInput = c.input;
    data.exps = {99, 98};  // a stale table is replaced, not extended
    std::string problem;
    // A refused input would leave the stale table in place, so the test stops here instead of
    // comparing it.
    ASSERT_TRUE(data.UpdateExp(&problem)) << c.input << ": " << problem;
    EXPECT_EQ(data.exps, c.exps) << c.input;
    EXPECT_EQ(data.MaxLevel(), c.maxLevel) << c.input;
  }
}

// Items are counted from 1 and split at commas only. A trailing comma therefore makes an empty
// last item, an empty input is one empty item, and "10;25" is a single bad one. A number too large
// for an int gets its own ending, "in range".
TEST(TrainExpDataTest, UpdateExpRefusesAPartThatIsNotAnIntegerAndNamesIt) {
  struct Case {
    const char* input;
    const char* problem;
  };
  const Case cases[] = {
      {"10,25,4x", "item 3 is \"4x\", not a whole number"},
      {"10,,45", "item 2 is \"\", not a whole number"},
      {"10,25,", "item 3 is \"\", not a whole number"},
      {"", "item 1 is \"\", not a whole number"},
      {"10;25", "item 1 is \"10;25\", not a whole number"},
      {"2.5", "item 1 is \"2.5\", not a whole number"},
      {"10,99999999999", "item 2 is \"99999999999\", not a whole number in range"},
  };
  for (const Case& c : cases) {
    TrainExpData data;
    data.expInput = c.input;
    // In the first case 10 and 25 parse before "4x" fails, so a table filled item by item would no
    // longer equal this one.
    data.exps = {0, 0, 5};
    std::string problem;
    EXPECT_FALSE(data.UpdateExp(&problem)) << c.input;
    EXPECT_EQ(problem, c.problem) << c.input;
    EXPECT_EQ(data.exps, (std::vector<int>{0, 0, 5})) << c.input << ": a refused input leaves the table alone";
  }
}

// --- the loader -------------------------------------------------------------

engine::SkeletonLibrary SmallLibrary() {
  engine::SkeletonLibrary library;
  std::string error;
  const bool isLoaded = library.LoadFromText(
      R"({ "skeletons": [ { "name": "Train_Test", "animations": [ { "name": "Idle", "duration": 1 } ] } ] })",
      "skeletons.json", error);
  // EXPECT is needed here because gtest's fatal ASSERT checks return without a value, which a
  // function returning a library does not allow.
  EXPECT_TRUE(isLoaded) << error;
  return library;
}

// The position in the list is the train id: entry 0 is the None placeholder with nothing but its
// type, and the real trains follow from 1. Hit points of 500 times the id (500, 1000, 1500) make a
// lookup of the wrong entry visible.
json GoodCatalogue() {
  // json::array is spelled out because plain braces around one nlohmann value may give that value
  // itself rather than a list holding it.
  json trains = json::array({json{{"type", "None"}}});
  for (int id = 1; id < kTrainTypeCount; ++id) {
    trains.push_back({{"type", std::string(kTrainTypeNames[static_cast<std::size_t>(id)])},
                      {"unlockType", id == 1 ? "Free" : "ProcessReward"},
                      {"hp", 500 * id},
                      {"dataAsset", "Train_Test"},
                      {"pos", {1.5, 2.0, 0}},
                      {"angle", {-90, 0, 0}}});
  }
  // "_about" must load without an error, although other unknown fields such as "exps" are refused.
  return {{"_about", "test"}, {"trains", trains}, {"expInput", "10,25,45"}};
}

TEST(TrainDataLoadTest, AGoodCatalogueLoadsEveryField) {
  const engine::SkeletonLibrary library = SmallLibrary();
  const TrainDataLoad load = ParseTrainData(GoodCatalogue().dump(), "trains.json", &library);
  ASSERT_TRUE(load.IsLoaded()) << Joined(load.errors);
  const TrainData& data = load.catalogue.trainData;
  // The document lists four entries, but Count leaves out the placeholder. Valid ids thus run from
  // 1 to Count, and Find gives null for 0 as well as for one past the end.
  ASSERT_EQ(data.Count(), 3);
  EXPECT_EQ(data.Find(0), nullptr);
  EXPECT_EQ(data.Find(4), nullptr);
  const TrainInfo* war = data.Find(2);
  ASSERT_NE(war, nullptr);
  EXPECT_EQ(war->type, TrainType::WarTrain);
  EXPECT_EQ(war->unlockType, UnlockType::ProcessReward);
  EXPECT_EQ(war->hp, 1000);
  EXPECT_EQ(war->dataAsset, library.Find("Train_Test"));
  EXPECT_EQ(war->pos, (engine::Vector3{1.5f, 2.0f, 0.0f}));
  EXPECT_EQ(war->angle, (engine::Vector3{-90.0f, 0.0f, 0.0f}));
  EXPECT_EQ(load.catalogue.trainExpData.expInput, "10,25,45");
  EXPECT_EQ(load.catalogue.trainExpData.exps, (std::vector<int>{0, 0, 10, 25, 45}));
}

TEST(TrainDataLoadTest, EachBrokenRuleIsRefusedWithAMessageNamingEntryAndField) {
  struct Case {
    const char* pointer;  // JSON pointer of the field to change
    json value;           // null: remove the field
    const char* message;
  };
  // The expInput rules here are stricter than UpdateExp's: "-5,10" parses there, but the loader
  // wants the first threshold above 0 and each later one above the one before, so the equal pair
  // in "10,10,20" fails too. Removing entry 3 leaves three entries, which breaks the length rule.
  const Case cases[] = {
      {"/trains/2/hp", 0, "trains.json: trains[2].hp: must be >= 1, found 0"},
      {"/trains/2/hp", 12.5, "trains.json: trains[2].hp: must be a whole number"},
      {"/trains/2/type", "HitechTrain",
       "trains.json: trains[2].type: is HitechTrain (id 3) but the list is indexed "
       "by train id, so entry 2 must be WarTrain"},
      {"/trains/1/type", "Tram", "trains.json: trains[1].type: \"Tram\" is not a train model"},
      {"/trains/3/unlockType", "Shop", "trains.json: trains[3].unlockType: \"Shop\" is not an unlock type"},
      {"/trains/3/dataAsset", "Train_Gone", "trains.json: trains[3].dataAsset: no skeleton \"Train_Gone\""},
      {"/trains/3/dataAsset", "", "trains.json: trains[3].dataAsset: must name a skeleton"},
      {"/trains/1/pos", json::array({1}), "trains.json: trains[1].pos: must be [x, y] or [x, y, z]"},
      {"/trains/1/angle", nullptr, "trains.json: trains[1].angle: missing"},
      {"/trains/1/speed", 3, "trains.json: trains[1].speed: is not a field"},
      {"/trains/0/hp", 10, "trains.json: trains[0].hp: the None placeholder holds only its \"type\""},
      {"/trains/3", nullptr, "trains.json: trains: must list 4 entries"},
      {"/expInput", "10,25,4x", "trains.json: expInput: item 3 is \"4x\", not a whole number"},
      {"/expInput", "10,10,20", "trains.json: expInput: item 2 (10) must be above item 1 (10)"},
      {"/expInput", "10,25,20", "trains.json: expInput: item 3 (20) must be above item 2 (25)"},
      {"/expInput", "0,10", "trains.json: expInput: item 1 (0) must be above 0"},
      {"/expInput", "-5,10", "trains.json: expInput: item 1 (-5) must be above 0"},
      {"/expInput", 10, "trains.json: expInput: must be a text"},
      {"/expInput", nullptr, "trains.json: expInput: missing"},
      {"/exps", json::array({0, 0, 10}), "trains.json: exps: is not a field"},
  };
  const engine::SkeletonLibrary library = SmallLibrary();
  for (const Case& c : cases) {
    json doc = GoodCatalogue();
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    const TrainDataLoad load = ParseTrainData(doc.dump(), "trains.json", &library);
    EXPECT_FALSE(load.IsLoaded()) << c.pointer;
    // The message is searched for in the joined errors, so a case still passes if its edit raises
    // further messages.
    EXPECT_NE(Joined(load.errors).find(c.message), std::string::npos)
        << c.pointer << ": expected \"" << c.message << "\" in\n"
        << Joined(load.errors);
    // Both parts must be empty wherever the mistake was: a bad hp also drops a good experience
    // table, and a bad expInput drops good trains.
    EXPECT_TRUE(load.catalogue.trainData.trains.empty()) << c.pointer << ": nothing half-loaded";
    EXPECT_TRUE(load.catalogue.trainExpData.exps.empty()) << c.pointer << ": nothing half-loaded";
  }
}

TEST(TrainDataLoadTest, UnreadableOrMalformedFilesAreReported) {
  const testsupport::ScratchDir dir;
  // Nothing has been written to the scratch directory yet, so the path names no file. Null will do
  // for the library, since neither file here gets as far as a skeleton name.
  const TrainDataLoad missing = LoadTrainData(dir.path() / "trains.json", nullptr);
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("trains.json: cannot be read"), std::string::npos) << missing.errors[0];

  const TrainDataLoad broken = LoadTrainData(dir.Write("trains.json", "{\n  \"trains\": 3,,\n}"), nullptr);
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_NE(broken.errors[0].find("trains.json: line 2"), std::string::npos) << broken.errors[0];
}

// --- the shipped catalogue ---------------------------------------------------

TEST(ShippedTrainsTest, LoadsWithTheGamesSkeletonsAndALongGentleExperienceTable) {
  engine::SkeletonLibrary skeletons;
  std::string error;
  ASSERT_TRUE(skeletons.LoadFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/skeletons.json", error)) << error;
  const TrainDataLoad load = LoadTrainData(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/trains.json", &skeletons);
  ASSERT_TRUE(load.IsLoaded()) << Joined(load.errors);

  const TrainData& data = load.catalogue.trainData;
  // A new player starts on train 1 ("CurrentTrain" defaults to 1): it must exist and be free.
  ASSERT_GE(data.Count(), 1);
  // The count check above guarantees that train 1 exists, so Find can be dereferenced here.
  EXPECT_EQ(data.Find(1)->unlockType, UnlockType::Free);
  for (int id = 1; id <= data.Count(); ++id) {
    const TrainInfo& train = *data.Find(id);
    ASSERT_NE(train.dataAsset, nullptr);
    // The controller plays these on every model.
    for (const char* animation : {"Idle_TrangThai1", "Move_TrangThai1", "Move_TrangThai2", "Die"}) {
      EXPECT_NE(train.dataAsset->FindAnimation(animation), nullptr) << train.dataAsset->Name() << " " << animation;
    }
    if (id > 1) {
      EXPECT_GT(train.hp, data.Find(id - 1)->hp) << "later models are sturdier";
      EXPECT_EQ(train.unlockType, UnlockType::ProcessReward) << "later models come from the reward bar";
    }
  }

  const TrainExpData& exp = load.catalogue.trainExpData;
  // At least 80 levels means at least 82 entries, so the reads of exps by index below stay inside
  // the table.
  EXPECT_GE(exp.MaxLevel(), 80);
  // The first level-up comes after a few kills; the steps grow, but gently.
  EXPECT_LE(exp.exps[2], 15);
  // Starting at 3 makes the first "previous" step exps[2] - exps[1], the first threshold measured
  // from zero.
  for (std::size_t i = 3; i < exp.exps.size(); ++i) {
    const int step = exp.exps[i] - exp.exps[i - 1];
    const int previous = exp.exps[i - 1] - exp.exps[i - 2];
    EXPECT_GE(step, previous) << "level " << i - 1;
    // The division is in whole numbers, and the added 1 leaves room for small steps to grow: after
    // a step of 1 the next may be 2, and after 10 it may be 16.
    EXPECT_LE(step, previous * 3 / 2 + 1) << "level " << i - 1;
  }
}

}  // namespace
}  // namespace game
