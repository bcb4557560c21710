// The train HUD in the shipped game's own flow: level set-up and start build
// the strip with waves + checkpoints - 1 markers and the rail with one marker
// per checkpoint; the rail's icon travels with the checkpoint's travel; and
// the background shows the level's map, swapped for the next map's when a
// level of it is set up.
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/Paralax.h"
#include "game/level/ParallaxManager.h"
#include "game/ui/TrainProcessUi.h"
#include "game/ui/TrainWaveProcess.h"
#include "game/ui/UiManager.h"
#include "support/ShippedGame.h"

namespace {

// The store is seeded before BuildLevelScene, so that whatever reads the saves during the build or
// the first step finds the wanted level and a finished tutorial. The driver is built on the scene
// and must stay declared after it, since members are constructed in declaration order.
struct ShippedHudRun {
  explicit ShippedHudRun(int level) {
    store.SetInt(game::SavedKeyName::CurrentLevel, level);
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
    driver.Step();
  }

  // A level whose two checkpoints have 3 and 2 waves gives 5 + 2 - 1 = 6.
  int MarkersOf(const game::Level& level) const {
    int waves = 0;
    for (const game::CheckpointStation& c : level.checkpointStations) waves += static_cast<int>(c.waves.size());
    return waves + static_cast<int>(level.checkpointStations.size()) - 1;
  }

  testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene{9};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
};

TEST(TrainHudFlow, AShippedLevelShowsWavesPlusCheckpointsLessOneMarkersAndTheIconTravels) {
  ShippedHudRun run(3);
  game::LevelManager& level = *run.refs.levelManager;
  level.SetupNewLevel();
  level.StartLevel();
  const game::Level& data = *level.currentData;
  // With a single checkpoint the marker count would equal the plain wave count, and the test could
  // not tell the two apart.
  ASSERT_GE(data.checkpointStations.size(), 2u);
  EXPECT_EQ(static_cast<int>(run.refs.trainWaveProcess->waveUIs.size()), run.MarkersOf(data));
  game::TrainProcessUi& rail = *run.refs.trainProcessUi;
  ASSERT_EQ(rail.allCheckpoints.size(), data.checkpointStations.size() + 1);
  EXPECT_FLOAT_EQ(rail.DisRemainPercent(1), 1.0f);

  ASSERT_TRUE(testsupport::ChooseWhenReelsStop(run.driver, *run.refs.selectAbilityPopup));
  // Stepping stops at the first frame below 0.9, so the check above zero that follows shows the
  // icon still on its way, not jumped to the marker.
  ASSERT_TRUE(run.driver.StepUntil([&] { return rail.DisRemainPercent(1) < 0.9f; }, 30.0))
      << "the icon sets off with the checkpoint's travel";
  EXPECT_GT(rail.DisRemainPercent(1), 0.0f);
}

TEST(TrainHudFlow, TheBackgroundIsTheLevelsMapAndTheNextMapReplacesIt) {
  const game::MapData& maps = testsupport::ShippedGameData().levels.mapData;
  ASSERT_GE(maps.maps.size(), 2u);
  // If the second map started at level 11, this would give 10, and one level further would cross
  // into that map.
  const int lastOfFirst = maps.maps[1].levelStart - 1;
  ShippedHudRun run(lastOfFirst);
  game::LevelManager& level = *run.refs.levelManager;
  game::ParallaxManager& parallax = game::ParallaxManager::Instance();
  level.SetupNewLevel();
  run.driver.Step(3);
  ASSERT_NE(parallax.currentMap, nullptr);
  // Kept for comparing addresses only; the object may be gone once the next map is set up, so it
  // must not be dereferenced then.
  engine::SceneObject* first = parallax.currentMap;
  EXPECT_EQ(parallax.currentMap->Children().size(), maps.maps[0].layers.size());
  // Bg counts maps from 1 while the maps vector counts from 0: maps[0] goes with Bg(1). The
  // currentMapIndex checked at the end also counts from 1.
  EXPECT_EQ(game::UiManager::Instance().bgImg, maps.Bg(1));

  level.currentLevel = lastOfFirst + 1;
  level.SetupNewLevel();
  // The image is already swapped when SetupNewLevel returns, hence the check before any step; the
  // layers get three frames.
  EXPECT_EQ(game::UiManager::Instance().bgImg, maps.Bg(2));
  run.driver.Step(3);
  ASSERT_NE(parallax.currentMap, first);
  std::vector<game::Paralax*> layers;
  // The search covers the whole scene, so layers left over from the first map would raise the
  // count, which the new map's child count would not show.
  run.scene.FindObjectsOfType(layers);
  EXPECT_EQ(layers.size(), maps.maps[1].layers.size()) << "only the new map's layers are left";
  EXPECT_EQ(parallax.currentMapIndex, 2);
}

}  // namespace
