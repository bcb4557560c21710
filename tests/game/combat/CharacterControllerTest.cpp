// The gun handler on the shipped train: his hands go to the gun's grip points
// when the train sets off (and to a new gun's on the next call), none is
// shown after a loss or a win, and at a station he steps down at once or by
// a walk and a jump, and comes back to his place.
#include "game/combat/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "game/combat/BaseGun.h"
#include "game/train/TrainController.h"
#include "support/CrewRun.h"

namespace game {
namespace {

using testsupport::CrewRun;

TEST(CharacterController, HandsFollowTheGripPointsAndLetGoOnALossOrAWin) {
  engine::MemoryStore store;
  CrewRun run(store, 1);
  CharacterController& handler = CharacterController::Instance();
  BaseGun& gun = *run.refs.train->Gun();
  ASSERT_EQ(handler.hands.size(), 3u);
  EXPECT_EQ(handler.VisibleHandCount(), 0);
  ASSERT_TRUE(run.PlayUntil([&] { return run.Travelling(); }, 30.0));
  // The train set off: he holds the gun by its two grip points.
  ASSERT_EQ(gun.handPoses.size(), 2u);
  EXPECT_EQ(handler.VisibleHandCount(), 2);
  for (std::size_t i = 0; i < gun.handPoses.size(); ++i) {
    EXPECT_EQ(handler.hands[i]->Parent(), &gun.handPoses[i]->Object());
    EXPECT_FLOAT_EQ(handler.hands[i]->GetTransform().Position().x, gun.handPoses[i]->Position().x);
  }
  EXPECT_EQ(handler.skeleton->CurrentAnimationName(0), "HoldOn");

  // A gun with three grip points takes all three hands; calling again moves them.
  std::vector<engine::Transform*> three;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& grip = run.scene.CreateObject("Grip", &gun.Object());
    grip.GetTransform().SetLocalPosition({0.2f * static_cast<float>(i), 0.0f, 0.0f});
    three.push_back(&grip.GetTransform());
  }
  handler.SetHandPos(three);
  EXPECT_EQ(handler.VisibleHandCount(), 3);
  EXPECT_EQ(handler.hands[2]->Parent(), &three[2]->Object());
  handler.SetHandPos(gun.handPoses);
  EXPECT_EQ(handler.VisibleHandCount(), 2);
  EXPECT_EQ(handler.hands[2]->Parent(), &handler.Object());

  handler.Lose();
  EXPECT_EQ(handler.VisibleHandCount(), 0);
  EXPECT_EQ(handler.skeleton->CurrentAnimationName(0), "Die");
  handler.SetHandPos(gun.handPoses);
  handler.Win();
  EXPECT_EQ(handler.VisibleHandCount(), 0);
  EXPECT_EQ(handler.skeleton->CurrentAnimationName(0), "Idle");
}

TEST(CharacterController, AtAStationHeStepsDownAtOnceOrByAWalkAndAJumpAndComesBack) {
  engine::MemoryStore store;
  CrewRun run(store, 1);
  CharacterController& handler = CharacterController::Instance();
  const engine::Vector3 train = run.refs.train->GetTransform().Position();
  const engine::Vector3 down{train.x + handler.jumpDownPos.x, train.y + handler.jumpDownPos.y, 0.0f};
  handler.JumpDownDelayUpgrade(true);
  EXPECT_FLOAT_EQ(handler.GetTransform().Position().x, down.x);
  EXPECT_FLOAT_EQ(handler.GetTransform().Position().y, down.y);
  EXPECT_EQ(handler.skeleton->CurrentAnimationName(0), "Upgrade_Idle");

  handler.JumpUpToTrain();
  run.driver.StepSeconds(5.0);
  EXPECT_NEAR(handler.GetTransform().Position().x, train.x + handler.originPos.x, 1e-3f);
  EXPECT_EQ(handler.skeleton->CurrentAnimationName(0), "Idle");

  handler.JumpDownDelayUpgrade(false);
  EXPECT_EQ(handler.skeleton->CurrentAnimationName(0), "Move");
  run.driver.StepSeconds(0.1);
  EXPECT_GT(std::fabs(handler.GetTransform().Position().x - down.x), 0.5f);
  run.driver.StepSeconds(5.0);
  EXPECT_NEAR(handler.GetTransform().Position().x, down.x, 1e-3f);
  EXPECT_NEAR(handler.GetTransform().Position().y, down.y, 1e-3f);
  EXPECT_EQ(handler.skeleton->CurrentAnimationName(0), "Upgrade_Idle");
}

}  // namespace
}  // namespace game
