/*
 * Checks the scene loader from both sides: a good document fills the fields, and a document with
 * one fault is refused with a message that names it. One JSON text serves both tests. The fault
 * cases are made from it by swapping a short piece of text, so each differs from a loadable scene
 * in one place.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/SceneData.h"

namespace {

// The fault cases search this text literally, so its spacing counts. The x values of the four
// points run 20, 3, -6, -20, the order that the case with startPoint -30 breaks.
const std::string kGood = R"({
  "levelManager": {"delayWarning": 1.5},
  "station": {"checkpointGateX": 4, "stationGateX": 6, "delayUpgradeTime": 3.5},
  "stationPoint": {"position": [-6, 0], "startPoint": [20, 0], "beforeBarierPoint": [3, 0, 0], "endPoint": [-20, 0, 0]},
  "parallax": {"speedMove": 7, "_note": "notes are allowed"}
})";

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
  EXPECT_FLOAT_EQ(data.stationPoint.startPoint.z, 0.0f);
}

struct Broken {
  const char* from;
  const char* to;
  const char* mentions;
};

TEST(SceneData, ProblemsNameTheFieldAndLeaveTheOldValues) {
  const Broken cases[] = {
      {"\"delayWarning\": 1.5", "\"delayWarning\": \"long\"", "levelManager.delayWarning: must be a number"},
      {"\"delayWarning\": 1.5", "\"delayWarnin\": 1.5", "levelManager.delayWarning: missing"},
      {"\"speedMove\": 7", "\"speedMove\": 7, \"speed\": 3", "parallax.speed: is not a field"},
      {"\"startPoint\": [20, 0]", "\"startPoint\": [20]", "stationPoint.startPoint: must be [x, y]"},
      {"\"startPoint\": [20, 0]", "\"startPoint\": [-30, 0]", "must lie right to left"},
      {"\"stationGateX\": 6", "\"stationGateX\": -6", "station.stationGateX: must lie between"},
      {"\"parallax\"", "\"parallax_\"", "parallax: missing"},
      {"\"levelManager\": {", "\"levelManager\": {,", "scene.json: line 2"},
  };
  for (const Broken& c : cases) {
    std::string text = kGood;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    game::SceneData data;
    // The text says 1.5, so a load that stored values before it met the fault would no longer
    // leave 9 here.
    data.levelManager.delayWarning = 9.0f;
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(text, "scene.json", error)) << c.to;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_FLOAT_EQ(data.levelManager.delayWarning, 9.0f);
  }
}

}  // namespace
