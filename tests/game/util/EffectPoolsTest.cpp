/*
 * Checks that pooled particle effects play where asked, hide when they end and can be mirrored,
 * and that the helpers for timed destruction, clip lengths and skeleton swaps keep their rules. A
 * shown effect goes from its slot number to a sub-pool, made on first use and stored in
 * poolingDicts, and that sub-pool holds the copies. Time moves only when the driver steps, so the
 * timed tests look just before and just after a deadline.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/anim/UiAnimator.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "game/util/AnimatorExtension.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace {

// The scene is declared before the driver, which is built from it. The spark does not loop, so it
// comes to its own end after half a second.
struct EffectScene {
  engine::Scene scene;
  engine::HeadlessDriver driver{scene};
  engine::Prefab spark{"Spark", [](engine::SceneObject& root) {
                         auto& fx = root.AddComponent<engine::ParticleEffect>();
                         fx.main.duration = 0.5f;
                         fx.main.loop = false;
                       }};
  game::MultiEffectFxPooling& MakeNested() {
    auto& nested = scene.CreateObject("fx").AddComponent<game::MultiEffectFxPooling>();
    // Slots 0 and 2 share one prefab and slot 1 is empty on purpose. The slots point at this
    // struct's own spark, so it must outlive their use.
    nested.miniTemplates = {&spark, nullptr, &spark};
    return nested;
  }
};

TEST(EffectPools, ShownEffectPlaysAndHidesAfterItsDuration) {
  EffectScene s;
  game::MultiEffectFxPooling& fx = s.MakeNested();
  fx.Show(0, {1.0f, 2.0f, 0.0f});
  ASSERT_EQ(fx.poolingDicts.size(), 1u);
  game::EffectActivePooling* sub = fx.poolingDicts.at(0);
  ASSERT_EQ(sub->pools.size(), 1u);
  engine::ParticleEffect* effect = sub->pools[0];
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_FLOAT_EQ(effect->GetTransform().Position().x, 1.0f);
  // The effect lasts 0.5 seconds: at 0.45 it must still be on, and at 0.55 it must be hidden.
  s.driver.StepSeconds(0.45);
  EXPECT_TRUE(effect->Object().ActiveSelf());
  s.driver.StepSeconds(0.1);
  EXPECT_FALSE(effect->Object().ActiveSelf());
}

TEST(EffectPools, EmptySlotShowsNothingAndShowAndReturnGivesNull) {
  EffectScene s;
  game::MultiEffectFxPooling& fx = s.MakeNested();
  // Slot 1 holds null and slot 9 lies past the three templates. Both are ignored, without even an
  // empty sub-pool being made.
  fx.Show(1, {});
  fx.Show(9, {});
  EXPECT_EQ(fx.ShowAndReturn(1, {}), nullptr);
  EXPECT_TRUE(fx.poolingDicts.empty());
  engine::ParticleEffect* kept = fx.ShowAndReturn(2, {});
  ASSERT_NE(kept, nullptr);
  s.driver.StepSeconds(2.0);
  // Nothing hides a returned effect but its own stop action.
  EXPECT_EQ(fx.poolingDicts.at(2)->pools.size(), 1u);
}

TEST(EffectPools, FacingMirrorsWhateverTheScaleWasAndAGunChangeUndoesIt) {
  EffectScene s;
  game::MultiEffectFxPooling& fx = s.MakeNested();
  fx.Show(0, {}, {}, -1);
  engine::ParticleEffect* effect = fx.poolingDicts.at(0)->pools[0];
  // The facing of -1 sets x to -1, and z ends at 0, so more than the x scale is written.
  EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().x, -1.0f);
  EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().z, 0.0f);
  // Returning the copy makes the next show reuse it, so that call meets an x scale that is already
  // -1. Multiplying by the facing would turn it back to 1.
  fx.poolingDicts.at(0)->ReturnToPool(effect);
  fx.Show(0, {}, {}, -1);  // already mirrored: stays facing left
  EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().x, -1.0f);
  fx.ChangeScaleFxAfterChangeGun();
  EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().x, 1.0f);
}

TEST(EffectPools, AnyEffectPoolIsReachedThroughItsOwnInstance) {
  EffectScene s;
  EXPECT_EQ(game::AnyEffectFxPooling::Instance(), nullptr);
  auto& any = s.scene.CreateObject("any").AddComponent<game::AnyEffectFxPooling>();
  // The spark's type has index 12, so the list needs 13 slots for the assignment below to be in
  // range. The same 12 is the sub-pool's key at the end.
  any.miniTemplates.resize(13, nullptr);
  any.miniTemplates[static_cast<int>(game::MultiFxType::SparkExperience)] = &s.spark;
  ASSERT_EQ(game::AnyEffectFxPooling::Instance(), &any);
  game::AnyEffectFxPooling::Instance()->Show(game::MultiFxType::SparkExperience, {});
  EXPECT_EQ(any.poolingDicts.count(12), 1u);
}

TEST(ObjectPooling, DestroyAfterRemovesTheObjectForGood) {
  EffectScene s;
  engine::SceneObject& crate = s.scene.CreateObject("crate");
  game::ObjectPooling::Instance().DestroyAfter(crate, 1.0f);
  // Counted after the timer is set, so the crate is still included. It must survive 0.9 seconds
  // and be gone at 1.1, around its deadline of 1.
  const std::size_t before = s.scene.ObjectCount();
  s.driver.StepSeconds(0.9);
  EXPECT_EQ(s.scene.ObjectCount(), before);
  s.driver.StepSeconds(0.2);
  EXPECT_EQ(s.scene.ObjectCount(), before - 1);
}

TEST(AnimatorExtension, LengthOfANamedClipOrZero) {
  engine::Scene scene;
  auto& animator = scene.CreateObject("popup").AddComponent<engine::UiAnimator>();
  // "Active" is listed twice, and the later length, 0.5, is the one returned. An unknown name
  // gives 0 rather than an error.
  animator.SetClips({{"Active", 0.35f}, {"Deactive", 0.25f}, {"Active", 0.5f}});
  EXPECT_FLOAT_EQ(game::AnimatorExtension::LengAnimation(animator, "Active"), 0.5f);
  EXPECT_FLOAT_EQ(game::AnimatorExtension::LengAnimation(animator, "Deactive"), 0.25f);
  EXPECT_FLOAT_EQ(game::AnimatorExtension::LengAnimation(animator, "Missing"), 0.0f);
}

TEST(ZelvoUtilitySkeleton, AWorldSkeletonStartsOverWithClearTracks) {
  engine::SkeletonLibrary library;
  std::string error;
  ASSERT_TRUE(library.LoadFromText(R"({"skeletons": [
      {"name": "A", "animations": [{"name": "Idle", "duration": 1.0}]},
      {"name": "B", "animations": [{"name": "Run", "duration": 0.5}]}]})",
                                   "test.json", error))
      << error;
  engine::Scene scene;
  auto& skeleton = scene.CreateObject("enemy").AddComponent<engine::SkeletonAnimation>();
  game::ZelvoUtility::SetSkeletonDataAsset(skeleton, library.Find("A"));
  skeleton.SetAnimation(0, "Idle", true);
  EXPECT_EQ(skeleton.CurrentAnimationName(0), "Idle");
  // B has no "Idle", so a track kept through the swap would name an animation that the new data
  // lacks. Track 0 must therefore read as empty.
  game::ZelvoUtility::SetSkeletonDataAsset(skeleton, library.Find("B"));
  EXPECT_EQ(skeleton.CurrentAnimationName(0), "");
  EXPECT_EQ(skeleton.GetSkeletonData()->Name(), "B");
}

}  // namespace
