// The hit-point bar: fills relative to the bar's maximum (a raised maximum
// included), the enemy bar that shows only while a change animates, and a
// bar at 0 or below that shows 0 and hides when its fill has run out.
#include "game/ui/HealBar.h"

#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/ui/ExpProcessUI.h"

namespace {

struct BarRig {
  engine::Scene scene{5};
  engine::HeadlessDriver driver{scene};
  game::HealBar& bar = scene.CreateObject("HealBar").AddComponent<game::HealBar>();
  bool Shown() const { return bar.Object().ActiveSelf(); }
};

TEST(HealBar, AnEnemyBarIsHiddenAfterSetUpAndShowsOnlyWhileAHitAnimates) {
  BarRig rig;
  rig.bar.isAutoDeactive = true;
  rig.bar.durrationFillAmount = 0.2f;
  rig.bar.SetUp(50);
  EXPECT_FALSE(rig.Shown());
  rig.bar.UpdateHpFill(30);
  EXPECT_TRUE(rig.Shown());
  EXPECT_FLOAT_EQ(rig.bar.ImmediateFill(), 0.6f);
  rig.driver.StepSeconds(0.1);
  EXPECT_TRUE(rig.Shown());
  EXPECT_GT(rig.bar.SmoothFill(), 0.6f) << "the trailing fill is still on its way";
  rig.driver.StepSeconds(0.15);
  EXPECT_FALSE(rig.Shown());
  EXPECT_FLOAT_EQ(rig.bar.SmoothFill(), 0.6f);
}

TEST(HealBar, BelowZeroShowsZeroAndHidesWhenTheFillEnds) {
  BarRig rig;
  rig.bar.SetUp(40);
  EXPECT_TRUE(rig.Shown()) << "the train's bar is always shown";
  rig.bar.UpdateHpFill(-5);
  EXPECT_EQ(rig.bar.ShownHp(), 0);
  EXPECT_FLOAT_EQ(rig.bar.ImmediateFill(), 0.0f);
  EXPECT_TRUE(rig.Shown());
  rig.driver.StepSeconds(rig.bar.durrationFillAmount + 0.05);
  EXPECT_FALSE(rig.Shown());
  EXPECT_FLOAT_EQ(rig.bar.SmoothFill(), 0.0f);
}

TEST(HealBar, ARaisedMaximumRescalesBothFillsAndLaterHitsFollowIt) {
  BarRig rig;
  rig.bar.SetUp(100);
  rig.bar.UpdateHpFill(80);
  rig.driver.StepSeconds(0.5);
  rig.bar.ChangeMaxHp(120, 150);  // a hit-point boost: +40 of both
  EXPECT_EQ(rig.bar.maxHp, 150);
  EXPECT_FLOAT_EQ(rig.bar.ImmediateFill(), 0.8f);
  EXPECT_FLOAT_EQ(rig.bar.SmoothFill(), 0.8f);
  EXPECT_EQ(rig.bar.ShownHp(), 120);
  rig.bar.UpdateHpFill(75);
  EXPECT_FLOAT_EQ(rig.bar.ImmediateFill(), 0.5f) << "relative to the raised maximum";
  rig.bar.SetUp(60);  // the next level's train
  EXPECT_FLOAT_EQ(rig.bar.ImmediateFill(), 1.0f);
  EXPECT_FLOAT_EQ(rig.bar.SmoothFill(), 1.0f);
}

TEST(ExpProcessUI, ResetStartsEmptyWithTheLevelAndUpdatesFillInATenthOfASecond) {
  engine::Scene scene{5};
  engine::HeadlessDriver driver{scene};
  game::ExpProcessUI& exp = scene.CreateObject("Exp").AddComponent<game::ExpProcessUI>();
  exp.ResetFill(3, 40);
  EXPECT_EQ(exp.LevelText(), "Lv.3");
  EXPECT_FLOAT_EQ(exp.Fill(), 0.0f);
  exp.UpdateFill(10.0f);
  driver.StepSeconds(0.05);
  EXPECT_GT(exp.Fill(), 0.0f);
  EXPECT_LT(exp.Fill(), 0.25f);
  driver.StepSeconds(0.06);
  EXPECT_FLOAT_EQ(exp.Fill(), 0.25f);
  // A level-up mid-tween restarts the bar empty: the old tween is gone.
  exp.UpdateFill(30.0f);
  exp.ResetFill(4, 60);
  driver.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(exp.Fill(), 0.0f);
  EXPECT_EQ(exp.LevelText(), "Lv.4");
}

}  // namespace
