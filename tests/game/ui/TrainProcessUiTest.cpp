// The checkpoint rail: marker places, the train icon's travel with its tween
// id (held by the travel pause), and the share of the way still ahead.
#include "game/ui/TrainProcessUi.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "support/HudRig.h"

namespace {

using testsupport::HudRig;

TEST(TrainProcessUi, SpreadsTheMarkersOverTheRailAndEndsOnTheLastStation) {
  HudRig rig;
  game::TrainProcessUi& rail = *rig.hud.trainProcessUi;
  for (const int count : {1, 2, 3, 5}) {
    rail.Setup(count);
    ASSERT_EQ(static_cast<int>(rail.allCheckpoints.size()), count + 1) << count;
    for (int i = 0; i < count; ++i) {
      EXPECT_FLOAT_EQ(rail.allCheckpoints[static_cast<std::size_t>(i)]->LocalPosition().x,
                      rail.startPos + rail.lengthRails / static_cast<float>(count) * static_cast<float>(i));
    }
    EXPECT_EQ(rail.allCheckpoints.back(), rail.lastCheckPoint);
    EXPECT_FLOAT_EQ(rail.lastCheckPoint->LocalPosition().x, rail.startPos + rail.lengthRails);
    EXPECT_FLOAT_EQ(rail.train->LocalPosition().x, rail.startPos);
    EXPECT_EQ(rail.ActiveCount(), count) << "markers of a longer level went back to the pool";
  }
}

TEST(TrainProcessUi, TheIconTravelsToTheNextMarkerAndTheShareAheadShrinks) {
  HudRig rig;
  game::TrainProcessUi& rail = *rig.hud.trainProcessUi;
  rail.Setup(2);  // markers at -300 and 0, the last station at 300
  EXPECT_FLOAT_EQ(rail.DisRemainPercent(1), 1.0f);
  rail.MoveToCheckpoint(1, 10.0f);
  rig.driver.StepSeconds(5.0);
  EXPECT_NEAR(rail.DisRemainPercent(1), 0.5f, 0.01f);
  EXPECT_NEAR(rail.train->LocalPosition().x, -150.0f, 2.0f);

  // The travel pause holds the icon by its id.
  rig.scene.Tweens().Pause(game::TweenID::TrainUIMoveToNextCheckpoint);
  rig.driver.StepSeconds(3.0);
  EXPECT_NEAR(rail.DisRemainPercent(1), 0.5f, 0.01f);
  rig.scene.Tweens().Play(game::TweenID::TrainUIMoveToNextCheckpoint);
  rig.driver.StepSeconds(5.1);
  EXPECT_FLOAT_EQ(rail.DisRemainPercent(1), 0.0f);
  EXPECT_FLOAT_EQ(rail.DisRemainPercent(2), 1.0f) << "at a marker, all of the next stretch is ahead";

  // Rolling on into the last station from part-way.
  rail.MoveToCheckpoint(2, 4.0f);
  rig.driver.StepSeconds(1.0);
  EXPECT_NEAR(rail.DisRemainPercent(2), 0.75f, 0.01f);
  // A new level's rail stops the icon where the rail starts.
  rail.Setup(3);
  EXPECT_FALSE(rig.scene.Tweens().IsActive(game::TweenID::TrainUIMoveToNextCheckpoint));
  EXPECT_FLOAT_EQ(rail.train->LocalPosition().x, rail.startPos);
}

TEST(TrainProcessUi, AMarkerTheRailDoesNotHaveLeavesNothingAhead) {
  HudRig rig;
  game::TrainProcessUi& rail = *rig.hud.trainProcessUi;
  rail.Setup(2);
  EXPECT_FLOAT_EQ(rail.DisRemainPercent(0), 0.0f);
  EXPECT_FLOAT_EQ(rail.DisRemainPercent(3), 0.0f);
  rail.MoveToCheckpoint(7, 1.0f);  // logged nowhere, moves nothing
  rig.driver.StepSeconds(1.5);
  EXPECT_FLOAT_EQ(rail.train->LocalPosition().x, rail.startPos);
}

}  // namespace
