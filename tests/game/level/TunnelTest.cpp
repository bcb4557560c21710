// The tunnel: on the last checkpoint it always ends before the station; a
// station too near for the shortest tunnel shows none (rather than a tunnel
// of negative or too small length); it scrolls off and hides; and the stop
// before a gate waits for the nearer gate to be far enough away.
#include "game/level/Tunnel.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/core/Common.h"
#include "game/level/ParallaxManager.h"
#include "game/train/TrainController.h"
#include "support/CrewRun.h"

namespace game {
namespace {

using testsupport::CrewRun;

Tunnel& MakeTunnel(CrewRun& run) {
  engine::SceneObject* object = run.scene.Instantiate(*run.scene.Prefabs().Find("Tunnel"));
  Tunnel& tunnel = *object->GetComponent<Tunnel>();
  tunnel.Object().SetActive(false);
  run.Level().tunnel = &tunnel;
  return tunnel;
}

TEST(Tunnel, OnTheLastCheckpointItAlwaysEndsBeforeTheStation) {
  engine::MemoryStore store;
  CrewRun run(store, 1);
  Tunnel& tunnel = MakeTunnel(run);
  const float remaining = 60.0f;
  bool ranPast = false;
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(tunnel.SetInitData(remaining, true, 0.0f));
    EXPECT_GE(tunnel.tunelLength, tunnel.minLength);
    EXPECT_LE(tunnel.tunelLength, remaining - tunnel.beforeAfterCheckpointDis);
    ASSERT_TRUE(tunnel.SetInitData(remaining, false, 100.0f));
    ranPast = ranPast || tunnel.tunelLength > remaining;
  }
  // Elsewhere it may run on past the station.
  EXPECT_TRUE(ranPast);
  // It begins just beyond the right edge, its gates at its two ends.
  EXPECT_FLOAT_EQ(tunnel.entranceGate->Position().x, tunnel.offsetBorderX + Common::RightBorderX());
  EXPECT_FLOAT_EQ(tunnel.exitGate->Position().x - tunnel.entranceGate->Position().x, tunnel.tunelLength);
}

TEST(Tunnel, AStationTooNearForTheShortestTunnelShowsNone) {
  engine::MemoryStore store;
  CrewRun run(store, 1);
  Tunnel& tunnel = MakeTunnel(run);
  // R - clearance is below minLength, or negative.
  for (const float remaining : {tunnel.beforeAfterCheckpointDis + tunnel.minLength - 0.1f, 3.0f, 0.0f}) {
    for (int i = 0; i < 20; ++i) {
      EXPECT_FALSE(tunnel.SetInitData(remaining, true, 0.0f)) << remaining;
      EXPECT_FALSE(tunnel.IsShowing());
    }
  }
  EXPECT_TRUE(run.Level().EnoughDistanceToShowCPWithTunnel());
}

TEST(Tunnel, ScrollsWithTheBackgroundAndHidesPastTheLeftEdge) {
  engine::MemoryStore store;
  CrewRun run(store, 1);
  Tunnel& tunnel = MakeTunnel(run);
  ASSERT_TRUE(tunnel.SetInitData(40.0f, true, 0.0f));
  const float x = tunnel.GetTransform().Position().x;
  run.driver.StepSeconds(0.5);  // the start-of-level choice is open: nothing scrolls
  EXPECT_FLOAT_EQ(tunnel.GetTransform().Position().x, x);
  ASSERT_TRUE(run.PlayUntil([&] { return ParallaxManager::Instance().isCanParallax; }, 30.0));
  run.driver.StepSeconds(0.5);
  EXPECT_LT(tunnel.GetTransform().Position().x, x);
  ASSERT_TRUE(run.PlayUntil([&] { return !tunnel.IsShowing(); }, 60.0));
  EXPECT_LE(tunnel.GetTransform().Position().x, tunnel.HideX() + 0.5f);
}

TEST(Tunnel, TheStopWaitsUntilTheNearerGateIsFarEnough) {
  engine::MemoryStore store;
  CrewRun run(store, 1);
  Tunnel& tunnel = MakeTunnel(run);
  ASSERT_TRUE(tunnel.SetInitData(60.0f, true, 0.0f));
  const float trainX = run.refs.train->GetTransform().Position().x;
  struct Case {
    float gateFromTrain;  // the nearer gate's x minus the train's
    bool mayStop;
  };
  // The tunnel is longer than these distances, so the gate placed is the nearer one.
  const Case cases[] = {{29.0f, false}, {30.0f, true}, {45.0f, true}, {0.0f, false},
                        {-9.0f, false}, {-10.0f, true}, {-25.0f, true}};
  for (const Case& c : cases) {
    const bool entranceNearer = c.gateFromTrain > 0.0f;
    const float half = tunnel.tunelLength * 0.5f;
    const float centre = trainX + c.gateFromTrain + (entranceNearer ? half : -half);
    tunnel.GetTransform().SetPosition({centre, tunnel.GetTransform().Position().y, 0.0f});
    EXPECT_EQ(run.Level().EnoughDistanceToShowCPWithTunnel(), c.mayStop) << c.gateFromTrain;
  }
  tunnel.Object().SetActive(false);
  EXPECT_TRUE(run.Level().EnoughDistanceToShowCPWithTunnel());
}

TEST(Tunnel, TheDelayIsDrawnBetweenItsEndsEvenWhenHalfTheTravelIsUnderASecond) {
  engine::MemoryStore store;
  CrewRun run(store, 1);
  LevelManager& level = run.Level();
  engine::Random& random = run.scene.GetRandom();
  for (const auto& [travel, low, high] : {std::tuple{30.0f, 1.0f, 15.0f}, std::tuple{1.0f, 0.5f, 1.0f},
                                           std::tuple{2.0f, 1.0f, 1.0f}}) {
    for (int i = 0; i < 100; ++i) {
      const float delay = level.DrawTunnelDelay(random, travel);
      EXPECT_GE(delay, low) << travel;
      EXPECT_LE(delay, high) << travel;
    }
  }
}

}  // namespace
}  // namespace game
