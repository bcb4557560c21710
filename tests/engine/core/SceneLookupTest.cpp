/*
 * Checks which scene counts as current and how components are found by type. Scene::Current
 * follows scenes as they are created and destroyed, in any order used here. The type search goes
 * in creation order, skips inactive objects unless its flag is true, and stops seeing an object as
 * soon as its destruction is requested, without waiting for a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"

namespace {

class Marker : public engine::Component {};
class Other : public engine::Component {};

TEST(SceneLookup, CurrentIsTheNewestLiveScene) {
  auto outer = std::make_unique<engine::Scene>();
  EXPECT_EQ(engine::Scene::Current(), outer.get());
  {
    engine::Scene inner;
    EXPECT_EQ(engine::Scene::Current(), &inner);
  }
  EXPECT_EQ(engine::Scene::Current(), outer.get());
  // Ending scenes out of order never leaves a dangling current scene.
  auto second = std::make_unique<engine::Scene>();
  // Ends the older scene first: second stays current, and once it goes too there is no earlier
  // scene to return to.
  outer.reset();
  EXPECT_EQ(engine::Scene::Current(), second.get());
  second.reset();
  EXPECT_EQ(engine::Scene::Current(), nullptr);
}

TEST(SceneLookup, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  engine::Scene scene;
  auto& hidden = scene.CreateObject("hidden");
  Marker& first = hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  auto& shown = scene.CreateObject("shown");
  Marker& second = shown.AddComponent<Marker>();
  scene.CreateObject("plain").AddComponent<Other>();

  EXPECT_EQ(scene.FindObjectOfType<Marker>(), &second);
  EXPECT_EQ(scene.FindObjectOfType<Marker>(true), &first);

  std::vector<Marker*> all;
  scene.FindObjectsOfType(all, true);
  EXPECT_EQ(all, (std::vector<Marker*>{&first, &second}));

  scene.Destroy(shown);
  EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
}

}  // namespace
