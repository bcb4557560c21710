// What a frame of the world would draw, read from the draw list of a real
// level scene played by the simulator's bot, and the mapping from the
// camera's world to the window's pixels. No display needed: the list is
// built without a renderer, and painting goes through Shapes without one.
#include "app/desktop/WorldRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SimBot.h"
#include "app/desktop/Shapes.h"
#include "app/desktop/TextRenderer.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Camera2D.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/BaseGun.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/EventID.h"
#include "game/core/GameEventBus.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/ParallaxManager.h"
#include "game/train/TrainController.h"
#include "game/ui/SelectAbilityPopup.h"
#include "support/AllocationCounter.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

constexpr SDL_Rect kViewport{0, 0, 1280, 720};

TEST(WorldView, TheCameraBoxFillsTheViewportAndPointsMapBothWays) {
  struct Case {
    float cx, cy, size;
    SDL_Rect viewport;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 5.175f, {0, 0, 1920, 1080}},
      {3.0f, -2.0f, 5.0f, {100, 50, 800, 450}},
      {-1.5f, 0.5f, 2.0f, {0, 0, 640, 640}},
  };
  for (const Case& c : cases) {
    const WorldView view = WorldView::Fit(c.cx, c.cy, c.size, c.viewport);
    // The camera's point lands on the viewport's centre; its size spans the height.
    const SDL_FPoint centre = view.ToScreen(c.cx, c.cy);
    EXPECT_FLOAT_EQ(centre.x, c.viewport.x + c.viewport.w * 0.5f);
    EXPECT_FLOAT_EQ(centre.y, c.viewport.y + c.viewport.h * 0.5f);
    const SDL_FPoint top = view.ToScreen(c.cx, c.cy + c.size);
    const SDL_FPoint bottom = view.ToScreen(c.cx, c.cy - c.size);
    EXPECT_NEAR(top.y, static_cast<float>(c.viewport.y), 1e-3f);
    EXPECT_NEAR(bottom.y, static_cast<float>(c.viewport.y + c.viewport.h), 1e-3f);
    // World right is screen right, world up is screen up.
    EXPECT_GT(view.ToScreen(c.cx + 1.0f, c.cy).x, centre.x);
    EXPECT_LT(view.ToScreen(c.cx, c.cy + 1.0f).y, centre.y);
    const SDL_FPoint back = view.ToWorld(view.ToScreen(c.cx + 1.25f, c.cy - 0.75f).x,
                                         view.ToScreen(c.cx + 1.25f, c.cy - 0.75f).y);
    EXPECT_NEAR(back.x, c.cx + 1.25f, 1e-4f);
    EXPECT_NEAR(back.y, c.cy - 0.75f, 1e-4f);
  }
  // At 16:9 the shipped camera shows x from -9.2 to 9.2.
  const WorldView shipped = WorldView::Fit(0.0f, 0.0f, 5.175f, {0, 0, 1920, 1080});
  EXPECT_NEAR(shipped.Left(), -9.2f, 1e-3f);
  EXPECT_NEAR(shipped.Right(), 9.2f, 1e-3f);
}

TEST(WorldView, AShakingCameraMovesWhatIsSeen) {
  engine::Scene scene(1);
  engine::Camera2D& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera2D>();
  const WorldView still = WorldView::FromCamera(camera, kViewport);
  camera.SetShakeOffset({0.5f, 0.0f, 0.0f});
  const WorldView shaken = WorldView::FromCamera(camera, kViewport);
  EXPECT_LT(shaken.ToScreen(0.0f, 0.0f).x, still.ToScreen(0.0f, 0.0f).x);
}

// A level of the shipped game, played by the smart bot (it aims and fires),
// whose frames a WorldRenderer collects after every step.
struct WorldRig {
  explicit WorldRig(testsupport::OneTurnLevelShape shape = {.waves = 2, .groups = {{1, 3}, {3, 2}, {5, 1}},
                                                           .travelSeconds = 40})
      : table(testsupport::OneTurnLevel(shape)), bot(SimBotKind::Smart) {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    const game::GameData& data = testsupport::ShippedGameData();
    refs = game::BuildLevelScene(scene, store, table, nullptr, &data.scene, nullptr, &data.skeletons,
                                 game::LevelSceneCatalogues{&data.guns.gunData, &data.trains, &data.remoteConfig, &data.abilities});
    std::string error;
    EXPECT_TRUE(world.LoadLooks(RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
    bot.BeginGame(refs);
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
  }
  void Frame() {
    bot.BeforeFrame();
    driver.Step();
    world.Collect(scene, kViewport, driver.Seconds());
  }
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += driver.FrameDelta()) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  int Count(WorldItemKind kind) const {
    const auto& items = world.Items();
    return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const WorldDrawItem& i) { return i.kind == kind; }));
  }
  const WorldDrawItem* First(WorldItemKind kind) const {
    for (const WorldDrawItem& i : world.Items()) {
      if (i.kind == kind) return &i;
    }
    return nullptr;
  }

  game::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene{21};
  engine::HeadlessDriver driver{scene};
  game::LevelData table;
  game::LevelScene refs;
  SimBot bot;
  WorldRenderer world;
};

TEST(WorldRenderer, AFightDrawsTheTrainItsAimedGunEnemiesByKindBulletsAndSeedsBackToFront) {
  WorldRig rig;
  rig.Frame();
  // Before the fight: scenery, station gates, the train and its gun.
  EXPECT_EQ(rig.world.Items().front().kind, WorldItemKind::Sky);
  EXPECT_EQ(rig.Count(WorldItemKind::Train), 1);
  EXPECT_EQ(rig.Count(WorldItemKind::Gun), 1);
  EXPECT_EQ(rig.Count(WorldItemKind::Gate), 2);
  EXPECT_EQ(rig.Count(WorldItemKind::Enemy), 0);
  ASSERT_NE(rig.First(WorldItemKind::Train)->look, nullptr);
  EXPECT_EQ(rig.First(WorldItemKind::Train)->look->shape, LookShape::Train);

  // Each kind of enemy on the field appears, drawn by its own look.
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.refs.enemyPooling->enemies.size() >= 6; }, 40.0));
  EXPECT_EQ(rig.Count(WorldItemKind::Enemy), static_cast<int>(rig.refs.enemyPooling->enemies.size()));
  bool seen[3] = {false, false, false};
  for (const WorldDrawItem& item : rig.world.Items()) {
    if (item.kind != WorldItemKind::Enemy) continue;
    ASSERT_NE(item.look, nullptr);
    seen[0] |= item.look->shape == LookShape::Spider;
    seen[1] |= item.look->shape == LookShape::Bat;
    seen[2] |= item.look->shape == LookShape::Bony;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

  // The gun fires: bullets fly, drawn along their flight; the gun turns to its real aim.
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.Count(WorldItemKind::Bullet) > 0; }, 20.0));
  const WorldDrawItem* gun = rig.First(WorldItemKind::Gun);
  ASSERT_NE(gun, nullptr);
  EXPECT_FLOAT_EQ(gun->angle, rig.refs.train->Gun()->Pivot()->EulerAngles().z);
  // A bullet released during this frame's animation events starts moving on
  // its first frame, so only the ones already in flight must have a speed.
  ASSERT_TRUE(rig.PlayUntil(
      [&] {
        return std::any_of(rig.world.Items().begin(), rig.world.Items().end(), [](const WorldDrawItem& item) {
          return item.kind == WorldItemKind::Bullet && item.speed > 0.0f;
        });
      },
      5.0));
  for (const WorldDrawItem& item : rig.world.Items()) {
    if (item.kind == WorldItemKind::Bullet) {
      ASSERT_NE(item.look, nullptr);
    }
  }

  // Kills leave seeds and effects.
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.Count(WorldItemKind::Seed) > 0; }, 60.0));
  EXPECT_EQ(rig.First(WorldItemKind::Seed)->look->shape, LookShape::Gem);

  // Back to front: bands never go back, and inside the enemies' band lower ones come later.
  const auto& items = rig.world.Items();
  for (std::size_t i = 1; i < items.size(); ++i) {
    EXPECT_LE(static_cast<int>(items[i - 1].band), static_cast<int>(items[i].band)) << i;
    if (items[i - 1].kind == WorldItemKind::Enemy && items[i].kind == WorldItemKind::Enemy) {
      EXPECT_GE(items[i - 1].y + 0.1f, items[i].y);
    }
  }
}

TEST(WorldRenderer, TheGroundScrollsWithTheTravelAndStandsWithEitherPause) {
  WorldRig rig;
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.scene.FindObjectOfType<game::ParallaxManager>()->currentSpeedMove > 0.0f; },
                            30.0));
  const float speed = rig.scene.FindObjectOfType<game::ParallaxManager>()->currentSpeedMove;
  float before = rig.world.GroundScroll();
  rig.Frame();
  EXPECT_NEAR(rig.world.GroundScroll() - before, speed * rig.driver.FrameDelta(), 1e-3f);
  EXPECT_TRUE(rig.First(WorldItemKind::Train)->isMoving || rig.First(WorldItemKind::Train)->speed > 0.0f);

  // The travel pause freezes the ground; so does a frozen clock.
  game::GameManager::SetIsPauseGame(true);
  before = rig.world.GroundScroll();
  rig.Frame();
  EXPECT_FLOAT_EQ(rig.world.GroundScroll(), before);
  game::GameManager::SetIsPauseGame(false);
  rig.scene.GetTime().SetTimeScale(0.0f);
  rig.Frame();
  EXPECT_FLOAT_EQ(rig.world.GroundScroll(), before);
}

TEST(WorldRenderer, AHitFlashesTheEnemyForAMomentAndOnlyThatOne) {
  WorldRig rig({.groups = {{1, 2}}, .travelSeconds = 40});
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.refs.enemyPooling->enemies.size() >= 2; }, 30.0));
  game::BaseEnemy* hit = rig.refs.enemyPooling->enemies[0];
  rig.bot = SimBot(SimBotKind::Idle);  // nobody else shoots
  rig.refs.train->Gun()->isAutoControlGun = false;
  auto flashOf = [&](const game::BaseEnemy* enemy) {
    for (const WorldDrawItem& item : rig.world.Items()) {
      if (item.object == &enemy->Object()) return item.flash;
    }
    return -1.0f;
  };
  // The gun stops and the bullets already flying leave the field (or land and
  // fade), so only this test's hit lands.
  game::GameEventBus::Instance().PostEvent(nullptr, game::EventID::StopShoot);
  rig.PlayUntil([] { return false; }, 2.0 + WorldRenderer::kFlashSeconds);
  ASSERT_EQ(flashOf(hit), 0.0f) << "the enemy still flashes from an earlier hit";
  hit->TakeDamage(1, false);
  rig.world.Collect(rig.scene, kViewport, rig.driver.Seconds());
  EXPECT_GT(flashOf(hit), 0.5f);
  rig.driver.StepSeconds(WorldRenderer::kFlashSeconds + 0.05);
  rig.world.Collect(rig.scene, kViewport, rig.driver.Seconds());
  EXPECT_FLOAT_EQ(flashOf(hit), 0.0f);
}

TEST(WorldRenderer, ANewSceneBuiltWhereTheLastOneWasStartsFresh) {
  // The front end builds each level's scene in the same place on the stack:
  // the renderer must not take the new level for the old one, nor read
  // anything of the old one (a sanitizer build sees a freed train).
  WorldRenderer world;
  std::string error;
  ASSERT_TRUE(world.LoadLooks(RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
  std::optional<WorldRig> rig;
  rig.emplace();
  const engine::Scene* firstScene = &rig->scene;
  ASSERT_TRUE(rig->PlayUntil(
      [&] {
        world.Collect(rig->scene, kViewport, rig->driver.Seconds());
        return world.GroundScroll() > 1.0f;
      },
      40.0));
  rig.reset();
  rig.emplace();
  ASSERT_EQ(&rig->scene, firstScene) << "the case needs the new scene at the old address";
  world.Collect(rig->scene, kViewport, 0.0);
  EXPECT_FLOAT_EQ(world.GroundScroll(), 0.0f) << "the new level's ground starts where the last one stopped";
  for (const WorldDrawItem& item : world.Items()) {
    EXPECT_FLOAT_EQ(item.flash, 0.0f) << WorldItemKindName(item.kind) << " flashes before anything was hit";
  }
}

TEST(WorldRenderer, SteadyFramesAllocateNothing) {
  WorldRig rig;
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.Count(WorldItemKind::Bullet) > 0; }, 40.0));
  // Paints through Shapes without a renderer: the same geometry, no display.
  Shapes shapes;
  TextRenderer text;
  std::string error;
  WorldRenderer painter;
  ASSERT_TRUE(painter.Open(nullptr, shapes, text, RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
  for (int i = 0; i < 120; ++i) {
    rig.driver.Step();
    painter.Draw(rig.scene, kViewport, rig.driver.Seconds());
  }
  const double t = rig.driver.Seconds();
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 3; ++i) painter.Draw(rig.scene, kViewport, t + i * 0.016);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(shapes.Triangles(), 0);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The shipped map of a level is drawn: its sky from the interface's backdrop
// and one item per layer of the map's scene, between the sky and the ground.
TEST(WorldRenderer, TheLevelsMapIsDrawnAsItsSkyAndItsLayers) {
  game::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  store.SetInt(game::SavedKeyName::CurrentLevel, 5);
  engine::Scene scene{4};
  engine::HeadlessDriver driver{scene};
  const game::GameData& data = testsupport::ShippedGameData();
  game::LevelScene refs = game::BuildLevelScene(scene, store, data);
  WorldRenderer world;
  std::string error;
  ASSERT_TRUE(world.LoadLooks(RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
  refs.levelManager->SetupNewLevel();
  driver.Step(3);
  world.Collect(scene, kViewport, driver.Seconds());
  const game::MapInfo map = data.levels.mapData.CurrentMap(5);
  const auto& items = world.Items();
  ASSERT_FALSE(items.empty());
  ASSERT_EQ(items.front().kind, WorldItemKind::Sky);
  ASSERT_NE(items.front().look, nullptr);
  EXPECT_EQ(items.front().look->name, data.levels.mapData.Bg(map.index));
  std::vector<const WorldDrawItem*> layers;
  for (const WorldDrawItem& item : items) {
    if (item.kind == WorldItemKind::Layer) layers.push_back(&item);
    if (item.kind == WorldItemKind::Ground) break;  // every layer comes before the ground
  }
  ASSERT_EQ(layers.size(), map.layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(layers[i]->look->name, map.layers[i].sprite) << "back to front by their orders";
    EXPECT_FLOAT_EQ(layers[i]->width, map.layers[i].length);
    EXPECT_FLOAT_EQ(layers[i]->y, map.layers[i].y);
  }
}

}  // namespace
}  // namespace app
