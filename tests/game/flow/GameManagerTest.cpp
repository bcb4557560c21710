// The game manager through the level scene: experience and level-ups, the
// ability-choice chain, the two pauses and the app going to the background,
// owned guns and gun changes in a level, the egg, and the currencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/ShippedGame.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseGun.h"
#include "game/combat/Egg.h"
#include "game/combat/GunData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/TrainController.h"
#include "game/train/TrainData.h"
#include "game/train/TrainMovement.h"
#include "game/ui/ChangeGunUi.h"
#include "game/ui/ExpProcessUI.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "game/core/TweenID.h"
#include "support/AllocationCounter.h"
#include "support/OneTurnLevel.h"

namespace {

using game::SavedKeyName;
using game::SingleSoundFx;


// Builds one row of the gun table. The name comes from the number of the type and the shoot
// duration is the same for all, so rows differ in what the tests look at: unlock kind, price and
// damage.
game::GunInfo Gun(game::GunType type, game::UnlockType unlock, int price, int damage) {
  game::GunInfo gun;
  gun.type = type;
  gun.name = "Gun " + std::to_string(static_cast<int>(type));
  gun.unlockType = unlock;
  gun.price = price;
  gun.damage = damage;
  gun.shootDuration = 0.3f;
  return gun;
}

// A level scene on small tables of its own, with one train, four guns and an empty memory store.
// Row 0 of both tables is blank, so a gun or train id is also its index. Members are initialised
// in the order they are declared, so scene has to stay above driver, which is built from it.
struct ManagerRig {
  explicit ManagerRig(const char* expInput = "10,25") {
    trains.trainData.trains.resize(2);
    trains.trainData.trains[1].type = game::TrainType::DefaultTrain;
    trains.trainData.trains[1].hp = 100;
    trains.trainExpData.expInput = expInput;
    // Turns the text into the level thresholds, so it has to follow the assignment of expInput.
    // With "10,25" levels 1, 2 and 3 begin at 0, 10 and 25.
    trains.trainExpData.UpdateExp();
    // Damage differs from gun to gun (10, 14, 18, 30), so a test can tell from the mounted gun
    // which row it was filled from.
    guns.guns = {game::GunInfo{}, Gun(game::GunType::AF1, game::UnlockType::Free, 0, 10),
                 Gun(game::GunType::AF2, game::UnlockType::Coin, 100, 14),
                 Gun(game::GunType::AF3, game::UnlockType::Coin, 200, 18),
                 Gun(game::GunType::Cannon, game::UnlockType::Egg, 5, 30)};
    refs = game::BuildLevelScene(scene, store, table, nullptr, nullptr, nullptr, nullptr,
                                 testsupport::WithShippedAbilities(game::LevelSceneCatalogues{&guns, &trains}));
    driver.Step();
  }

  game::GameManager& Gm() { return *refs.gameManager; }
  // Writes the ownership flag to the store and nothing more. The manager takes it up later, when a
  // test calls StartGame or SetupStartChangeGunButton.
  void Own(int gunId) { store.SetInt(SavedKeyName::UnlockGunId(gunId), 1); }

  engine::MemoryStore store;
  engine::Scene scene{11};
  engine::HeadlessDriver driver{scene};
  game::LevelData table = testsupport::OneTurnLevel();
  game::TrainCatalogue trains;
  game::GunData guns;
  game::LevelScene refs;
};

// 30 is past both thresholds, 10 and 25, yet one call moves the train by one level. The total
// keeps the full 30, so the next call, even with 0.5, finds 30.5 above 25 and gives level 3.
TEST(GameManagerExp, ASeedRaisesAtMostOneLevel) {
  ManagerRig rig;  // levels 1, 2, 3 begin at 0, 10, 25
  game::GameManager& gm = rig.Gm();
  gm.IncreaseExp(30.0f);
  EXPECT_EQ(gm.currentTrainLevel, 2);
  EXPECT_EQ(gm.levelTrainIncreased, 1);
  EXPECT_FLOAT_EQ(gm.TotalExp(), 30.0f);
  gm.IncreaseExp(0.5f);
  EXPECT_EQ(gm.currentTrainLevel, 3);
  EXPECT_EQ(gm.levelTrainIncreased, 2);
  // Two level-ups still wait for their ability choice, so the level used for the roll lags behind
  // the train's: 3 - 2 = 1.
  EXPECT_EQ(gm.CurrentTrainLevelInRoll(), 1);
  EXPECT_EQ(rig.refs.soundManager->PlayCount(SingleSoundFx::TrainLevelUp), 2);
  const auto& logged = game::AnalyticsEvents::Instance().logged;
  // The log is reached through a shared instance, so the test does not count on finding it empty:
  // it asks for at least two entries and looks at the last.
  ASSERT_GE(logged.size(), 2u);
  EXPECT_EQ(logged.back().id, "LEVEL_LEVELUP_");
  EXPECT_EQ(logged.back().suffix, "_3");
}

TEST(GameManagerExp, TheBarShowsProgressWithinTheLevel) {
  ManagerRig rig("10,25,45");
  game::GameManager& gm = rig.Gm();
  game::ExpProcessUI& bar = *rig.refs.expProcessUi;
  EXPECT_EQ(bar.LevelText(), "Lv.1");
  EXPECT_EQ(bar.expToPassLevel, 10);
  gm.IncreaseExp(5.0f);
  // The fill is read after 0.2 s, which gives the bar time to reach its new value, 5 of 10.
  rig.driver.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(bar.Fill(), 0.5f);
  gm.IncreaseExp(6.0f);  // 11: level 2, whose span is 15
  EXPECT_EQ(bar.LevelText(), "Lv.2");
  EXPECT_EQ(bar.expToPassLevel, 15);
  gm.IncreaseExp(4.0f);  // 15 - 10 = 5 of 15
  rig.driver.StepSeconds(0.2);
  EXPECT_NEAR(bar.Fill(), 5.0f / 15.0f, 1e-5f);
}

// The first call brings the train to level 2. The two calls after it have no third threshold to be
// compared with, so the level and the count of waiting choices stay put, and the bar is full
// instead of showing a share of a span that does not exist.
TEST(GameManagerExp, PastTheEndOfTheTableTheTrainStaysAtItsLastLevel) {
  ManagerRig rig("10");  // exps = 0, 0, 10: level 2 is the last one the table describes
  game::GameManager& gm = rig.Gm();
  gm.IncreaseExp(10.0f);
  gm.IncreaseExp(1000.0f);
  gm.IncreaseExp(1000.0f);
  EXPECT_EQ(gm.currentTrainLevel, 2);
  EXPECT_EQ(gm.levelTrainIncreased, 1);
  rig.driver.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(rig.refs.expProcessUi->Fill(), 1.0f);
}

// 12 is past the threshold of 10, so a raised level, a waiting choice and a total are there for
// StartGame to clear.
TEST(GameManagerExp, ANewLevelStartsTheTrainAtLevelOne) {
  ManagerRig rig;
  rig.Gm().IncreaseExp(12.0f);
  rig.Gm().StartGame();
  EXPECT_EQ(rig.Gm().currentTrainLevel, 1);
  EXPECT_EQ(rig.Gm().levelTrainIncreased, 0);
  EXPECT_FLOAT_EQ(rig.Gm().TotalExp(), 0.0f);
}

// The seeds add up to 12 and then 32, which passes 10 and then 25, so two choices are waiting when
// the chain starts. One call to ShowSelectAbility has to serve both: the second roll opens by
// itself after the first choice.
TEST(GameManagerChoices, TwoLevelUpsGiveTwoChoicesInARow) {
  ManagerRig rig;
  game::GameManager& gm = rig.Gm();
  game::SelectAbilityPopup& popup = *rig.refs.selectAbilityPopup;
  gm.IncreaseExp(12.0f);
  gm.IncreaseExp(20.0f);
  ASSERT_EQ(gm.levelTrainIncreased, 2);
  gm.ShowSelectAbility(1.0f);
  // The delay is 1 s. At 0.95 s the popup is still closed, and at 1.05 s it is open.
  rig.driver.StepSeconds(0.95);
  EXPECT_FALSE(popup.IsShowing());
  rig.driver.StepSeconds(0.1);
  ASSERT_TRUE(popup.IsShowing());
  EXPECT_EQ(gm.CurrentTrainLevelInRoll(), 2);
  // The second roll is recognised by this count going up by one, since IsShowing alone could not
  // tell a new roll from a popup that had stayed open.
  const int firstRoll = popup.ShownCount();
  ASSERT_TRUE(testsupport::ChooseWhenReelsStop(rig.driver, popup));
  // The ability system comes back 0.4 s after the choice; the second roll opens then.
  rig.driver.StepSeconds(0.45);
  ASSERT_TRUE(popup.IsShowing());
  EXPECT_EQ(popup.ShownCount(), firstRoll + 1);
  EXPECT_EQ(gm.levelTrainIncreased, 0);
  EXPECT_EQ(gm.CurrentTrainLevelInRoll(), 3);
  ASSERT_TRUE(testsupport::ChooseWhenReelsStop(rig.driver, popup));
  rig.driver.StepSeconds(0.45);
  EXPECT_FALSE(popup.IsShowing());
  int levels = 0;
  // Levels are added up instead of counting entries, because both rolls may end on the same
  // ability, which then stands once with level 2.
  for (const auto& [type, level] : game::AbilitesSystem::Instance().registry.abilitiesChoosed) {
    levels += level;
  }
  EXPECT_EQ(levels, 2) << "both choices were taken";
}

// Two causes of a stopped clock overlap here. The return from the background may undo the
// background's own freeze but not the player's pause, so the scale stays 0 until ContinueGame.
TEST(GameManagerPause, GoingToTheBackgroundWhilePausedStaysPausedOnReturn) {
  ManagerRig rig;
  game::GameManager& gm = rig.Gm();
  engine::Time& time = rig.scene.GetTime();
  gm.PauseGame();
  EXPECT_EQ(game::UiManager::Instance().pausePopupShown, 1);
  rig.scene.SendApplicationPause(true);
  rig.scene.SendApplicationPause(false);
  EXPECT_EQ(time.TimeScale(), 0.0f);
  gm.ContinueGame();
  EXPECT_EQ(time.TimeScale(), 1.0f);
  // A running game freezes in the background and runs again on return, even
  // when the background is reported twice.
  rig.scene.SendApplicationPause(true);
  // If the second report saved the scale of that moment, it would save 0, and the return would
  // then restore 0 and leave the game frozen.
  rig.scene.SendApplicationPause(true);
  EXPECT_EQ(time.TimeScale(), 0.0f);
  rig.scene.SendApplicationPause(false);
  EXPECT_EQ(time.TimeScale(), 1.0f);
}

// Unlike PauseGame, PauseAll keeps the time scale at 1. It raises the flag behind IsPauseGame and
// stops the train through its skeleton's own timeScale, and ContinueAll reverses both.
TEST(GameManagerPause, TheTravelPauseLeavesTimeRunning) {
  ManagerRig rig;
  rig.Gm().PauseAll();
  EXPECT_TRUE(game::GameManager::IsPauseGame());
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(rig.refs.train->Movement().Skeleton()->timeScale, 0.0f);
  rig.Gm().ContinueAll();
  EXPECT_FALSE(game::GameManager::IsPauseGame());
  EXPECT_EQ(rig.refs.train->Movement().Skeleton()->timeScale, 1.0f);
}

// Gun 4 is marked before gun 2, so the ascending result shows that the order comes from the table
// and not from the purchases. Gun 1 is listed without a key written by the test, because its
// unlock type is Free.
TEST(GameManagerGuns, OwnedGunsAreTheUnlockedOnesInTableOrder) {
  ManagerRig rig;
  rig.Own(4);
  rig.Own(2);
  rig.store.SetInt(SavedKeyName::UnlockGunId(3), 2);  // not 1: still locked
  rig.Gm().StartGame();
  EXPECT_EQ(rig.Gm().gunUnlocked, (std::vector<int>{1, 2, 4}));
}

// Index 0 is the blank row, so it cannot be mounted; StartGame takes gun 1 and writes that back to
// the store. With 3 saved, the mounted gun has the third gun's damage, 18.
TEST(GameManagerGuns, ResetMountsTheSavedGunAndRewritesAStoredZero) {
  ManagerRig rig;
  rig.store.SetInt(SavedKeyName::CurrentGun, 0);
  rig.Gm().StartGame();
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::CurrentGun, -1), 1);
  rig.store.SetInt(SavedKeyName::CurrentGun, 3);
  rig.Gm().StartGame();
  const game::BaseGun& gun = *rig.refs.train->Gun();
  EXPECT_EQ(gun.currentInfo.damage, 18);
  // The firing copy carries no shop data.
  EXPECT_EQ(gun.currentInfo.price, 0);
  // The level's set-up replaced gun 1 with gun 3, but mounting through StartGame does not count as
  // a gun change.
  EXPECT_EQ(gun.changeCount, 0);
}

// The rig's tables end at gun 4 and train 1, so 40 and 9 lie past them. Both indices fall back to
// 1, the gun's is also written to the store, and the 100 hp shows that train 1's row is in use.
TEST(GameManagerGuns, ASavedGunOutsideTheTableFallsBackToTheFirstGun) {
  ManagerRig rig;
  rig.store.SetInt(SavedKeyName::CurrentGun, 40);
  rig.store.SetInt(SavedKeyName::CurrentTrain, 9);
  rig.Gm().StartGame();
  EXPECT_EQ(rig.Gm().currentGunIndex, 1);
  EXPECT_EQ(rig.Gm().currentTrainIndex, 1);
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::CurrentGun, -1), 1);
  EXPECT_EQ(rig.refs.train->CurrentHp(), 100);
}

// Gun 1 is equipped from the start, so the first call has to return before the sound, the counter
// and the store are touched. The second call succeeds although gun 2 was never marked as owned:
// ChangeGun does not ask about ownership, so whoever offers a gun has to.
TEST(GameManagerGuns, ChangingToTheEquippedGunDoesNothing) {
  ManagerRig rig;
  game::GameManager& gm = rig.Gm();
  EXPECT_FALSE(gm.ChangeGun(1));
  EXPECT_EQ(rig.refs.soundManager->PlayCount(SingleSoundFx::ChangeGun), 0);
  EXPECT_EQ(rig.refs.train->Gun()->changeCount, 0);
  EXPECT_TRUE(gm.ChangeGun(2));
  EXPECT_EQ(rig.refs.soundManager->PlayCount(SingleSoundFx::ChangeGun), 1);
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::CurrentGun, 0), 2);
  EXPECT_EQ(rig.refs.train->Gun()->changeCount, 1);
  EXPECT_EQ(rig.refs.train->Gun()->currentInfo.damage, 14);
  EXPECT_TRUE(rig.refs.train->updateGunFx->Object().ActiveSelf());
}

// The buttons draw from the owned guns minus the equipped gun 1. Nothing left hides both, one gun
// fills the first button, and two guns fill both with different ones.
TEST(GameManagerGuns, ChangeButtonsGetOwnedGunsOtherThanTheEquippedOne) {
  struct Case {
    std::vector<int> owned;  // besides the free gun 1
    bool firstShown;
    bool secondShown;
  };
  for (const Case& c : {Case{{}, false, false}, Case{{2}, true, false}, Case{{2, 3}, true, true}}) {
    // A new rig, and with it a new store, for each case keeps the ownership flags of one case out
    // of the next.
    ManagerRig rig;
    for (int id : c.owned) {
      rig.Own(id);
    }
    game::GameManager& gm = rig.Gm();
    gm.SetupStartChangeGunButton();
    ASSERT_EQ(gm.changeGunUis.size(), 2u);
    game::ChangeGunUi& first = *gm.changeGunUis[0];
    game::ChangeGunUi& second = *gm.changeGunUis[1];
    EXPECT_EQ(first.IsShown(), c.firstShown) << c.owned.size();
    EXPECT_EQ(second.IsShown(), c.secondShown) << c.owned.size();
    if (first.IsShown()) {
      EXPECT_NE(first.gunId, 1);
    }
    if (second.IsShown()) {
      EXPECT_NE(second.gunId, first.gunId);
      EXPECT_NE(second.gunId, 1);
    }
  }
}

// Four guns are owned and gun 1 is equipped, so the buttons hold two of 2, 3 and 4. After the
// press the refill can choose between gun 1 and the gun that neither button was showing.
TEST(GameManagerGuns, APressedButtonEquipsItsGunAndShowsAnotherOne) {
  ManagerRig rig;
  rig.Own(2);
  rig.Own(3);
  rig.Own(4);
  game::GameManager& gm = rig.Gm();
  gm.SetUpChangeGunCooldown(4);
  gm.SetupStartChangeGunButton();
  game::ChangeGunUi& first = *gm.changeGunUis[0];
  game::ChangeGunUi& second = *gm.changeGunUis[1];
  const int pressed = first.gunId;
  first.OnTap();
  EXPECT_EQ(gm.currentGunIndex, pressed);
  // Neither the gun just equipped nor the other button's gun.
  EXPECT_NE(first.gunId, pressed);
  EXPECT_NE(first.gunId, second.gunId);
  EXPECT_TRUE(first.IsCoolingDown());
  // One press puts both buttons on cooldown, so the second cannot be used to change guns again at
  // once.
  EXPECT_TRUE(second.IsCoolingDown());
  EXPECT_EQ(first.CooldownShown(), 4);
  first.OnTap();  // cooling down: ignored
  EXPECT_EQ(gm.currentGunIndex, pressed);
  rig.driver.StepSeconds(2.0);
  EXPECT_EQ(first.CooldownShown(), 2);
  // This brings the total to 4.1 s, just past the 4 s cooldown.
  rig.driver.StepSeconds(2.1);
  EXPECT_FALSE(first.IsCoolingDown());
  EXPECT_TRUE(first.IsInteractable());
  const auto& logged = game::AnalyticsEvents::Instance().logged;
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back().id, "LV_CGUN_");
}

TEST(GameManagerGuns, TheRefillOffersTheGunJustReplaced) {
  ManagerRig rig;
  rig.Own(2);  // owned: 1 and 2; the one button shows 2
  game::GameManager& gm = rig.Gm();
  gm.SetupStartChangeGunButton();
  game::ChangeGunUi& first = *gm.changeGunUis[0];
  ASSERT_EQ(first.gunId, 2);
  EXPECT_FALSE(gm.changeGunUis[1]->IsShown());
  // The refill has to be drawn after the current gun has changed. Before the change, gun 1 is
  // ruled out as equipped and gun 2 as the button's own, and nothing would be left to offer.
  gm.ChangeGun(first);
  EXPECT_EQ(gm.currentGunIndex, 2);
  EXPECT_EQ(first.gunId, 1);
  EXPECT_EQ(gm.RandomNewGun(), 1);
}

TEST(GameManagerGuns, WithNoGunLeftTheButtonKeepsItsGun) {
  ManagerRig rig;  // only the free gun is owned
  game::GameManager& gm = rig.Gm();
  gm.SetupGunUnlocked();
  game::ChangeGunUi& first = *gm.changeGunUis[0];
  // The button is shown and filled by hand, because with a single owned gun the normal set-up
  // hides it. RandomNewGun answers 0 when there is no candidate, and the button must not take that
  // 0 as its gun.
  first.SetShown(true);
  first.SetupStartData(1, nullptr, "Gun 1");
  gm.ChangeGun(first);
  EXPECT_EQ(first.gunId, 1);
  EXPECT_EQ(gm.RandomNewGun(), 0);
}

TEST(GameManagerEgg, TheEggLandsNearItsBossAndDriftsOffWithTheGround) {
  ManagerRig rig;
  game::GameManager& gm = rig.Gm();
  gm.SpawnEgg(engine::Vector3{5.0f, 0.0f, 0.0f});
  EXPECT_TRUE(gm.isHasEgg);
  EXPECT_EQ(gm.eggLostCount, 1);
  ASSERT_NE(gm.egg, nullptr);
  rig.driver.StepSeconds(0.5);
  const engine::Vector3 landed = gm.egg->GetTransform().Position();
  // The landing height may fall anywhere from -4.2 to -2.7, so the test checks a band; the 1e-3
  // allows for float rounding.
  EXPECT_GE(landed.y, -4.2f - 1e-3f);
  EXPECT_LE(landed.y, -2.7f + 1e-3f);
  EXPECT_LT(landed.x, 5.0f);
  // 20 / 7 is about 2.9 s, so 4 s is enough for the drift to finish and switch the egg off.
  rig.driver.StepSeconds(4.0);  // 20 units at 7 a second
  EXPECT_FALSE(gm.egg->Object().ActiveSelf());
  // The egg object is kept for the next boss.
  game::Egg* first = gm.egg;
  gm.SpawnEgg(engine::Vector3{2.0f, 0.0f, 0.0f});
  EXPECT_EQ(gm.egg, first);
  gm.StartGame();
  EXPECT_FALSE(gm.isHasEgg);
  EXPECT_EQ(gm.eggLostCount, 0);
  EXPECT_FALSE(gm.egg->Object().ActiveSelf());
}

TEST(GameManagerEgg, ALevelsSetUpBuildsTheEggHiddenSoABossDroppingItInPlayBuildsNothing) {
  ManagerRig rig;
  game::GameManager& gm = rig.Gm();
  gm.StartGame();
  ASSERT_NE(gm.egg, nullptr);
  EXPECT_FALSE(gm.egg->Object().ActiveSelf());
  EXPECT_FALSE(gm.isHasEgg);
  const game::Egg* built = gm.egg;
  // Counting starts after StartGame has built the egg, so what is measured is the drop alone,
  // which has to reuse that object.
  testsupport::AllocationCounter counter;
  gm.SpawnEgg(engine::Vector3{5.0f, 0.0f, 0.0f});
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(gm.egg, built);
  EXPECT_TRUE(gm.egg->Object().ActiveSelf());
  // Another level's set-up hides the same egg again.
  gm.StartGame();
  EXPECT_EQ(gm.egg, built);
  EXPECT_FALSE(gm.egg->Object().ActiveSelf());
}

// InCreaseCoin moves the stored balance and the shown counter together, while the WithoutDisplay
// calls move the balance alone: 50 + 25 is stored as 75 and the counter stays at 50. A negative
// amount spends, so 3 eggs become 2.
TEST(GameManagerCurrency, BalancesAreStoredAndTheCountersFollowThePropertiesOnly) {
  ManagerRig rig;
  game::GameManager& gm = rig.Gm();
  gm.InCreaseCoin(50);
  gm.InCreaseEgg(3);
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::CurrentCoin, 0), 50);
  EXPECT_EQ(gm.DisplayedCoin(), 50);
  gm.IncreaseCoinWithoutDisplay(25);
  gm.IncreaseEggWithoutDisplay(-1);
  EXPECT_EQ(gm.CurrentCoin(), 75);
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::CurrentCoin, 0), 75);
  EXPECT_EQ(gm.DisplayedCoin(), 50);
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::CurrentEgg, 0), 2);
  // The comparison includes the exact amount: 75 coins are enough for 75, and 2 eggs are not
  // enough for 3.
  EXPECT_TRUE(gm.IsEnoughCoin(75));
  EXPECT_FALSE(gm.IsEnoughEgg(3));
  // Coins gained this way also add up in a sum for the level, 5 + 7 = 12, which the next StartGame
  // clears.
  gm.InCreaseCoinInLevelEffectInLevel(engine::Vector2{1.0f, 2.0f}, 5);
  gm.InCreaseCoinInLevelEffectInLevel(engine::Vector2{1.0f, 2.0f}, 7);
  EXPECT_EQ(gm.coinLostInLevel, 12);
  gm.StartGame();
  EXPECT_EQ(gm.coinLostInLevel, 0);
}

// The pull clears isHasEgg when it hands the egg to the driver, so the flag
// alone does not say whether the egg object is still lying on the field. A
// new level must not start with last level's egg on it (or drifting across
// it once the travel resumes).
TEST(GameManagerReview, ANewLevelClearsAnEggStillOnTheFieldWhateverItsFlag) {
  ManagerRig rig;
  game::GameManager& gm = *rig.refs.gameManager;
  game::LevelManager::Instance().isTrainMovedToBeforeGate = false;
  gm.SpawnEgg(engine::Vector3{5.0f, 0.0f, 0.0f});
  rig.driver.StepSeconds(0.6);
  rig.scene.Tweens().Pause(game::TweenID::ExpMoveBackX);  // the train stopped before the gate
  ASSERT_NE(gm.egg, nullptr);
  gm.isHasEgg = false;  // the pull gave the egg to the driver
  gm.StartGame();
  EXPECT_FALSE(gm.egg->Object().ActiveSelf());
  // Hiding the object is not enough. A paused tween left on it would move the egg again as soon as
  // that tween was resumed.
  EXPECT_FALSE(rig.scene.Tweens().IsActive(gm.egg->Object()));
}

}  // namespace
