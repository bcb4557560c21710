/*
 * Checks that a SceneStatic value reads as 0 in a new scene, both after an ordinary Set and after
 * one made while the old scene is being torn down.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/SceneStatic.h"

namespace {

game::SceneStatic<int> g_value;

class SetsOnDestroy : public engine::Component {
 protected:
  // A non-zero value, so that a leak into the next scene would show.
  void OnDestroy() override { g_value.Set(42); }
};

TEST(SceneStatic, AValueBelongsToItsSceneAndEndsWithIt) {
  {
    engine::Scene scene;
    g_value.Set(7);
    EXPECT_EQ(g_value.Get(), 7);
  }
  engine::Scene next;
  EXPECT_EQ(g_value.Get(), 0);
}

TEST(SceneStatic, ASetDuringTeardownDoesNotOutliveTheScene) {
  for (int round = 0; round < 2; ++round) {
    {
      auto scene = std::make_unique<engine::Scene>();
      scene->CreateObject("o").AddComponent<SetsOnDestroy>();
    }
    // A new scene (often at the very same address) starts empty.
    auto fresh = std::make_unique<engine::Scene>();
    EXPECT_EQ(g_value.Get(), 0) << round;
  }
}

}  // namespace
