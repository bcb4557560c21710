// The scrolling background: a layer's share of the speed, its wrap, standing
// still while scrolling is off or the travel is paused, the gradual start
// and stop, and the map swap: a level of the same map reloads nothing,
// another map's scene replaces the old one a frame after it has loaded.
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/flow/GameManager.h"
#include "game/level/MapData.h"
#include "game/level/MapPrefabs.h"
#include "game/level/Paralax.h"
#include "game/level/ParallaxManager.h"
#include "game/ui/UiManager.h"

namespace {

// Levels 1 to 3 use the first map and level 4 onwards the second. At the rig's speed of 8, "Far"
// moves 4 units a second, "Still" does not move and "Near" takes the full speed. Sprite names
// differ between the maps, so a lookup by name tells which map is shown.
game::MapData TwoMaps() {
  game::MapData maps;
  std::string error;
  const bool ok = maps.LoadFromJson(R"({ "maps": [
      { "index": 1, "levelStart": 1, "layers": [
          { "sprite": "Far", "parallaxEffect": 0.5, "length": 10, "y": 1, "order": -2 },
          { "sprite": "Still", "parallaxEffect": 0, "length": 10, "y": 2, "order": -3 } ] },
      { "index": 2, "levelStart": 4, "layers": [
          { "sprite": "Near", "parallaxEffect": 1, "length": 6, "y": -1, "order": -1 } ] } ],
    "bgs": ["Bg_A", "Bg_B"] })",
                                    "maps.json", error);
  EXPECT_TRUE(ok) << error;
  return maps;
}

// A scene with just the interface and the scrolling manager. The map prefabs must be registered
// before a test asks for a level, because that is where the map objects come from. The step at the
// end runs one frame before any test acts.
struct BackgroundRig {
  BackgroundRig() {
    ui = &scene.CreateObject("UiManager").AddComponent<game::UiManager>();
    parallax = &scene.CreateObject("ParallaxManager").AddComponent<game::ParallaxManager>();
    parallax->mapData = &maps;
    parallax->speedMove = 8.0f;
    game::RegisterMapPrefabs(scene, maps);
    driver.Step();
  }
  // The pause flag is static and outlives the rig. Clearing it here keeps a test that ends early,
  // on a failed assertion, from leaving the next one paused.
  ~BackgroundRig() { game::GameManager::SetIsPauseGame(false); }

  // The map object's layer with this sprite.
  game::Paralax* Layer(const char* sprite) const {
    // No map is shown until the first load has been swapped in, so callers get null until then.
    if (parallax->currentMap == nullptr) return nullptr;
    for (engine::SceneObject* child : parallax->currentMap->Children()) {
      if (child->Name() == sprite) return child->GetComponent<game::Paralax>();
    }
    return nullptr;
  }
  // Needs the layer to exist: call it only after enough frames for the map to be in place.
  float X(const char* sprite) const { return Layer(sprite)->GetTransform().LocalPosition().x; }

  // Declared before the scene and so destroyed after it, because the manager in the scene keeps a
  // pointer to this table.
  game::MapData maps = TwoMaps();
  engine::Scene scene{11};
  engine::HeadlessDriver driver{scene, 0.02f};
  game::UiManager* ui = nullptr;
  game::ParallaxManager* parallax = nullptr;
};

TEST(Paralax, ALayerMovesAtItsShareOfTheSpeedAndStandsWhenItIsZero) {
  BackgroundRig rig;
  rig.parallax->CheckToLoadNewBg(1);
  // One frame for the asset to answer and one for the swap, with one to spare.
  rig.driver.Step(3);
  ASSERT_NE(rig.Layer("Far"), nullptr);
  EXPECT_FLOAT_EQ(rig.Layer("Far")->length, 10.0f) << "measured from the layer's sprite";
  rig.parallax->StartMove();
  // 50 frames of 0.02 s at 8 * 0.5 = 4 units a second move the layer 4 units to the left.
  rig.driver.Step(50);  // one second
  EXPECT_NEAR(rig.X("Far"), -4.0f, 1e-3f) << "half of 8 units a second";
  EXPECT_FLOAT_EQ(rig.X("Still"), 0.0f);
  // At speed 0 (scrolling still on) it stands.
  rig.parallax->currentSpeedMove = 0.0f;
  rig.driver.StepSeconds(0.5);
  EXPECT_NEAR(rig.X("Far"), -4.0f, 1e-3f);
}

TEST(Paralax, StandsWhileScrollingIsOffOrTheTravelIsPausedAndWrapsAtItsLength) {
  BackgroundRig rig;
  rig.parallax->CheckToLoadNewBg(1);
  rig.driver.Step(3);
  rig.parallax->StartMove();
  // Scrolling is on here, so only the pause can be holding the layer. Further down the pause is
  // lifted and scrolling is off, which tests the other condition by itself.
  game::GameManager::SetIsPauseGame(true);
  rig.driver.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(rig.X("Far"), 0.0f);
  game::GameManager::SetIsPauseGame(false);
  rig.parallax->StopMove();
  rig.driver.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(rig.X("Far"), 0.0f);
  // 2.6 s at 4 units a second is 10.4 units: past one length, so one jump back by 10.
  rig.parallax->StartMove();
  // 130 frames of 0.02 s bring the layer to -10.4, and the wrap adds its length of 10, leaving
  // -0.4. The jump keeps the overshoot; a reset to 0 would show as a visible hitch.
  rig.driver.Step(130);
  EXPECT_NEAR(rig.X("Far"), -0.4f, 1e-3f);
  EXPECT_GT(rig.X("Far"), -10.0f);
}

TEST(ParallaxManager, AGradualStopSlowsTheLayersAndAGradualStartReachesItsShare) {
  BackgroundRig rig;
  rig.parallax->StartMove();
  // The speed falls from 8 to 0 over two seconds. Scrolling may only go off at the end, since the
  // layers stand still as soon as it is off and the slowing would never be seen.
  rig.parallax->StopMove(2.0f);
  rig.driver.StepSeconds(1.0);
  EXPECT_TRUE(rig.parallax->isCanParallax) << "scrolling stays on while the speed falls";
  EXPECT_GT(rig.parallax->currentSpeedMove, 0.0f);
  EXPECT_LT(rig.parallax->currentSpeedMove, 8.0f);
  // 2.1 seconds in all, a little past the end, so the result does not hang on the exact frame of
  // the last step.
  rig.driver.StepSeconds(1.1);
  EXPECT_FALSE(rig.parallax->isCanParallax);
  EXPECT_FLOAT_EQ(rig.parallax->currentSpeedMove, 0.0f);

  // The argument is a percentage of speedMove: 50 of 8 gives 4. The two waits below add up to 0.55
  // s, just past the half second.
  rig.parallax->StartMove(50);  // to half speed over half a second
  EXPECT_TRUE(rig.parallax->isCanParallax);
  rig.driver.StepSeconds(0.25);
  EXPECT_GT(rig.parallax->currentSpeedMove, 0.0f);
  EXPECT_LT(rig.parallax->currentSpeedMove, 4.0f);
  rig.driver.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(rig.parallax->currentSpeedMove, 4.0f);
  EXPECT_TRUE(rig.parallax->isCanParallax);
}

TEST(ParallaxManager, ALevelOfTheSameMapReloadsNothing) {
  BackgroundRig rig;
  rig.parallax->CheckToLoadNewBg(1);
  rig.driver.Step(3);
  engine::SceneObject* shown = rig.parallax->currentMap;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(rig.ui->bgImg, "Bg_A");
  rig.parallax->StartMove();
  rig.driver.StepSeconds(0.5);
  const float x = rig.X("Far");
  // All three levels fall in map 1, whose range ends before level 4. An empty queue right after
  // each call shows that no load was even requested.
  for (const int level : {2, 3, 1}) {
    rig.parallax->CheckToLoadNewBg(level);
    EXPECT_EQ(rig.scene.Assets().PendingCount(), 0u) << level;
  }
  // Without a duration the stop takes effect at once, so the frames that follow cannot move the
  // layer away from the recorded x.
  rig.parallax->StopMove();
  rig.driver.Step(3);
  EXPECT_EQ(rig.parallax->currentMap, shown);
  EXPECT_EQ(rig.parallax->Object().Children().size(), 1u);
  EXPECT_FLOAT_EQ(rig.X("Far"), x) << "the layers keep their places";
}

TEST(ParallaxManager, AnotherMapSwapsTheMapObjectOneFrameAfterItLoads) {
  BackgroundRig rig;
  rig.parallax->CheckToLoadNewBg(1);
  rig.driver.Step(3);
  engine::SceneObject* first = rig.parallax->currentMap;
  ASSERT_NE(first, nullptr);

  // Level 4 is the first of map 2. The map number and the backdrop change inside this call, while
  // the map object follows later, so for two frames they belong to different maps.
  rig.parallax->CheckToLoadNewBg(4);
  EXPECT_EQ(rig.parallax->currentMapIndex, 2);
  EXPECT_EQ(rig.ui->bgImg, "Bg_B") << "the backdrop changes at once";
  EXPECT_EQ(rig.scene.Assets().PendingCount(), 1u);
  rig.driver.Step();  // the asset answers
  EXPECT_EQ(rig.scene.Assets().PendingCount(), 0u);
  EXPECT_EQ(rig.parallax->currentMap, first) << "the old map stays for the frame the new one loads in";
  rig.driver.Step();  // one frame more: the swap
  ASSERT_NE(rig.parallax->currentMap, first);
  ASSERT_NE(rig.Layer("Near"), nullptr);
  // Layer searches only the current map, so this does not prove that the old object has left the
  // scene. The child count after one more frame does.
  EXPECT_EQ(rig.Layer("Far"), nullptr);
  rig.driver.Step();
  EXPECT_EQ(rig.parallax->Object().Children().size(), 1u) << "the old map object is gone";
}

TEST(ParallaxManager, AMapPlacedInAdvanceGoesAFrameAfterTheFirstLevelAsks) {
  BackgroundRig rig;
  // The id is kept instead of a pointer, because the object will be destroyed and a pointer to it
  // could no longer be used for the comparison at the end.
  const int placed = rig.scene.CreateObject("EditorMap", &rig.parallax->Object()).GetInstanceID();
  rig.driver.Step();
  rig.parallax->CheckToLoadNewBg(1);
  // Enough frames for the load, the swap and the removal of the placed object, which was never the
  // manager's current map but must go all the same.
  rig.driver.Step(4);
  ASSERT_NE(rig.parallax->currentMap, nullptr);
  const auto& children = rig.parallax->Object().Children();
  EXPECT_EQ(children.size(), 1u);
  EXPECT_EQ(children.front(), rig.parallax->currentMap);
  EXPECT_NE(children.front()->GetInstanceID(), placed);
}

}  // namespace
