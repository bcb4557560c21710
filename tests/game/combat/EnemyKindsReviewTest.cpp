// Enemy kinds under state changes that land in the middle of a cycle step:
// the train stopping before a gate while a bite is still playing.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "game/combat/EnemyKinds.h"
#include "game/combat/MeleeGroundEnemy.h"
#include "game/combat/EnemyKindsRig.h"

namespace {

using game::EnemyName;
using testsupport::EnemyKindsRig;

// The train slides back to its standing place as it stops before a gate, so
// the spider's target moves and the charge that TrainStopMove starts takes a
// while. The single-play bite it was in the middle of ends during that charge;
// its end must not start the step back over the charge.
TEST(EnemyKindsReview, ATrainStoppingDuringABiteEndsInTheBiteInPlaceAtTheNewTarget) {
  EnemyKindsRig rig;
  auto& e = rig.Spawn<game::MeleeGroundEnemy>(static_cast<int>(EnemyName::SpiderCreep1), 2);  // the train's side
  rig.driver.StepSeconds(0.1);
  ASSERT_EQ(e.attackTrain, &rig.refs.train->GetTransform());
  const int hp = rig.TrainHp();
  ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.TrainHp() < hp; }, 10.0));
  // The bite landed halfway through the single-play attack; the train stops now.
  ASSERT_EQ(e.skeleton->CurrentAnimationName(), e.AttackAnim());
  engine::Transform& train = rig.refs.train->GetTransform();
  const engine::Vector3 moved = train.Position() + engine::Vector3{2.0f, 0.0f, 0.0f};
  train.SetPosition(moved);
  rig.refs.levelManager->isTrainMovedToBeforeGate = true;
  game::GameEventBus::Instance().PostEvent(nullptr, game::EventID::TrainStopMove);

  const engine::Vector3 target = game::MeleeTargetPoint(e);
  ASSERT_TRUE(rig.driver.StepUntil(
      [&] { return engine::Vector3::Distance(e.GetTransform().Position(), target) < 1e-4f; }, 5.0));
  rig.driver.StepSeconds(1.0);
  EXPECT_LT(engine::Vector3::Distance(e.GetTransform().Position(), target), 1e-4f);
  EXPECT_EQ(e.skeleton->CurrentAnimationName(), e.attackNotMoveAnim);
  EXPECT_FALSE(rig.scene.Tweens().IsActive(e.MoveToTargetId()));
}

}  // namespace
