// The "tutorial" section of scene.json: the shipped section reads, each
// mistake is named by file, path and field with nothing half-loaded, the
// names it plays are checked against the skeletons, and check-data refuses
// a hand press the skeleton does not have with exit status 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "game/level/TutorialSceneValues.h"
#include "game/util/JsonFields.h"
#include "support/CommandLineRun.h"
#include "support/JsonEdit.h"
#include "support/SceneSection.h"
#include "support/ScratchDir.h"
#include "support/ShippedGame.h"

namespace {

// Tests the tutorial section at three depths: reading it from JSON, comparing its names with the
// skeletons, and running check-data on a whole data folder. ReadFrom returns the values together
// with the error list instead of asserting, so a test can also look at what a refused read left
// behind. A wrong animation name is still good text to the reader, so it comes to light only in
// the skeleton check, which the command must therefore run as well.
struct Read {
  game::TutorialSceneValues values;
  std::vector<std::string> errors;
};

// Expects a document with the section under its "tutorial" key. The field reader and the section
// reader add to the same list, so an empty errors list is what tells a good read from a refused
// one.
Read ReadFrom(const nlohmann::json& doc) {
  Read read;
  read.values.moveDuration = 9.0f;  // a marker: a refused section leaves it as it was
  game::JsonFields root(doc, "scene.json", "", read.errors);
  game::ReadTutorialSceneValues(root, read.errors, read.values);
  return read;
}

TEST(TutorialSceneValues, TheShippedSectionReadsAndItsNamesAreTheSkeletons) {
  const Read read = ReadFrom(testsupport::ShippedSceneSection("tutorial"));
  ASSERT_TRUE(read.errors.empty()) << testsupport::Joined(read.errors);
  EXPECT_FLOAT_EQ(read.values.frameSize.x, 450.0f);
  EXPECT_FLOAT_EQ(read.values.frameGrowDuration, 0.5f);
  EXPECT_FLOAT_EQ(read.values.bgExtraHeight, 300.0f);
  EXPECT_FLOAT_EQ(read.values.demonstrationDelay, 0.2f);
  std::vector<std::string> problems;
  game::CheckTutorialSceneSkeletons(read.values, testsupport::ShippedSkeletons(), problems);
  EXPECT_TRUE(problems.empty()) << testsupport::Joined(problems);

  game::TutorialSceneValues wrong = read.values;
  wrong.touchAnim = "Tap";
  wrong.handAnimator = "NoSuchSkeleton";
  // The list is not cleared, but the check above expects it empty, so both messages come from this
  // call. touchAnim is still reported against "TutorialHand" although handAnimator now names
  // another skeleton: one wrong name does not hide the other.
  game::CheckTutorialSceneSkeletons(wrong, testsupport::ShippedSkeletons(), problems);
  const std::string all = testsupport::Joined(problems);
  EXPECT_NE(all.find("scene.json: tutorial.touchAnim: skeleton \"TutorialHand\" has no animation \"Tap\""),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("scene.json: tutorial.handAnimator: no skeleton \"NoSuchSkeleton\""), std::string::npos) << all;
}

TEST(TutorialSceneValues, MistakesAreNamedAndNothingIsHalfLoaded) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  // Each row spoils one thing in the shipped section, such as a zero size, a negative duration,
  // text in place of a number or an alpha above 1. The bot value is a well-formed point and is
  // wrong only because of where top lies.
  const Case cases[] = {
      {"/tutorial", nullptr, "scene.json: tutorial"},
      {"/tutorial/frameSize", nlohmann::json::array({0, 450}), "tutorial.frameSize"},
      {"/tutorial/frameGrowDuration", -1, "tutorial.frameGrowDuration"},
      {"/tutorial/demonstrationDelay", "soon", "tutorial.demonstrationDelay"},
      {"/tutorial/moveDuration", 0, "tutorial.moveDuration"},
      {"/tutorial/bot", nlohmann::json::array({-150, 130}), "tutorial.bot: must lie away from top"},
      {"/tutorial/handPivot", nlohmann::json::array({0.5, 2}), "tutorial.handPivot"},
      {"/tutorial/bgAlpha", 1.5, "tutorial.bgAlpha"},
      {"/tutorial/touchAnim", "", "tutorial.touchAnim: must not be empty"},
      {"/tutorial/spotlight", 1, "spotlight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    // A fresh copy for each row, so that one edit cannot cause the error expected of the next.
    nlohmann::json doc = testsupport::ShippedSceneSection("tutorial");
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    const Read read = ReadFrom(doc);
    ASSERT_FALSE(read.errors.empty());
    // Only a part of the text is searched for, so a row pins the field and, where given, the
    // reason, but not the whole wording.
    EXPECT_NE(testsupport::Joined(read.errors).find(c.message), std::string::npos) << testsupport::Joined(read.errors);
    // In most rows moveDuration itself is valid, so finding the 9 from ReadFrom shows that good
    // fields are held back along with the bad one.
    EXPECT_FLOAT_EQ(read.values.moveDuration, 9.0f) << "a refused section must leave the old values";
  }
}

// Goes through the command line to show that the skeleton check is wired into check-data and that
// its finding reaches both the exit status and the error output. The edit is made in a scratch
// copy, so the source tables stay as they are.
TEST(TutorialSceneValues, CheckDataRefusesAPressTheHandCannotPlay) {
  testsupport::ScratchDir dir("railguard-tutorialdata");
  const std::filesystem::path data = dir.CopyTables(RAILGUARD_SOURCE_DATA_DIR, "data");
  nlohmann::json scene = testsupport::ShippedSceneJson();
  scene["tutorial"]["touchAnim"] = "Tap";
  dir.Write("data/scene.json", scene.dump(2));
  const testsupport::CommandLineResult r = testsupport::RunCli({"check-data", "--data", data.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("scene.json: tutorial.touchAnim"), std::string::npos) << r.err;
}

}  // namespace
