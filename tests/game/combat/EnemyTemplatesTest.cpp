#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "game/flow/SceneData.h"

namespace {

nlohmann::json ShippedSceneJson() {
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// Each template is registered as a prefab under its name, so two templates of
// one name would leave both kinds building the later one: the data must say so.
TEST(EnemyTemplatesData, TwoTemplatesOfOneNameAreRefused) {
  nlohmann::json doc = ShippedSceneJson();
  ASSERT_GE(doc["enemies"].size(), 2u);
  doc["enemies"][1]["name"] = doc["enemies"][0]["name"];
  game::SceneData data;
  std::string error;
  EXPECT_FALSE(data.LoadFromJson(doc.dump(), "scene.json", error));
  EXPECT_NE(error.find("scene.json: enemies[1].name: "), std::string::npos) << error;
  EXPECT_NE(error.find("enemies[0]"), std::string::npos) << error;
  EXPECT_TRUE(data.enemies.empty());  // nothing half-loaded
}

}  // namespace
