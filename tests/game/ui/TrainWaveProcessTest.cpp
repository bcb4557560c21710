// The wave strip: one marker per wave and one station marker between each
// pair of neighbouring checkpoints (waves + checkpoints - 1), the icons of
// station markers and boss waves, the strip's width, and the arrow's walk
// along the markers up to and past the last one.
#include "game/ui/TrainWaveProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/UiAnimator.h"
#include "engine/ui/UiImage.h"
#include "support/HudRig.h"

namespace {

using testsupport::HudRig;
using testsupport::LevelShape;

// What a marker shows as one letter: W wave, C station (thunder), B boss wave.
std::string Pattern(const game::TrainWaveProcess& strip) {
  std::string out;
  for (const game::WaveUI* marker : strip.waveUIs) {
    if (!marker->checkpointOrBossImg->Object().ActiveSelf()) {
      out += 'W';
    } else {
      out += marker->checkpointOrBossImg->Sprite() == strip.thunderSprite ? 'C' : 'B';
    }
  }
  return out;
}

TEST(TrainWaveProcess, ShowsWavesPlusCheckpointsLessOneMarkers) {
  struct Case {
    std::vector<int> waves;
    std::set<std::pair<int, int>> bosses;
    std::string pattern;
  };
  const Case cases[] = {
      {{1}, {}, "W"},
      {{1, 1}, {}, "WCW"},
      // Two checkpoints of three and two waves, a boss in the second wave of the second.
      {{3, 2}, {{1, 1}}, "WWWCWB"},
      {{2, 1, 3}, {{0, 0}, {2, 2}}, "BWCWCWWB"},
      {{4}, {{0, 3}}, "WWWB"},
  };
  HudRig rig;
  game::TrainWaveProcess& strip = *rig.hud.trainWaveProcess;
  for (const Case& c : cases) {
    strip.SetUp(LevelShape(c.waves, c.bosses));
    int waves = 0;
    for (const int w : c.waves) waves += w;
    SCOPED_TRACE(c.pattern);
    ASSERT_EQ(static_cast<int>(strip.waveUIs.size()), waves + static_cast<int>(c.waves.size()) - 1);
    EXPECT_EQ(Pattern(strip), c.pattern);
    const float markers = static_cast<float>(strip.waveUIs.size()) * 40.0f - 20.0f;
    EXPECT_FLOAT_EQ(strip.rect->Size().x, strip.originSize + markers);
    // Only the markers in use are out of the pool, and the first is the one playing.
    EXPECT_EQ(strip.ActiveCount(), static_cast<int>(strip.waveUIs.size()));
    EXPECT_EQ(strip.waveUIs.front()->img->Sprite(), strip.playingSprite);
    for (std::size_t i = 1; i < strip.waveUIs.size(); ++i) {
      EXPECT_EQ(strip.waveUIs[i]->img->Sprite(), strip.notPassSprite) << i;
      const float h = c.pattern[i] == 'C' ? strip.checkpointHeight : strip.waveHeight;
      EXPECT_FLOAT_EQ(strip.waveUIs[i]->rect->Size().y, h) << i;
      EXPECT_GT(strip.waveUIs[i]->GetTransform().Position().x, strip.waveUIs[i - 1]->GetTransform().Position().x);
    }
  }
}

TEST(TrainWaveProcess, TheExampleLevelIsOriginSizePlus220Wide) {
  HudRig rig;
  game::TrainWaveProcess& strip = *rig.hud.trainWaveProcess;
  strip.SetUp(LevelShape({3, 2}, {{1, 1}}));
  ASSERT_EQ(strip.waveUIs.size(), 6u);
  EXPECT_FLOAT_EQ(strip.rect->Size().x, rig.values.waveStrip.originSize + 220.0f);
}

TEST(TrainWaveProcess, TheArrowJoinsTheFirstMarkerAFrameLaterAndSlidesToTheNext) {
  HudRig rig;
  game::TrainWaveProcess& strip = *rig.hud.trainWaveProcess;
  engine::UiAnimator& arrow = *strip.arrow;
  strip.SetUp(LevelShape({2, 1}));
  const float first = strip.waveUIs[0]->GetTransform().Position().x;
  EXPECT_NE(arrow.GetTransform().Position().x, first) << "the strip is shown: the arrow waits a frame";
  rig.driver.Step();
  EXPECT_FLOAT_EQ(arrow.GetTransform().Position().x, first);
  EXPECT_EQ(arrow.CurrentState(), "Idle");

  strip.NextPoint();
  EXPECT_EQ(strip.waveUIs[0]->img->Sprite(), strip.passedSprite);
  EXPECT_EQ(strip.waveUIs[1]->img->Sprite(), strip.playingSprite);
  EXPECT_EQ(arrow.CurrentState(), "Move");
  rig.driver.StepSeconds(strip.arrowMoveDur * 0.5);
  const float second = strip.waveUIs[1]->GetTransform().Position().x;
  EXPECT_GT(arrow.GetTransform().Position().x, first);
  EXPECT_LT(arrow.GetTransform().Position().x, second);
  rig.driver.StepSeconds(strip.arrowMoveDur * 0.5 + 0.05);
  EXPECT_FLOAT_EQ(arrow.GetTransform().Position().x, second);
  EXPECT_EQ(arrow.CurrentState(), "Idle");
}

TEST(TrainWaveProcess, NextPointOnTheLastMarkerMarksItPassedAndMovesNothing) {
  HudRig rig;
  game::TrainWaveProcess& strip = *rig.hud.trainWaveProcess;
  engine::UiAnimator& arrow = *strip.arrow;
  strip.SetUp(LevelShape({1, 1}));
  rig.driver.Step();
  strip.NextPoint();
  strip.NextPoint();
  rig.driver.StepSeconds(1.0);
  ASSERT_EQ(strip.CurrentPoint(), 2);
  const float x = arrow.GetTransform().Position().x;
  EXPECT_FLOAT_EQ(x, strip.waveUIs[2]->GetTransform().Position().x);

  strip.NextPoint();  // the train rolls into the last station
  EXPECT_EQ(strip.CurrentPoint(), 3);
  for (const game::WaveUI* marker : strip.waveUIs) {
    EXPECT_EQ(marker->img->Sprite(), strip.passedSprite);
  }
  EXPECT_EQ(arrow.CurrentState(), "Idle");
  strip.NextPoint();  // and nothing further happens past the end
  rig.driver.StepSeconds(1.0);
  EXPECT_EQ(strip.CurrentPoint(), 3);
  EXPECT_FLOAT_EQ(arrow.GetTransform().Position().x, x);
}

TEST(TrainWaveProcess, ASetUpWhileHiddenPlacesTheArrowAtOnceAndReusesTheMarkers) {
  HudRig rig;
  game::TrainWaveProcess& strip = *rig.hud.trainWaveProcess;
  strip.SetUp(LevelShape({3, 2}, {{1, 1}}));
  const std::size_t built = strip.pools.size();
  rig.inGame->SetActive(false);  // the home screen shows
  strip.SetUp(LevelShape({1, 1}));
  EXPECT_FLOAT_EQ(strip.arrow->GetTransform().Position().x, strip.waveUIs[0]->GetTransform().Position().x);
  EXPECT_EQ(strip.pools.size(), built) << "a smaller level takes its markers from the pool";
  EXPECT_EQ(strip.waveUIs.size(), 3u);
  EXPECT_EQ(Pattern(strip), "WCW") << "reused markers lose the icons they had";
}

}  // namespace
