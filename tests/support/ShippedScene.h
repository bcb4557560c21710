// The shipped scene values (data/scene.json: spawn points, enemy templates,
// train values), loaded once per test run for the tests that build a level
// scene the way the game does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/core/SceneData.h"

namespace testsupport {

inline const game::SceneData& ShippedScene() {
  static const game::SceneData scene = [] {
    game::SceneData data;
    std::string error;
    EXPECT_TRUE(data.LoadFromFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", error)) << error;
    return data;
  }();
  return scene;
}

}  // namespace testsupport
