// The experience seeds in a real level scene: scatter, drop, slide, the
// pull to the train and what its last arrival hands on to the level flow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "game/combat/BaseEnemy.h"
#include "game/core/TweenID.h"
#include "support/AllocationCounter.h"
#include "game/train/ExpSeedTestScene.h"

namespace {

using game::ExpSeed;
using game::ExpSeedType;
using testsupport::ExpSeedTestScene;
using testsupport::OneTurnLevel;

float Distance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// ---------------------------------------------------------------- drop

TEST(ExpSeedDrop, ASeedLandsOnTheGroundStripOrJustBelowALowStart) {
  struct Case {
    float startY;
    bool onStrip;  // lands at a random height of the strip, else 0.2 below its start
  };
  const Case cases[] = {{3.0f, true}, {-1.99f, true}, {-2.0f, false}, {-3.0f, false}, {-5.5f, false}};
  for (const Case& c : cases) {
    ExpSeedTestScene s;
    s.seeds->Show(static_cast<int>(ExpSeedType::Blue), {4.0f, c.startY, 0.0f});
    ASSERT_EQ(s.Shown().size(), 1u);
    ExpSeed& seed = *s.Shown()[0];
    s.driver.StepSeconds(2.0);
    const engine::Vector3 at = seed.GetTransform().Position();
    if (c.onStrip) {
      EXPECT_GE(at.y, ExpSeed::kGroundMinY) << c.startY;
      EXPECT_LE(at.y, ExpSeed::kGroundMaxY) << c.startY;
    } else {
      EXPECT_NEAR(at.y, c.startY - 0.2f, 1e-4f) << c.startY;
    }
    // The train stands: the seed lies where it landed, trail hidden.
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_TRUE(seed.Object().ActiveInScene());
    EXPECT_FALSE(seed.IsSliding());
    EXPECT_FALSE(seed.IsTrailShown());
    const float angle = seed.GetTransform().LocalEulerAngles().z;
    EXPECT_EQ(angle, std::floor(angle));
    EXPECT_GE(angle, 0.0f);
    EXPECT_LE(angle, 359.0f);
  }
}

TEST(ExpSeedDrop, ScattersKeepTheirShapeAndCount) {
  ExpSeedTestScene s;
  const engine::Vector3 death{2.0f, 1.0f, 0.5f};
  s.seeds->ShowWithCountInCircle(ExpSeedType::Orange, death, -0.6f, 5);
  ASSERT_EQ(s.Shown().size(), 5u);
  for (const ExpSeed* seed : s.Shown()) {
    const engine::Vector3 p = seed->GetTransform().Position();
    EXPECT_EQ(seed->expSeedType, ExpSeedType::Orange);
    EXPECT_LE(std::hypot(p.x - death.x, p.y - death.y), 0.6f + 1e-5f);
    EXPECT_FLOAT_EQ(p.z, death.z);
  }
  const engine::Vector3 boss{0.0f, -1.0f, 0.0f};
  s.seeds->ShowWithCountInRectangle(ExpSeedType::Red, boss, -2.0f, 2.0f, 1.0f, 3.0f, 4);
  int red = 0;
  for (const ExpSeed* seed : s.Shown()) {
    if (seed->expSeedType != ExpSeedType::Red) {
      continue;
    }
    ++red;
    const engine::Vector3 p = seed->GetTransform().Position();
    EXPECT_GE(p.x, -2.0f);
    EXPECT_LE(p.x, 2.0f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, 2.0f);
  }
  EXPECT_EQ(red, 4);
  EXPECT_EQ(s.seeds->seedsDropped, 9);
}

TEST(ExpSeedDrop, ScattersDrawFromTheScenesGeneratorInOrder) {
  // The same seed of the scene's generator gives the same places, x drawn before y.
  ExpSeedTestScene s;
  engine::Random copy = s.scene.GetRandom();
  const engine::Vector3 boss{1.0f, 0.0f, 0.0f};
  s.seeds->ShowWithCountInRectangle(ExpSeedType::Blue, boss, -2.0f, 2.0f, 1.0f, 3.0f, 1);
  const float x = copy.Range(-2.0f, 2.0f);
  const float y = copy.Range(1.0f, 3.0f);
  const int angle = copy.Range(0, 360);
  ASSERT_EQ(s.Shown().size(), 1u);
  const engine::Transform& t = s.Shown()[0]->GetTransform();
  EXPECT_FLOAT_EQ(t.Position().x, boss.x + x);
  EXPECT_FLOAT_EQ(t.Position().y, boss.y + y);
  EXPECT_FLOAT_EQ(t.LocalEulerAngles().z, static_cast<float>(angle));
}

// ---------------------------------------------------------------- slide and pull

TEST(ExpSeedPull, ASeedThatSlidOffIsRecordedOnceAndComesBackAtThePull) {
  ExpSeedTestScene s;
  const float orangeExp = s.Values(ExpSeedType::Orange).exp;
  s.StartRolling();
  s.seeds->Show(static_cast<int>(ExpSeedType::Orange), {3.0f, 0.5f, 0.0f});
  ExpSeed& slider = *s.Shown()[0];
  s.driver.StepSeconds(0.2);
  EXPECT_TRUE(slider.IsSliding());
  ASSERT_TRUE(s.driver.StepUntil([&] { return !slider.Object().ActiveInScene(); }, 5.0));
  EXPECT_NEAR(slider.GetTransform().Position().x, ExpSeed::kSlideEndX, 1e-4f);
  s.driver.StepSeconds(2.0);
  EXPECT_EQ(s.seeds->expSpawned, std::vector<ExpSeedType>{ExpSeedType::Orange});

  // A second seed of the same colour lies on screen when the train has stopped.
  s.StopRolling();
  s.seeds->Show(static_cast<int>(ExpSeedType::Orange), {1.0f, 0.5f, 0.0f});
  s.driver.StepSeconds(1.0);
  ASSERT_EQ(s.Shown().size(), 1u);
  ExpSeed& lying = *s.Shown()[0];

  s.seeds->RespawnAllAndMoveToTrain();
  EXPECT_TRUE(s.seeds->expSpawned.empty());
  EXPECT_EQ(s.seeds->expMoveToTrainCount, 2);
  const std::vector<ExpSeed*> flying = s.Shown();
  ASSERT_EQ(flying.size(), 2u);
  for (ExpSeed* seed : flying) {
    EXPECT_TRUE(seed->IsFlying());
    EXPECT_TRUE(seed->IsTrailShown());
    if (seed == &lying) {
      continue;
    }
    EXPECT_EQ(seed->expSeedType, ExpSeedType::Orange);
    const engine::Vector3 p = seed->GetTransform().Position();
    EXPECT_GE(p.x, -14.0f);
    EXPECT_LE(p.x, -13.0f);
    EXPECT_GE(p.y, -5.0f);
    EXPECT_LE(p.y, -3.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
  }
  ASSERT_TRUE(s.driver.StepUntil([&] { return s.Shown().empty(); }, 2.0));
  // Both give the same experience, the recreated one included.
  EXPECT_FLOAT_EQ(s.Game().totalExp, 2.0f * orangeExp);
  EXPECT_EQ(s.seeds->expMoveToTrainCount, 0);
  EXPECT_TRUE(s.seeds->expSpawned.empty());
}

TEST(ExpSeedPull, AFlightEndsOnTheTrainWithinTheFlightTimeBounds) {
  ExpSeedTestScene s;
  s.seeds->ShowWithCountInCircle(ExpSeedType::Blue, {5.0f, 2.0f, 0.0f}, -0.6f, 6);
  s.driver.StepSeconds(1.5);
  const engine::Vector3 target = s.Target();
  s.seeds->RespawnAllAndMoveToTrain();
  const double pulledAt = s.driver.Seconds();
  std::vector<double> arrivals;
  std::vector<ExpSeed*> seeds = s.Shown();
  std::vector<bool> arrived(seeds.size(), false);
  std::vector<engine::Vector3> last(seeds.size());
  while (arrivals.size() < seeds.size() && s.driver.Seconds() - pulledAt < 3.0) {
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      last[i] = seeds[i]->GetTransform().Position();
    }
    s.driver.Step();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      if (!arrived[i] && !seeds[i]->Object().ActiveInScene()) {
        arrived[i] = true;
        arrivals.push_back(s.driver.Seconds() - pulledAt);
        // It vanished one frame's flight from the train.
        EXPECT_LT(Distance(last[i], target), 0.5f);
      }
    }
  }
  ASSERT_EQ(arrivals.size(), 6u);
  const float frame = s.driver.FrameDelta();
  for (double t : arrivals) {
    EXPECT_GE(t, s.data.exps.startTime - frame);
    EXPECT_LE(t, s.data.exps.endTime + 2 * frame);
  }
}

TEST(ExpSeedPull, AnEnemyDyingWhileTheTrainStandsLeavesItsSeedsLyingUntilThePull) {
  // Kind 1 drops three seeds; the bat of the same turn drops none, so its death ends the turn only.
  ExpSeedTestScene s(
      [](game::SceneData& d) {
        for (auto& t : d.enemies) {
          t.expSeedCount = t.kind == 1 ? 3 : 0;
        }
      },
      OneTurnLevel({.waves = 2, .groups = {{1, 1}, {3, 1}}, .travelSeconds = 3}));
  s.killEnemies = false;
  s.StartLevel();
  game::LevelManager& level = *s.refs.levelManager;
  ASSERT_TRUE(s.PlayUntil(
      [&] { return level.isTrainMovedToBeforeGate && s.refs.enemyPooling->enemies.size() == 2; }, 60.0));
  EXPECT_FLOAT_EQ(game::ParallaxManager::Instance().currentSpeedMove, 0.0f);
  for (game::BaseEnemy* enemy : s.refs.enemyPooling->enemies) {
    if (static_cast<int>(enemy->enemyName) == 1) {
      enemy->TakeDamage(enemy->currentHp, false);
      break;
    }
  }
  s.PlayUntil([] { return false; }, 1.5);
  const std::vector<ExpSeed*> lying = s.Shown();
  ASSERT_EQ(lying.size(), 3u);
  std::vector<engine::Vector3> spots;
  for (const ExpSeed* seed : lying) {
    spots.push_back(seed->GetTransform().Position());
    EXPECT_FALSE(seed->IsSliding());
  }
  s.PlayUntil([] { return false; }, 1.0);
  for (std::size_t i = 0; i < lying.size(); ++i) {
    EXPECT_EQ(lying[i]->GetTransform().Position(), spots[i]);
  }
  EXPECT_EQ(s.seeds->pullCount, 0);

  s.killEnemies = true;
  ASSERT_TRUE(s.PlayUntil([&] { return s.Flying() > 0; }, 5.0));
  EXPECT_EQ(s.seeds->pullCount, 1);
  EXPECT_EQ(s.Shown(), lying);  // the same three, none recreated
  const engine::Vector3 target = s.Target();
  for (std::size_t i = 0; i < lying.size(); ++i) {
    EXPECT_TRUE(lying[i]->IsFlying());
    // Under way from where it lay: at most one frame of the fastest flight.
    const float step = Distance(spots[i], target) * s.driver.FrameDelta() / s.data.exps.startTime;
    EXPECT_LE(Distance(lying[i]->GetTransform().Position(), spots[i]), step + 1e-3f);
  }
  ASSERT_TRUE(s.PlayUntil([&] { return level.waveIndex == 1; }, 10.0));
  EXPECT_FLOAT_EQ(s.Game().totalExp, 3.0f * s.Values(ExpSeedType::Blue).exp);
  EXPECT_TRUE(s.Shown().empty());
}

// ---------------------------------------------------------------- what the pull hands on

TEST(ExpSeedPull, TwoLevelsGainedInOnePullOfferTwoChoicesInARowButNoneInTheLastTurn) {
  // Five blue seeds a wave; thresholds 4 and 8 fall in the first wave's pull,
  // 14 and 18 in the second's, which is the level's last turn.
  ExpSeedTestScene s(
      [](game::SceneData& d) {
        d.exps.seeds[0].exp = 2.0f;
        for (auto& t : d.enemies) {
          t.expSeedType = ExpSeedType::Blue;
          t.expSeedCount = 5;
        }
      },
      OneTurnLevel({.waves = 2, .groups = {{1, 1}}, .travelSeconds = 60}), "4,8,14,18,100");
  s.StartLevel();
  game::LevelManager& level = *s.refs.levelManager;
  ASSERT_TRUE(s.PlayUntil([&] { return s.seeds->pullCount == 1 && s.seeds->expMoveToTrainCount == 0; }, 120.0));
  EXPECT_EQ(s.Game().CurrentTrainLevel(), 3);
  ASSERT_TRUE(s.PlayUntil([&] { return level.waveIndex == 1; }, 30.0));
  EXPECT_EQ(s.offers, (std::vector<int>{-1, 1, 0}));

  ASSERT_TRUE(s.PlayUntil([&] { return level.winCount == 1; }, 200.0));
  EXPECT_EQ(s.seeds->pullCount, 2);
  EXPECT_FLOAT_EQ(s.Game().totalExp, 20.0f);
  EXPECT_EQ(s.Game().CurrentTrainLevel(), 5);
  EXPECT_EQ(s.offers, (std::vector<int>{-1, 1, 0}));
  EXPECT_FALSE(s.refs.selectAbilityPopup->IsShowing());
}

TEST(ExpSeedPull, TheFirstChoiceComesOneSecondAfterTheLastArrival) {
  ExpSeedTestScene s(
      [](game::SceneData& d) {
        for (auto& t : d.enemies) {
          t.expSeedCount = 4;
        }
      },
      OneTurnLevel({.waves = 2, .groups = {{1, 1}}, .travelSeconds = 60}), "1,100");
  s.StartLevel();
  ASSERT_TRUE(s.PlayUntil([&] { return s.seeds->pullCount == 1; }, 120.0));
  ASSERT_TRUE(s.PlayUntil([&] { return s.seeds->expMoveToTrainCount == 0; }, 5.0));
  const double lastArrival = s.driver.Seconds();
  ASSERT_TRUE(s.PlayUntil([&] { return s.offers.size() == 2; }, 5.0));
  EXPECT_NEAR(s.driver.Seconds() - lastArrival, 1.0, 2.5 * s.driver.FrameDelta());
  EXPECT_EQ(s.offers.back(), 0);
}

TEST(ExpSeedPull, TheArrivalCountEndsThePullExactlyOnce) {
  // With seeds and with none at all (the pull then completes at once), one
  // pull moves the level on by exactly one wave.
  for (const int perEnemy : {4, 0}) {
    ExpSeedTestScene s(
        [perEnemy](game::SceneData& d) {
          for (auto& t : d.enemies) {
            t.expSeedCount = perEnemy;
          }
        },
        OneTurnLevel({.waves = 3, .groups = {{1, 2}}, .travelSeconds = 60}));
    s.StartLevel();
    game::LevelManager& level = *s.refs.levelManager;
    ASSERT_TRUE(s.PlayUntil([&] { return s.seeds->pullCount == 1; }, 120.0)) << perEnemy;
    // The next wave's enemies stay alive, so only the pull can move the level on.
    s.killEnemies = false;
    ASSERT_TRUE(s.PlayUntil([&] { return level.waveIndex == 1; }, 10.0)) << perEnemy;
    s.PlayUntil([] { return false; }, 8.0);
    EXPECT_EQ(level.waveIndex, 1) << perEnemy;
    EXPECT_EQ(s.seeds->pullCount, 1) << perEnemy;
    EXPECT_EQ(s.seeds->expMoveToTrainCount, perEnemy > 0 ? 0 : -1) << perEnemy;
    EXPECT_FLOAT_EQ(s.Game().totalExp, 2.0f * perEnemy * s.Values(ExpSeedType::Blue).exp) << perEnemy;
    EXPECT_TRUE(s.Shown().empty()) << perEnemy;
  }
}

// ---------------------------------------------------------------- the two pauses

TEST(ExpSeedPause, TimeScaleZeroFreezesFlightsWhilePauseAllStopsOnlySlides) {
  ExpSeedTestScene s;
  game::ExpsPooling& pool = *s.seeds;
  pool.startTime = pool.endTime = 2.0f;
  pool.Show(static_cast<int>(ExpSeedType::Blue), {5.0f, -3.0f, 0.0f});
  s.driver.StepSeconds(1.0);
  pool.RespawnAllAndMoveToTrain();
  ExpSeed& flyer = *s.Shown()[0];
  s.StartRolling();
  pool.Show(static_cast<int>(ExpSeedType::Red), {8.0f, -3.0f, 0.0f});
  ExpSeed* slider = nullptr;
  for (ExpSeed* seed : s.Shown()) {
    slider = seed != &flyer ? seed : slider;
  }
  ASSERT_NE(slider, nullptr);
  s.driver.StepSeconds(0.2);
  ASSERT_TRUE(flyer.IsFlying());
  ASSERT_TRUE(slider->IsSliding());

  auto moved = [&](ExpSeed& seed, double seconds) {
    const engine::Vector3 before = seed.GetTransform().Position();
    s.driver.StepSeconds(seconds);
    return Distance(before, seed.GetTransform().Position()) > 1e-4f;
  };

  s.Game().PauseAll();
  {
    const float x = slider->GetTransform().Position().x;
    EXPECT_TRUE(moved(flyer, 0.3));
    EXPECT_FLOAT_EQ(slider->GetTransform().Position().x, x);
  }
  s.Game().ContinueAll();
  EXPECT_TRUE(moved(*slider, 0.1));

  s.scene.GetTime().SetTimeScale(0.0f);
  EXPECT_FALSE(moved(flyer, 0.5));
  EXPECT_FALSE(moved(*slider, 0.5));
  s.scene.GetTime().SetTimeScale(1.0f);
  EXPECT_TRUE(moved(flyer, 0.1));
  EXPECT_TRUE(flyer.IsFlying());
}

// ---------------------------------------------------------------- reset

TEST(ExpSeedReset, AResetHidesEverySeedAndNoFlightArrivesAfterIt) {
  ExpSeedTestScene s;
  s.StartRolling();
  s.seeds->ShowWithCountInCircle(ExpSeedType::Blue, {6.0f, 0.0f, 0.0f}, -0.6f, 3);
  ASSERT_TRUE(s.driver.StepUntil([&] { return s.seeds->expSpawned.size() == 3; }, 5.0));
  s.StopRolling();
  s.seeds->ShowWithCountInCircle(ExpSeedType::Red, {2.0f, 0.0f, 0.0f}, -0.6f, 2);
  s.driver.StepSeconds(1.0);
  s.seeds->RespawnAllAndMoveToTrain();
  s.seeds->ShowWithCountInCircle(ExpSeedType::Orange, {2.0f, 0.0f, 0.0f}, -0.6f, 2);
  s.driver.Step(3);
  ASSERT_EQ(s.Flying(), 5);

  s.seeds->ResetExpSpawned();
  EXPECT_TRUE(s.Shown().empty());
  EXPECT_TRUE(s.seeds->expSpawned.empty());
  EXPECT_FALSE(s.scene.Tweens().IsActive(game::TweenID::ExpMoveToTrain));
  EXPECT_FALSE(s.scene.Tweens().IsActive(game::TweenID::ExpMoveBackY));
  s.driver.StepSeconds(3.0);
  EXPECT_FLOAT_EQ(s.Game().totalExp, 0.0f);
  EXPECT_TRUE(s.Shown().empty());
  EXPECT_TRUE(s.seeds->expSpawned.empty());
}

// ---------------------------------------------------------------- allocation

// Scatter (some seeds sliding away, some lying), pull and flights, on pools
// that went through the same round once. The last arrival hands on to the
// level flow, and each arrival redraws the experience bar; both are measured
// by their own tests, so the count stops short of the one and the bar is left out.
TEST(ExpSeedAllocation, WarmPoolsAllocateNothingPerScatterAndPull) {
  ExpSeedTestScene s;
  s.Game().expProcessUi = nullptr;
  game::ExpsPooling& pool = *s.seeds;
  auto round = [&](testsupport::AllocationCounter* counter) {
    s.StartRolling();
    pool.ShowWithCountInCircle(ExpSeedType::Blue, {6.0f, 1.0f, 0.0f}, -0.6f, 30);
    s.driver.StepUntil([&] { return pool.expSpawned.size() == 30; }, 6.0);
    s.StopRolling();
    pool.ShowWithCountInCircle(ExpSeedType::Orange, {3.0f, 1.0f, 0.0f}, -0.6f, 20);
    pool.ShowWithCountInRectangle(ExpSeedType::Red, {0.0f, 0.0f, 0.0f}, -2.0f, 2.0f, 1.0f, 3.0f, 20);
    s.driver.StepSeconds(1.5);
    pool.RespawnAllAndMoveToTrain();
    s.driver.StepUntil([&] { return pool.expMoveToTrainCount <= 1; }, 3.0);
    const std::size_t allocations = counter != nullptr ? counter->Count() : 0u;
    s.driver.StepUntil([&] { return pool.expMoveToTrainCount <= 0; }, 3.0);
    return allocations;
  };
  round(nullptr);
  // The level's answer to the last arrival (the level is over: gates, win) plays out first.
  s.driver.StepSeconds(20.0);
  ASSERT_EQ(pool.expMoveToTrainCount, 0);
  ASSERT_TRUE(s.Shown().empty());
  const float expAfterFirst = s.Game().totalExp;
  testsupport::AllocationCounter counter;
  EXPECT_EQ(round(&counter), 0u);
  EXPECT_FLOAT_EQ(s.Game().totalExp, 2.0f * expAfterFirst);
}

}  // namespace

namespace {

// A fight on the rolling train: enemies shot down one after the other, each
// scattering its seeds, which drop, slide off and are recorded, frame after
// frame on pools built when the level was.
TEST(ExpSeedAllocation, FramesOfAFightScatteringSeedsAllocateNothing) {
  ExpSeedTestScene s({}, OneTurnLevel({.groups = {{1, 90}}, .travelSeconds = 120}));
  // The death smoke is the enemies' own effect, measured with them.
  game::ObjectPooling::Instance().enemyDeathFxPooling = nullptr;
  s.StartLevel();
  game::LevelManager& level = *s.refs.levelManager;
  ASSERT_TRUE(s.PlayUntil([&] { return s.seeds->seedsDropped >= 60; }, 60.0));
  // Room for the floating numbers' tweens beyond what the measured frames need, as a longer fight would leave.
  for (int i = 0; i < 40; ++i) {
    game::ObjectPooling::Instance().ShowDamage({0, 0, 0}, 10, i % 2 == 0, 0.0f);
  }
  s.PlayUntil([] { return false; }, 1.0);
  const int droppedBefore = s.seeds->seedsDropped;
  const std::size_t slidBefore = s.seeds->expSpawned.size();
  testsupport::AllocationCounter counter;
  for (int frame = 0; frame < 240; ++frame) {
    s.PlayFrame();
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(s.seeds->seedsDropped - droppedBefore, 20);
  EXPECT_GT(s.seeds->expSpawned.size(), slidBefore);
  EXPECT_EQ(level.turnIndex, 0);
}

}  // namespace
