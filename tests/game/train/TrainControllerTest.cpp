// The train's hit points through the real scene: hits, smoke states, the
// boss reaction, heals and boosts, model changes and the lose-or-revival
// sequence, with the level scene the game builds.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/store/MemoryStore.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BoosterManager.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/TrainController.h"
#include "game/train/TrainMovement.h"
#include "game/ui/HealBar.h"
#include "game/ui/UiManager.h"
#include "game/util/RoundHalfEven.h"
#include "game/train/TrainData.h"
#include "support/OneTurnLevel.h"

namespace {

using game::SingleSoundFx;

// The durations are part of the tests' arithmetic. Die lasts 1.5 s, so waits written as 1.5 plus
// something count from its end, and the 0.4 s hits explain the steps of 0.45 and 0.5 s. The
// endings 1 and 2 mark the healthy and the damaged variant of the same motion.
constexpr const char* kTrainSkeleton = R"({"skeletons": [{"name": "Train", "animations": [
  {"name": "Idle_TrangThai1", "duration": 1.0}, {"name": "Idle_TrangThai2", "duration": 1.0},
  {"name": "Move_TrangThai1", "duration": 0.6}, {"name": "Move_TrangThai2", "duration": 0.6},
  {"name": "Hit_TrangThai1", "duration": 0.4}, {"name": "Hit_TrangThai2", "duration": 0.4},
  {"name": "Die", "duration": 1.5}]}]})";


// Takes the look by value and moves it into the entry, so the models of one catalogue share a
// single skeleton instead of copying it.
game::TrainInfo Model(game::TrainType type, int hp, std::shared_ptr<const engine::SkeletonData> look) {
  game::TrainInfo info;
  info.type = type;
  info.hp = hp;
  info.dataAsset = std::move(look);
  return info;
}

// A level scene with a two-model train catalogue (100 and 200 hit points by default).
struct TrainRig {
  // Fills the skeleton library and the train catalogue first, because the scene build receives
  // both by address, then runs one frame before a test looks at the train.
  explicit TrainRig(int hp = 100, int secondHp = 200) {
    std::string error;
    EXPECT_TRUE(skeletons.LoadFromText(kTrainSkeleton, "test", error)) << error;
    const auto look = skeletons.Find("Train");
    // The empty entry fills slot 0, which puts the default train at index 1 and the war train at
    // index 2, the number the model change test passes to AssignNewTrain.
    trains.trainData.trains = {game::TrainInfo{}, Model(game::TrainType::DefaultTrain, hp, look),
                               Model(game::TrainType::WarTrain, secondHp, look)};
    trains.trainExpData.expInput = "10,25,45";
    trains.trainExpData.UpdateExp();
    refs = game::BuildLevelScene(scene, store, table, nullptr, nullptr, nullptr, &skeletons,
                                 game::LevelSceneCatalogues{nullptr, &trains});
    driver.Step();
  }

  game::TrainController& Train() { return *refs.train; }
  bool Shown(const engine::ParticleEffect* fx) const { return fx->Object().ActiveSelf(); }
  // The view owns no characters, so compare it at once and do not keep it across frames.
  std::string_view Anim() { return Train().Movement().CurrentAnimation(); }
  int Plays(SingleSoundFx id) const { return refs.soundManager->PlayCount(id); }

  // Declaration order matters here: the driver is constructed from the scene, so the scene has to
  // stand above it.
  engine::MemoryStore store;
  engine::Scene scene{3};
  engine::HeadlessDriver driver{scene};
  engine::SkeletonLibrary skeletons;
  game::LevelData table = testsupport::OneTurnLevel();
  game::TrainCatalogue trains;
  game::LevelScene refs;
};

// Only an exact half is a tie: 2.5 goes down to 2 and 3.5 up to 4, while 2.4999 and 2.5001 go to
// their nearest integer. Negative halves follow the same rule, and 1e12, far beyond an int, is
// held at 2147483647.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int expected;
  };
  for (const Case c : {Case{2.5, 2}, {3.5, 4}, {25.5, 26}, {12.5, 12}, {13.5, 14}, {-2.5, -2}, {-3.5, -4},
                       {2.4999, 2}, {2.5001, 3}, {0.0, 0}, {1e12, 2147483647}}) {
    EXPECT_EQ(game::RoundHalfEven(c.value), c.expected) << c.value;
  }
}

// A train object set up without its movement is a construction fault: the
// controller says so at once instead of quietly adding a default one.
TEST(TrainState, AControllerWithoutItsMovementFailsLoudly) {
  // Uses a bare scene instead of the rig, since the rig's train already has its movement. The
  // error has to come out of AddComponent itself and must name both the object and the component
  // it lacks.
  engine::Scene scene;
  engine::SceneObject& train = scene.CreateObject("LoneTrain");
  try {
    train.AddComponent<game::TrainController>();
    ADD_FAILURE() << "a controller without a TrainMovement was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'LoneTrain'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("TrainMovement"), std::string::npos) << e.what();
  }
  EXPECT_EQ(train.GetComponent<game::TrainMovement>(), nullptr) << "nothing was added behind the set-up's back";
}

// No level has been started here, so the train stands and the healthy idle animation is the
// expected one.
TEST(TrainState, StartsALevelFullWithTheSavedModel) {
  TrainRig rig;
  EXPECT_EQ(rig.Train().CurrentHp(), 100);
  EXPECT_FLOAT_EQ(rig.Train().PercentHp(), 1.0f);
  EXPECT_EQ(rig.Train().healBar->maxHp, 100);
  EXPECT_FALSE(rig.Shown(rig.Train().smoke65Fx));
  EXPECT_FALSE(rig.Shown(rig.Train().smoke50Fx));
  EXPECT_EQ(rig.Anim(), "Idle_TrangThai1");
}

// Hit points may go below zero while the bar may not: 10 - 15 leaves -5, shown as 0. The third hit
// must change nothing; if it counted, the value would be -20 and the break sound and lose sequence
// would run twice.
TEST(TrainState, AHitBelowZeroShowsEmptyBarAndStartsTheLoseSequenceOnce) {
  TrainRig rig;
  game::TrainController& train = rig.Train();
  train.TakeDamage(90, true);
  ASSERT_EQ(train.CurrentHp(), 10);
  train.TakeDamage(15, true);
  train.TakeDamage(15, true);  // same frame: the train is already down
  EXPECT_EQ(train.CurrentHp(), -5);
  EXPECT_EQ(train.healBar->ImmediateFill(), 0.0f);
  EXPECT_EQ(train.healBar->ShownHp(), 0);
  EXPECT_EQ(rig.Plays(SingleSoundFx::TrainBreak), 1);
  EXPECT_EQ(train.loseSequenceCount, 1);
  EXPECT_EQ(rig.Anim(), "Die");
}

// Follows the branch taken while isReviveShown is still false. Game pause and time scale are
// separate switches: the pause comes with the hit, but time must keep running until the popup, or
// the death animation and the wait after it would never finish.
TEST(TrainState, DamageToZeroWithTheRevivalUnusedFreezesTheGameAndOffersItOnce) {
  TrainRig rig;
  game::UiManager& ui = game::UiManager::Instance();
  game::AnalyticsEvents& analytics = game::AnalyticsEvents::Instance();
  rig.Train().TakeDamage(150, false);
  EXPECT_TRUE(game::GameManager::IsPauseGame());
  EXPECT_TRUE(ui.IsBarrierShown());
  ASSERT_FALSE(analytics.logged.empty());
  EXPECT_EQ(analytics.logged.back().id, "LEVEL_DIE_");
  // The death animation plays while the travel is paused.
  EXPECT_EQ(rig.Train().Movement().Skeleton()->timeScale, 1.0f);
  // The offer is due at 2.5 s, which is 1.5 s of animation and 1 s of waiting. The checks sit on
  // either side of it, at 2.4 s and 2.6 s.
  rig.driver.StepSeconds(1.5 + 0.9);
  EXPECT_EQ(ui.revivePopupShown, 0);
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 1.0f);
  rig.driver.StepSeconds(0.2);
  EXPECT_EQ(ui.revivePopupShown, 1);
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 0.0f);
  EXPECT_FALSE(ui.IsBarrierShown());
  rig.driver.StepSeconds(5.0);
  EXPECT_EQ(ui.revivePopupShown, 1);
  EXPECT_EQ(ui.losePopupShown, 0);
}

// The damage equals the hit points exactly, so reaching 0 already counts as broken. The popup is
// due at 1.5 + 2 = 3.5 s and is checked at 3.4 s and 3.6 s; unlike the revival offer it leaves the
// time scale at 1.
TEST(TrainState, WithTheRevivalUsedTheLosePopupComesTwoSecondsAfterTheDeathAnimation) {
  TrainRig rig;
  // This flag alone selects the lose branch, so it must be set before the fatal hit.
  game::GameManager::Instance().isReviveShown = true;
  game::UiManager& ui = game::UiManager::Instance();
  rig.Train().TakeDamage(100, false);
  rig.driver.StepSeconds(1.5 + 1.9);
  EXPECT_EQ(ui.losePopupShown, 0);
  rig.driver.StepSeconds(0.2);
  EXPECT_EQ(ui.losePopupShown, 1);
  EXPECT_EQ(ui.revivePopupShown, 0);
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 1.0f);
}

// The boost makes the maximum 120, and revival must give back that figure and not the model's 100.
// Three seconds go past the 2.5 s at which the offer stops time, so the revival starts from a
// frozen scene.
TEST(TrainState, RevivalRestoresTheFullMaximumAndTheGameGoesOn) {
  TrainRig rig;
  rig.Train().ChangeBaseHp(0.2f);
  rig.Train().TakeDamage(500, false);
  rig.driver.StepSeconds(3.0);
  ASSERT_EQ(rig.scene.GetTime().TimeScale(), 0.0f);
  game::GameManager::Instance().RevivalSuccess();
  EXPECT_EQ(rig.Train().CurrentHp(), 120);
  EXPECT_TRUE(game::GameManager::Instance().isReviveShown);
  // The game pause is lifted at once, ahead of the countdown that brings the time scale back.
  EXPECT_FALSE(game::GameManager::IsPauseGame());
  // The countdown runs on real time and then lets the game run again.
  rig.driver.StepSeconds(3.1);
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 1.0f);
}

TEST(TrainState, SmokeFollowsTheShareOfTheBaseMaximum) {
  TrainRig rig;
  game::TrainController& train = rig.Train();
  // The rig's train stands, so a driving animation is set by hand to show that the damage state
  // swaps the variant and leaves the motion alone.
  train.Movement().SetAnim("Move_TrangThai1", true);
  train.TakeDamage(30, false);  // 70 %
  EXPECT_FALSE(rig.Shown(train.smoke65Fx));
  train.TakeDamage(10, false);  // 60 %: light smoke only
  EXPECT_TRUE(rig.Shown(train.smoke65Fx));
  EXPECT_FALSE(rig.Shown(train.smoke50Fx));
  EXPECT_EQ(rig.Anim(), "Move_TrangThai1");
  // Exactly 50 % already belongs to the heavy state, and the light smoke has to go when the heavy
  // one appears.
  train.TakeDamage(10, false);  // 50 %: heavy smoke and the damaged driving animation
  EXPECT_FALSE(rig.Shown(train.smoke65Fx));
  EXPECT_TRUE(rig.Shown(train.smoke50Fx));
  EXPECT_EQ(rig.Anim(), "Move_TrangThai2");
  train.RestoreHp(0.2f);  // 70 %: both smokes go, healthy animations again
  EXPECT_EQ(train.CurrentHp(), 70);
  EXPECT_FALSE(rig.Shown(train.smoke65Fx));
  EXPECT_FALSE(rig.Shown(train.smoke50Fx));
  EXPECT_EQ(rig.Anim(), "Move_TrangThai1");
}

// A heal is a share of the maximum, not of what is missing: a quarter of 102 is 25.5, rounded to
// 26. The full heal would take 68 to 170 and is cut at 102.
TEST(TrainState, HealingRoundsHalfToEvenAndCapsAtTheCurrentMaximum) {
  TrainRig rig(102);
  game::TrainController& train = rig.Train();
  train.TakeDamage(60, false);
  train.RestoreHp(0.25f);  // round(25.5) = 26
  EXPECT_EQ(train.CurrentHp(), 42 + 26);
  train.RestoreHp(1.0f);
  EXPECT_EQ(train.CurrentHp(), 102);
  EXPECT_FALSE(game::BoosterManager::Instance().IsFirstSpawnMedkit());
}

// The fill is measured against the boosted maximum, 60 / 120 = 0.5, but PercentHp against the
// unboosted base, 60 / 100 = 0.6. A boost can therefore move the train out of a smoke state, and
// the base entry itself must stay at 100.
TEST(TrainState, ABoostKeepsTheFillAndRaisesThePercentage) {
  TrainRig rig;
  game::TrainController& train = rig.Train();
  train.TakeDamage(50, false);
  train.ChangeBaseHp(0.2f);
  EXPECT_EQ(train.CurrentInfo().hp, 120);
  EXPECT_EQ(train.CurrentHp(), 60);
  EXPECT_FLOAT_EQ(train.PercentHp(), 0.6f);
  EXPECT_EQ(train.healBar->maxHp, 120);
  EXPECT_FLOAT_EQ(train.healBar->ImmediateFill(), 0.5f);
  EXPECT_EQ(train.BaseInfo().hp, 100);
}

// Half as much again would be 3000000000, more than an int holds. The maximum must stop at the
// limit instead of wrapping to a negative number, and the current value has to grow with it.
TEST(TrainState, ABoostOfAHugeMaximumStopsAtTheLargestHitPoints) {
  TrainRig rig(2000000000);
  rig.Train().ChangeBaseHp(0.5f);
  EXPECT_EQ(rig.Train().CurrentInfo().hp, std::numeric_limits<int>::max());
  EXPECT_GT(rig.Train().CurrentHp(), 2000000000);
}

// The boost is kept as a share and applied to the new base: 200 becomes 240, and the half-full bar
// carries over as 120. The choice is also written to the store.
TEST(TrainState, ChangingTheModelMidLevelKeepsTheBoostAndTheFill) {
  TrainRig rig;
  game::TrainController& train = rig.Train();
  train.TakeDamage(50, false);
  train.ChangeBaseHp(0.2f);  // 60 of 120
  game::GameManager::Instance().AssignNewTrain(2);
  EXPECT_EQ(train.CurrentInfo().hp, 240);
  EXPECT_EQ(train.CurrentHp(), 120);
  EXPECT_EQ(train.healBar->maxHp, 240);
  EXPECT_EQ(rig.store.GetInt(game::SavedKeyName::CurrentTrain, 0), 2);
  // The private copy does not carry the model's id.
  EXPECT_EQ(train.CurrentInfo().type, game::TrainType::None);
  EXPECT_EQ(train.BaseInfo().type, game::TrainType::WarTrain);
}

TEST(TrainState, ANewLevelDiscardsTheBoost) {
  TrainRig rig;
  rig.Train().ChangeBaseHp(0.5f);
  game::GameManager::Instance().StartGame();
  EXPECT_EQ(rig.Train().CurrentInfo().hp, 100);
  EXPECT_EQ(rig.Train().CurrentHp(), 100);
}

// The overloads differ in sound: only the first hit raises the play count, and the boss hit with a
// position leaves it at 1. The last hit brings the train down to 10 so that even a nearly broken
// train is seen to get no booster.
TEST(TrainState, OrdinaryAndBossHitsBringNoMedkitWhateverTheHitPoints) {
  TrainRig rig;
  game::TrainController& train = rig.Train();
  game::BoosterManager& boosters = game::BoosterManager::Instance();
  train.TakeDamage(10, true);
  EXPECT_EQ(rig.Plays(SingleSoundFx::TrainTakeDamage), 1);
  train.TakeDamage(10);
  train.TakeDamage(10, engine::Vector3{3.0f, 1.0f, 0.0f}, true, true);
  EXPECT_EQ(rig.Plays(SingleSoundFx::TrainTakeDamage), 1);
  EXPECT_EQ(train.CurrentHp(), 70);
  EXPECT_TRUE(rig.Shown(train.bossBreakFx));
  EXPECT_TRUE(rig.Shown(train.bossHitFx));
  EXPECT_EQ(train.bossHitFx->GetTransform().Position().x, 3.0f);
  train.TakeDamage(60, true);  // down to 10 %
  rig.driver.StepSeconds(1.0);
  EXPECT_EQ(boosters.medkitBooster, nullptr);
  EXPECT_EQ(boosters.healMedkit, nullptr);
  EXPECT_EQ(boosters.tntBooster, nullptr);
}

TEST(TrainState, ABossHitPushesTheTrainBackAndItRollsBackToItsPlace) {
  TrainRig rig;
  game::TrainController& train = rig.Train();
  train.Movement().SetAnim("Move_TrangThai1", true);
  train.TakeDamage(20, engine::Vector3{}, true, true);
  EXPECT_EQ(rig.Anim(), "Hit_TrangThai1");
  rig.driver.StepSeconds(0.5);
  // From 0.5 the way back to 1 is at most 0.5 units, about 0.39 s at 1.3 units a second, so the
  // one second stepped next is enough.
  const float pushed = train.GetTransform().Position().x;
  EXPECT_GE(pushed, 0.5f - 1e-3f);
  EXPECT_LE(pushed, 0.7f + 1e-3f);
  // Back to the driving place (x 1 in the scene) at 1.3 units a second, then driving again.
  rig.driver.StepSeconds(1.0);
  EXPECT_NEAR(train.GetTransform().Position().x, 1.0f, 1e-3f);
  EXPECT_EQ(rig.Anim(), "Move_TrangThai1");
}

// The first hit leaves 40 %, and the boss hit takes just 1 so that it does not change the state
// itself. After the 0.4 s reaction the train ends up driving, although it was standing before.
TEST(TrainState, ABossHitBelowHalfUsesTheDamagedReaction) {
  TrainRig rig;
  rig.Train().TakeDamage(60, false);
  rig.Train().TakeDamage(1, engine::Vector3{}, true, true);
  EXPECT_EQ(rig.Anim(), "Hit_TrangThai2");
  rig.driver.StepSeconds(0.45);
  EXPECT_EQ(rig.Anim(), "Move_TrangThai2");
}

// The second call at 1 s must replace the first timer, which would otherwise hide the effect at 2
// s. It is still shown at 2.5 s and gone at 3.1 s, just past the new end at 3 s.
TEST(TrainState, TheGunChangeEffectShowsForTwoSeconds) {
  TrainRig rig;
  game::TrainController& train = rig.Train();
  train.PlayUpdateGunFx();
  rig.driver.StepSeconds(1.0);
  train.PlayUpdateGunFx();  // starts the two seconds again
  rig.driver.StepSeconds(1.5);
  EXPECT_TRUE(rig.Shown(train.updateGunFx));
  rig.driver.StepSeconds(0.6);
  EXPECT_FALSE(rig.Shown(train.updateGunFx));
}

TEST(TrainMovementTest, StoppingPicksTheStandingAnimationOfTheDamageState) {
  struct Case {
    const char* driving;
    const char* standing;
  };
  for (const Case c : {Case{"Move_TrangThai1", "Idle_TrangThai1"}, {"Move_TrangThai2", "Idle_TrangThai2"}}) {
    TrainRig rig;
    game::TrainMovement& move = rig.Train().Movement();
    move.StartMove();
    // Set after StartMove, so that the case decides which driving animation is in force when the
    // stop begins.
    move.SetAnim(c.driving, true);
    rig.driver.StepSeconds(1.0);
    move.StopMove(0.5f);
    rig.driver.StepSeconds(0.6);
    EXPECT_EQ(rig.Anim(), c.standing) << c.driving;
    EXPECT_NEAR(rig.Train().GetTransform().Position().x, 0.0f, 1e-4f);
  }
}

// Calls the movement directly, with no change of hit points: the animation playing decides between
// standing and driving, and the call decides only the damage variant.
TEST(TrainMovementTest, HealingKeepsStandingOrDriving) {
  TrainRig rig;
  game::TrainMovement& move = rig.Train().Movement();
  move.SetAnim("Idle_TrangThai2", true);
  move.RestoreHpState1();
  EXPECT_EQ(rig.Anim(), "Idle_TrangThai1");
  move.SetAnim("Move_TrangThai2", true);
  move.RestoreHpState1();
  EXPECT_EQ(rig.Anim(), "Move_TrangThai1");
  move.RestoreHpState2();
  EXPECT_EQ(rig.Anim(), "Move_TrangThai2");
}

// The train rolls into a station (StopMove) and is broken on the way, by a
// late bullet: the slide's arrival must not replace the death animation,
// whose end is what carries the lose sequence on to the revival offer.
TEST(TrainReview, BrokenWhileRollingIntoAStationTheLoseSequenceStillEnds) {
  struct Case {
    float startX;  // 0: the train is already at rest on screen (the timed branch)
  };
  for (const Case c : {Case{1.0f}, Case{0.0f}}) {
    TrainRig rig;
    game::TrainController& train = rig.Train();
    engine::Vector3 at = train.GetTransform().Position();
    at.x = c.startX;
    // The position has to be set before StopMove, which picks its branch by where the train is.
    train.GetTransform().SetPosition(at);
    train.Movement().SetAnim("Move_TrangThai1", true);
    train.Movement().StopMove(1.0f);
    rig.driver.StepSeconds(0.5);
    train.TakeDamage(500, false);
    // The stop would have ended 1 s after it began and this is 1.5 s, so its arrival has had its
    // chance to interfere. The death animation, 1 s into its 1.5 s, must still be playing.
    rig.driver.StepSeconds(1.0);
    EXPECT_EQ(rig.Anim(), "Die") << c.startX;
    // Now 3 s after the hit, past the 2.5 s at which the offer is due.
    rig.driver.StepSeconds(2.0);
    EXPECT_EQ(game::UiManager::Instance().revivePopupShown, 1) << c.startX;
    EXPECT_FALSE(game::UiManager::Instance().IsBarrierShown()) << c.startX;
  }
}

// The train's timers (the lose sequence's waits, the gun-change effect's
// hide, the timed stop at rest, the exhaust's drift change) belong to the
// train: when the train object goes, they go with it instead of calling into
// destroyed components.
TEST(TrainReview, TheTrainsTimersDieWithTheTrain) {
  // Starts the timers together so that they are pending when the train is destroyed.
  TrainRig rig;
  game::TrainController& train = rig.Train();
  game::TrainMovement& move = train.Movement();
  move.forceSmokeFx = {-40.0f, 0.5f, 0.0f};  // a drift change of 10 s
  move.StartMove();
  move.StopMove(5.0f);  // still at x 0: the timed branch
  train.PlayUpdateGunFx();
  train.TakeDamage(500, false);
  rig.driver.StepSeconds(1.6);  // the death animation is over; the 1 s wait runs
  rig.scene.Destroy(train.Object());
  // Without the train the offer due at 2.5 s must not come, and time must not be stopped. The
  // references to the train and its movement are dead from here on, so the checks read only the UI
  // and the scene.
  rig.driver.StepSeconds(3.0);
  EXPECT_EQ(game::UiManager::Instance().revivePopupShown, 0);
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 1.0f);
}

}  // namespace
