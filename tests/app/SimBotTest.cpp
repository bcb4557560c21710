// The simulator's bot in a real level scene: what each kind switches on,
// which popups it answers and how, and how it ranks a roll's offers. The
// test stands in for the fight (it shoots the enemies down or breaks the
// train); the bot only answers what the level shows.
#include "app/SimBot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/ManualMonotonicClock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/abilities/AbilityType.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/BaseGun.h"
#include "game/combat/EnemyPooling.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/Tutorial.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/TrainController.h"
#include "game/ui/AbilityController.h"
#include "game/ui/AbilityPopupFlowRig.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "support/CommandLineRun.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedGame.h"
#include "support/TestEnemy.h"

namespace app {
namespace {

// A level of `checkpoints` checkpoints, each one wave of one turn of two kind-1 enemies.
struct BotRig {
  explicit BotRig(SimBotKind kind, int checkpoints = 2, bool isTutorialShown = true)
      : table(testsupport::OneTurnLevel({.checkpoints = checkpoints, .groups = {{1, 2}}, .travelSeconds = 5})),
        bot(kind) {
    store.SetInt(game::SavedKeyName::TutorialShowed, isTutorialShown ? 1 : 0);
    // The shipped tables, for the scene's values and the train and gun catalogues.
    const game::GameData& data = testsupport::ShippedGameData();
    refs = game::BuildLevelScene(scene, store, table, nullptr, &data.scene, nullptr, &data.skeletons,
                                 game::LevelSceneCatalogues{&data.guns.gunData, &data.trains, &data.remoteConfig, &data.abilities});
    testsupport::WireAbilityPopup(scene, refs, data);
    refs.platformServices->Use(&network);
    bot.BeginGame(refs);
    refs.levelManager->SetupNewLevel();
    if (!isTutorialShown) {
      refs.uiManager->ChangeHomeToInGame();  // the tutorial is placed in the in-game screen
    }
    refs.levelManager->StartLevel();
  }

  // The bot answers, the test shoots whatever stands on the field.
  void Frame(bool killEnemies = true) {
    bot.BeforeFrame();
    while (killEnemies && !refs.enemyPooling->enemies.empty()) {
      game::BaseEnemy* enemy = refs.enemyPooling->enemies.back();
      enemy->TakeDamage(enemy->currentHp, false);
    }
    driver.Step();
    clock.Advance(driver.FrameDelta());
  }
  bool PlayUntil(const std::function<bool()>& done, double seconds, bool killEnemies = true) {
    for (double t = 0.0; t < seconds; t += driver.FrameDelta()) {
      if (done()) {
        return true;
      }
      Frame(killEnemies);
    }
    return done();
  }
  // Plays until the first turn's enemies stand on the field.
  bool PlayIntoTheFight() { return PlayUntil([&] { return !refs.enemyPooling->enemies.empty(); }, 30.0, false); }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : game::AnalyticsEvents::Instance().logged) {
      names.push_back(e.id + e.suffix);
    }
    return names;
  }

  testsupport::TestEnemyKinds kinds;
  // The local ad network, granting every video; it outlives the scene that borrows it.
  engine::ManualMonotonicClock clock;
  engine::LocalAdNetwork network{engine::LocalAdFill::Grant, clock, {}, /*isViewerWatchingToEnd=*/true};
  engine::MemoryStore store;
  engine::Scene scene{11};
  engine::HeadlessDriver driver{scene};
  game::LevelData table;
  game::LevelScene refs;
  SimBot bot;
};

TEST(SimBot, KindsByName) {
  EXPECT_EQ(SimBot::KindFromName("smart"), SimBotKind::Smart);
  EXPECT_EQ(SimBot::KindFromName("idle"), SimBotKind::Idle);
  for (const char* bad : {"", "Smart", "clever", "idle "}) {
    EXPECT_FALSE(SimBot::KindFromName(bad).has_value()) << bad;
  }
}

TEST(SimBot, OnlyTheSmartBotSwitchesTheAutoAimAidOn) {
  for (const SimBotKind kind : {SimBotKind::Smart, SimBotKind::Idle}) {
    BotRig rig(kind);
    const bool expected = kind == SimBotKind::Smart;
    EXPECT_EQ(rig.refs.levelManager->isAutoControlGun, expected);
    ASSERT_NE(rig.refs.train->Gun(), nullptr);
    EXPECT_EQ(rig.refs.train->Gun()->isAutoControlGun, expected);
    // A second level's start must not toggle it back off.
    rig.bot.BeginLevel();
    EXPECT_EQ(rig.refs.levelManager->isAutoControlGun, expected);
  }
}

TEST(SimBot, EitherBotCarriesALevelThroughItsChoicesAndInterludesToTheWin) {
  for (const SimBotKind kind : {SimBotKind::Smart, SimBotKind::Idle}) {
    SCOPED_TRACE(kind == SimBotKind::Smart ? "smart" : "idle");
    BotRig rig(kind, 3);
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.refs.uiManager->winPopupShown > 0; }, 300.0));
    EXPECT_EQ(rig.refs.levelManager->winCount, 1);
    // One press per opening of the popup, never more, each taking the ability its reel showed.
    EXPECT_EQ(rig.bot.ChoicesTaken(), rig.refs.selectAbilityPopup->ShownCount());
    EXPECT_GE(rig.bot.ChoicesTaken(), 1);
    ASSERT_EQ(rig.bot.AbilitiesTaken().size(), static_cast<std::size_t>(rig.bot.ChoicesTaken()));
    int levels = 0;
    for (const auto& [type, level] : game::AbilitesSystem::Instance().registry.abilitiesChoosed) {
      levels += level;
    }
    // Every level came from a roll's choice or a station gift.
    EXPECT_EQ(levels, rig.bot.ChoicesTaken() + static_cast<int>(rig.bot.GiftsTaken().size()));
    EXPECT_EQ(rig.bot.GiftsTaken().size(), static_cast<std::size_t>(rig.refs.abilityGift->GiftsTaken()));
    if (kind == SimBotKind::Idle) {
      EXPECT_TRUE(rig.bot.GiftsTaken().empty());
    } else {
      EXPECT_FALSE(rig.bot.GiftsTaken().empty());
    }
    for (const std::string& name : rig.bot.AbilitiesTaken()) {
      const auto type = game::AbilityTypeByName(name);
      ASSERT_TRUE(type.has_value()) << name;
      EXPECT_GE(game::AbilitesSystem::Instance().AbilityLevel(*type), 1) << name;
    }
    const std::vector<std::string> events = rig.EventNames();
    // Both interludes were left: the train set off for checkpoints 2 and 3.
    EXPECT_NE(std::find(events.begin(), events.end(), "LV_NEXT__1"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "LV_NEXT__2"), events.end());
    EXPECT_EQ(rig.bot.RevivalsAnswered(), 0);
  }
}

TEST(SimBot, TheSmartBotTakesTheRevivalAndTheFightGoesOn) {
  BotRig rig(SimBotKind::Smart);
  ASSERT_TRUE(rig.PlayIntoTheFight());
  ASSERT_GT(rig.refs.train->CurrentHp(), 0);
  game::UiManager& ui = *rig.refs.uiManager;
  rig.refs.train->TakeDamage(rig.refs.train->CurrentHp() + 1, false);
  ASSERT_TRUE(rig.PlayUntil([&] { return ui.revivePopupShown == 1; }, 10.0, false));
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 0.0f);
  rig.Frame(false);
  EXPECT_EQ(rig.bot.RevivalsAnswered(), 1);
  // The revive button's video plays to its end, then the train is back.
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.refs.gameManager->isReviveShown; }, 15.0, false));
  EXPECT_GT(rig.refs.train->CurrentHp(), 0);
  EXPECT_EQ(ui.countdownShown, 1);
  const std::vector<std::string> events = rig.EventNames();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "LEVEL_REVIVE_");
  EXPECT_EQ(events.back(), "LV_REVIVE__1_1_1");
  // The countdown gives the time back; the level is not lost.
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.scene.GetTime().TimeScale() == 1.0f; }, 5.0, false));
  EXPECT_EQ(ui.losePopupShown, 0);

  // The second break of the level has no revival to offer: the bot has nothing to answer.
  rig.refs.train->TakeDamage(rig.refs.train->CurrentHp() + 1, false);
  ASSERT_TRUE(rig.PlayUntil([&] { return ui.losePopupShown == 1; }, 10.0, false));
  EXPECT_EQ(ui.revivePopupShown, 1);
  EXPECT_EQ(rig.bot.RevivalsAnswered(), 1);
}

TEST(SimBot, TheIdleBotDeclinesTheRevivalAndTheLevelIsLost) {
  BotRig rig(SimBotKind::Idle);
  ASSERT_TRUE(rig.PlayIntoTheFight());
  ASSERT_GT(rig.refs.train->CurrentHp(), 0);
  game::UiManager& ui = *rig.refs.uiManager;
  rig.refs.train->TakeDamage(rig.refs.train->CurrentHp() + 1, false);
  ASSERT_TRUE(rig.PlayUntil([&] { return ui.revivePopupShown == 1; }, 10.0, false));
  rig.Frame(false);
  EXPECT_EQ(rig.bot.RevivalsAnswered(), 1);
  EXPECT_EQ(ui.losePopupShown, 1);
  EXPECT_EQ(ui.winPopupShown, 0);
  EXPECT_FALSE(rig.refs.gameManager->isReviveShown);
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(ui.IsBarrierShown());
  EXPECT_EQ(ui.countdownShown, 0);
}

TEST(SimBot, RanksARollsOffersTheWayAPlayerWould) {
  struct Case {
    std::vector<std::string_view> offers;
    float percentHp;
    std::size_t smart;
  };
  const Case cases[] = {
      {{"Heal", "AttackBoost", "HpBoost"}, 1.0f, 1},
      {{"DeathBomb", "Multishot", "AttackSpeedBoost"}, 1.0f, 2},
      {{"DouBullet", "Multishot"}, 1.0f, 1},
      {{"Piercingshot", "CriticalMaster"}, 1.0f, 1},
      {{"Heal", "Heal"}, 1.0f, 0},                 // a tie keeps the earlier reel
      {{"SomethingNew", "Heal"}, 1.0f, 1},         // unknown names come last
      {{"AttackBoost"}, 1.0f, 0},
      {{}, 1.0f, 0},
      // A train below half its hit points takes the heal over anything else ...
      {{"AttackBoost", "Multishot", "Heal"}, 0.49f, 2},
      // ... but not at half or above, and not when no reel shows one.
      {{"AttackBoost", "Multishot", "Heal"}, 0.5f, 0},
      {{"HpBoost", "Multishot", "AttackSpeedBoost"}, 0.1f, 2},
  };
  const SimBot smart(SimBotKind::Smart);
  const SimBot idle(SimBotKind::Idle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offers.empty() ? std::string("no offers") : std::string(c.offers[0]));
    EXPECT_EQ(smart.PickOffer(c.offers, c.percentHp), c.smart);
    EXPECT_EQ(idle.PickOffer(c.offers, c.percentHp), 0u);
  }
  EXPECT_GT(SimBot::Preference("AttackBoost"), SimBot::Preference("AttackSpeedBoost"));
  EXPECT_GT(SimBot::Preference("AttackSpeedBoost"), SimBot::Preference("Heal"));
  EXPECT_EQ(SimBot::Preference("NoSuchAbility"), 0);
}

TEST(SimBot, WaitsForTheReelsToStopThenTakesTheReelItPrefers) {
  for (const SimBotKind kind : {SimBotKind::Smart, SimBotKind::Idle}) {
    SCOPED_TRACE(kind == SimBotKind::Smart ? "smart" : "idle");
    BotRig rig(kind);
    game::SelectAbilityPopup& popup = *rig.refs.selectAbilityPopup;
    ASSERT_TRUE(rig.PlayUntil([&] { return popup.IsShowing(); }, 5.0, false));
    // Spinning: the bot looks, but has nothing to press yet.
    rig.Frame(false);
    EXPECT_EQ(rig.bot.ChoicesTaken(), 0);
    auto buttonsOn = [&] {
      for (const game::AbilityController* reel : popup.scrollers) {
        if (!reel->selectAbilityRepresentButton->IsInteractable()) {
          return false;
        }
      }
      return true;
    };
    while (!buttonsOn()) {
      rig.driver.Step();  // the bot is not asked while the reels spin
      ASSERT_LT(rig.driver.Seconds(), 15.0);
    }
    std::vector<std::string_view> offers;
    for (const game::AbilityController* reel : popup.scrollers) {
      offers.push_back(game::AbilityTypeName(reel->currentAbility.abilityType));
    }
    const std::size_t expected = rig.bot.PickOffer(offers, rig.refs.train->PercentHp());
    rig.Frame(false);
    ASSERT_EQ(rig.bot.ChoicesTaken(), 1);
    EXPECT_EQ(rig.bot.AbilitiesTaken(), std::vector<std::string>{std::string(offers[expected])});
    if (kind == SimBotKind::Idle) {
      EXPECT_EQ(expected, 0u);
    }
  }
}

TEST(SimBot, ASimulatedLevelReportsTheAbilitiesEachBotTook) {
  {
    // The simulator plays the level scene the game builds; it needs the ability popup in it.
    engine::MemoryStore store;
    engine::Scene scene;
    const game::LevelScene refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
    ASSERT_NE(refs.selectAbilityPopup, nullptr);
    ASSERT_NE(refs.selectAbilityPopup->scrollers[0], nullptr);
  }
  for (const char* bot : {"smart", "idle"}) {
    SCOPED_TRACE(bot);
    const testsupport::CommandLineResult r =
        testsupport::RunCli({"sim", "--store", ":memory:", "--quiet", "--level", "1", "--bot", bot, "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json report = nlohmann::json::parse(r.out);
    const nlohmann::json& abilities = report.at("levels").at(0).at("abilities");
    ASSERT_TRUE(abilities.is_array());
    // A new player's level 1 opens with the tutorial, not a choice: one choice per train level gained,
    // and the smart bot, which fights, gains some.
    EXPECT_LE(abilities.size(), static_cast<std::size_t>(report["levels"][0]["trainLevel"].get<int>() - 1));
    if (std::string_view(bot) == "smart") {
      EXPECT_GE(abilities.size(), 1u);
    }
    for (const auto& name : abilities) {
      EXPECT_TRUE(game::AbilityTypeByName(name.get<std::string>()).has_value()) << name;
    }
  }
}

TEST(SimBot, BothBotsTapTheTutorialOnceItsDemonstrationHasRunAWhile) {
  for (const SimBotKind kind : {SimBotKind::Smart, SimBotKind::Idle}) {
    BotRig rig(kind, 2, /*isTutorialShown=*/false);
    ASSERT_TRUE(rig.PlayUntil([] { return game::Tutorial::Current() != nullptr; }, 1.0, false));
    game::Tutorial& tutorial = *game::Tutorial::Current();
    // Not while the demonstration has not begun, nor before it has run its while.
    ASSERT_TRUE(rig.PlayUntil([&] { return tutorial.isInTutorial; }, 1.0, false));
    rig.Frame(false);
    EXPECT_FALSE(rig.refs.levelManager->isAutoControlGun) << "the aid leaves the gun to the tutorial";
    rig.PlayUntil([] { return false; }, SimBot::kTutorialTapAfter - 0.1, false);
    ASSERT_EQ(game::Tutorial::Current(), &tutorial);
    EXPECT_EQ(rig.store.GetInt(game::SavedKeyName::TutorialShowed, 0), 0);
    EXPECT_TRUE(rig.PlayUntil([] { return game::Tutorial::Current() == nullptr; }, 0.5, false));
    EXPECT_EQ(rig.store.GetInt(game::SavedKeyName::TutorialShowed, 0), 1);
    // The level goes on into its first fight, the smart bot's aid on again.
    EXPECT_TRUE(rig.PlayIntoTheFight());
    EXPECT_EQ(rig.refs.levelManager->isAutoControlGun, kind == SimBotKind::Smart);
  }
}

}  // namespace
}  // namespace app
