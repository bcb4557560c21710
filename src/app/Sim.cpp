/*
 * Plays levels with a bot in one headless scene and turns each into a result, then writes the
 * report for the command line. RunSimCommand checks the flags, opens the outputs and runs a Sim;
 * Run and PlayLevel both go through Play, which holds the frame loop. Play detects starts, wins,
 * losses and hand-overs by comparing the game's running counters with values noted earlier, so
 * those notes must be taken at the right moment. Coins, eggs and the current level pass through
 * the store that the Sim borrows.
 */
#include "app/Sim.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>

#include "app/ArrivalSave.h"
#include "app/Cli.h"
#include "app/GameStart.h"
#include "app/RunOptions.h"
#include "app/ScopedLogLevel.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpRemoteConfigClient.h"
#include "engine/platform/JsonLinesAnalyticsSink.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/StorePaths.h"
#include "game/combat/ShippedEnemyKinds.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/flow/GameSession.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/train/TrainController.h"
#include "game/services/AdsManager.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/TrainGunProcess.h"
#include "game/ui/UiManager.h"
#include "game/util/RoundHalfEven.h"

namespace app {

// services_ and bot_ are built from settings_, so settings_ must stay declared before them in the
// class; the parameter itself has been moved from by then. The null clock makes RunServices create
// one that the frame loop advances.
Sim::Sim(const game::GameData& data, engine::KeyValueStore& store, SimSettings settings,
         engine::AnalyticsSink* analytics)
    : data_(data),
      store_(store),
      settings_(std::move(settings)),
      analytics_(analytics),
      services_(settings_.ads, data.services, nullptr, /*isViewerWatchingToEnd=*/true),
      bot_(settings_.bot) {
  services_.analytics = analytics_;
  services_.remoteConfig = settings_.remoteConfig;
}

SimReport Sim::Run(std::ostream* progress) {
  SimReport report(settings_.seed, settings_.dt);
  const auto started = std::chrono::steady_clock::now();
  Play(settings_.levels, [&](const SimLevelResult& level) {
    if (progress != nullptr) {
      *progress << SimReport::ProgressLine(level) << "\n" << std::flush;
    }
    report.AddLevel(level);
    return true;
  });
  report.SetStoreCoins(store_.GetInt(game::SavedKeyName::CurrentCoin, 0));
  report.SetWallSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return report;
}

// A level given here stays in the settings, so a later call with 0 writes that same level to the
// store again. If no level gets played, the result returned is a default one.
SimLevelResult Sim::PlayLevel(int setLevel) {
  if (setLevel > 0) {
    settings_.firstLevel = setLevel;
  }
  SimLevelResult played;
  Play(1, [&played](const SimLevelResult& level) {
    played = level;
    return false;
  });
  return played;
}

namespace {

// What a level's record reads from the game when it is decided (the next
// level's set-up resets these values; nothing changes them in between).
struct LevelEndSnapshot {
  int coinsEarned = 0;
  int eggs = 0;
  bool revived = false;
  int bossKills = 0;
  int bossesLeft = 0;
  std::vector<std::string> crew;
  int mineCartTurns = 0;
  int trainHpPercent = 0;

  void Take(const game::LevelScene& refs) {
    const game::GameManager& gm = *refs.gameManager;
    const game::LevelManager& level = *refs.levelManager;
    coinsEarned = gm.coinLostInLevel;
    eggs = gm.eggLostCount;
    revived = gm.isReviveShown;
    // The flow counts a boss killed when its hit points run out (Plinket when
    // both its minions are down), and one that ran off as left.
    bossKills = level.bossKillCount;
    bossesLeft = level.bossLeftCount;
    crew = level.CrewAboard();
    mineCartTurns = level.mineCartTurns;
    // Without a train the value stays 0. A PercentHp of 0.456 becomes 46.
    if (const game::TrainController* train = game::TrainController::InstanceIfAny()) {
      // The last hit may take the hit points below zero; the line says 0.
      trainHpPercent = std::max(0, static_cast<int>(game::RoundHalfEven(train->PercentHp() * 100.0f)));
    }
  }
};

// Gives what was added per placement between two running totals. With now {a: 3, b: 1} and then
// {a: 1, b: 1} the answer is {a: 2}; b is left out because nothing was added.
std::map<std::string, int> CountsSince(const std::map<std::string, int>& now, const std::map<std::string, int>& then) {
  std::map<std::string, int> since;
  for (const auto& [placement, count] : now) {
    const auto before = then.find(placement);
    const int added = count - (before != then.end() ? before->second : 0);
    if (added > 0) {
      since[placement] = added;
    }
  }
  return since;
}

}  // namespace

// Each turn of the outer loop waits for a level to start, steps it until it is decided, then steps
// its end until the next set-up. The count returned leaves out levels the bot walked away from.
int Sim::Play(int maxLevels, const std::function<bool(const SimLevelResult&)>& onLevel) {
  if (settings_.firstLevel > 0) {
    // Before the build: the level manager reads it when it is created.
    store_.SetInt(game::SavedKeyName::CurrentLevel, settings_.firstLevel);
  }
  engine::Scene scene(settings_.seed);
  scene.SetDrawn(false);  // nothing draws the simulator's scene: effects skip their motion
  const game::LevelScene refs = StartGame(scene, store_, data_, services_);
  game::LevelManager& level = *refs.levelManager;
  game::UiManager& ui = *refs.uiManager;
  bot_.BeginGame(refs);

  engine::HeadlessDriver driver(scene, static_cast<float>(settings_.dt));
  // Rounds up to whole frames: 1 s at 0.3 s a frame gives 4. The small subtraction keeps a
  // quotient that floating point left a hair above a whole number from costing an extra frame.
  const auto framesFor = [&driver](double seconds) {
    return static_cast<std::int64_t>(std::ceil(seconds / driver.FrameDelta() - 1e-9));
  };
  // The bot presses before the frame so that the frame sees its input. The advert clock then moves
  // by the same frame time, and the card is checked last, so a pause set here holds the bot back
  // from the next frame on.
  const auto step = [&] {
    // A full-screen ad covers the game: nothing is pressed until it has gone.
    if (!services_.isPausedForAd) {
      bot_.BeforeFrame();
    }
    driver.Step();
    services_.AdvanceClock(driver.FrameDelta());
    FollowAdCard(scene, services_);
  };
  // The session's count of level set-ups. A rise after a level has started means the game has
  // moved on from that play, whether to the next level, a replay or back home.
  const auto setUps = [] {
    const game::GameSession* session = game::GameSession::InstanceIfAny();
    return session != nullptr ? session->LevelsSetUp() : 0;
  };

  // The game's advert and reward records run on over the whole run; these marks say how much of
  // them earlier levels have already reported.
  std::map<std::string, int> adsSeen;
  std::size_t rewardsSeen = 0;
  int played = 0;
  // A bot leaves a level for the shop at most once before playing it; more means it is stuck.
  constexpr int kMostLeavesInARow = 3;
  int leftInARow = 0;
  while (played < maxLevels) {
    // To the level's start: the launch or the last level's loading, the home screen, the shop.
    const int starts = level.startCount;
    const std::int64_t startLimit = driver.Frames() + framesFor(kLevelEndTimeLimitSeconds);
    while (level.startCount == starts && driver.Frames() < startLimit) {
      step();
    }
    // Asks the counter again, not the frame number, so a level that starts on the last permitted
    // frame is still played.
    if (level.startCount == starts) {
      engine::Log::Error("sim: no level started within {} s of game time; the run ends", kLevelEndTimeLimitSeconds);
      break;
    }
    SimLevelResult result;
    result.level = level.currentLevel;
    // Taken after the start, so the set-up that prepared this level is not mistaken for the next
    // one.
    const int setUpsAtStart = setUps();
    tally_.Begin(level);
    bot_.BeginLevel();
    result.purchases = bot_.TakePurchases();
    result.gun = bot_.GunPlayed();
    // Read after the shop visit, so its purchases do not lower the amount paid. With 100 coins
    // here, 30 spent on gifts and 150 at the end, coinsPaid is 150 - 100 + 30 = 80.
    const int coinsBefore = store_.GetInt(game::SavedKeyName::CurrentCoin, 0);
    const int eggsBefore = store_.GetInt(game::SavedKeyName::CurrentEgg, 0);
    const int winsBefore = level.winCount;
    const int winPopupsBefore = ui.winPopupShown;
    const int losePopupsBefore = ui.losePopupShown;
    const std::int64_t startFrame = driver.Frames();
    const double startSeconds = driver.Seconds();
    // At the default settings this is 1800 s at 1/60 s a frame, or 108000 frames.
    const std::int64_t frameLimit = startFrame + framesFor(settings_.levelTimeLimitSeconds);

    bool isDecided = false;
    bool isLeft = false;
    std::int64_t endFrameLimit = 0;
    LevelEndSnapshot snapshot;
    while (true) {
      if (!isDecided && setUps() > setUpsAtStart) {
        isLeft = true;  // the bot left for the home screen (its shop) before the level was decided
        break;
      }
      if (!isDecided) {
        // The order settles ties: a win seen in the same frame as the lose popup or the time limit
        // counts as a win. Either the win count or the popup is enough, whichever moves first.
        if (level.winCount > winsBefore || ui.winPopupShown > winPopupsBefore) {
          result.result = SimOutcome::Win;
          isDecided = true;
        } else if (ui.losePopupShown > losePopupsBefore) {
          result.result = SimOutcome::Lose;
          isDecided = true;
        } else if (driver.Frames() >= frameLimit) {
          result.result = SimOutcome::Timeout;
          isDecided = true;
        }
        if (isDecided) {
          // Length is fixed at the moment of decision, so the popups and videos that follow do not
          // count towards it.
          result.frames = driver.Frames() - startFrame;
          result.simMilliseconds = SimReport::ToMilliseconds(driver.Seconds() - startSeconds);
          result.trainLevel = refs.gameManager->CurrentTrainLevel();
          endFrameLimit = driver.Frames() + framesFor(kLevelEndTimeLimitSeconds);
          snapshot.Take(refs);
          if (result.result == SimOutcome::Timeout) {
            bot_.LeaveLevel();
          }
        }
      }
      if (isDecided) {
        // The end has a limit of its own, counted from the decision, so a level decided late still
        // gets the full time to hand over.
        if (setUps() > setUpsAtStart || driver.Frames() >= endFrameLimit) {
          break;
        }
      }
      step();
    }
    // Tells a real hand-over from an end that ran out of time, since both leave the loop above.
    const bool isNextSetUp = setUps() > setUpsAtStart;
    if (isLeft) {
      // Not a play: the level starts again from the home screen. What it
      // took so far (the start choice) is forgotten with it.
      tally_.End();
      // With the limit at 3, the fourth leave in a row ends the run. A leave does not raise the
      // played count, so without this check a bot that keeps leaving would loop forever.
      if (++leftInARow > kMostLeavesInARow) {
        engine::Log::Error("sim: level {} was left {} times in a row; the run ends", result.level, leftInARow);
        break;
      }
      continue;
    }
    leftInARow = 0;

    result.kills = tally_.Kills();
    result.checkpoints = tally_.Checkpoints();
    result.waves = tally_.Waves();
    result.turns = tally_.Turns();
    tally_.End();
    result.abilities = bot_.AbilitiesTaken();
    result.gifts = bot_.GiftsTaken();
    result.coinsEarned = snapshot.coinsEarned;
    result.eggs = snapshot.eggs;
    result.revived = snapshot.revived;
    result.bossKills = snapshot.bossKills;
    result.bossesLeft = snapshot.bossesLeft;
    result.crew = snapshot.crew;
    result.mineCartTurns = snapshot.mineCartTurns;
    result.trainHpPercent = snapshot.trainHpPercent;
    // What the level's end paid, so the coins spent on station gifts during the level are added back.
    result.coinsPaid = store_.GetInt(game::SavedKeyName::CurrentCoin, 0) - coinsBefore + bot_.GiftCoinsSpent();
    result.eggsPaid = store_.GetInt(game::SavedKeyName::CurrentEgg, 0) - eggsBefore;
    if (refs.trainGunProcess != nullptr) {
      const std::vector<std::string>& granted = refs.trainGunProcess->rewardsGranted;
      // Copies the entries past the mark: with 2 already reported and 5 in the list, the last 3 go
      // to this level. The min keeps the start inside the list should it be shorter than the mark.
      result.rewardsGranted.assign(granted.begin() + static_cast<std::ptrdiff_t>(std::min(rewardsSeen, granted.size())),
                                   granted.end());
      rewardsSeen = granted.size();
    }
    if (refs.adsManager != nullptr) {
      result.adsShown = CountsSince(refs.adsManager->shownByPlacement, adsSeen);
      adsSeen = refs.adsManager->shownByPlacement;
    }
    ++played;
    // The result is handed over before the hand-over check matters, so a level whose end got stuck
    // is still reported.
    if (!onLevel(result) || !isNextSetUp) {
      if (!isNextSetUp) {
        engine::Log::Error("sim: level {} did not hand over to the next one; the run ends", result.level);
      }
      break;
    }
  }
  // The loop is left by break or by its own condition, so the scene gets its quit message however
  // the run ended.
  scene.SendApplicationQuit();
  return played;
}

// Flags are checked before anything is opened, so a mistyped bot, level, advert mode or frame time
// leaves the store and the output files untouched.
int RunSimCommand(const Options& o, const game::GameData& data, std::ostream& out, std::ostream& err) {
  SimSettings settings;
  const auto bot = SimBot::KindFromName(o.bot);
  if (!bot) {
    err << "railguard: --bot: '" << o.bot << "' is not a bot (smart or idle)\n";
    return kExitBadInput;
  }
  settings.bot = *bot;
  const int maxLevel = data.levels.levelData.MaxLevel();
  if (o.levelGiven && o.level > maxLevel) {
    err << "railguard: --level: " << o.level << " is past the last level of the level table (" << maxLevel
        << ")\n";
    return kExitBadInput;
  }
  if (o.arrive && !o.levelGiven) {
    err << "railguard: --arrive: needs --level, the level arrived at\n";
    return kExitBadInput;
  }
  // Zero makes Play leave the store's saved level as it is.
  settings.firstLevel = o.levelGiven ? o.level : 0;
  settings.levels = o.levels;
  settings.seed = o.seed;
  settings.dt = o.dt;
  settings.remoteConfig = o.remoteConfig;
  const auto ads = AdsModeFromName(o.ads);
  if (!ads) {
    err << "railguard: --ads: '" << o.ads << "' is not an ad mode (grant, refuse or off)\n";
    return kExitBadInput;
  }
  settings.ads = *ads;
  // The negated comparison also refuses NaN, which compares false with everything; infinity needs
  // the second test.
  if (!(o.dt > 0.0) || !std::isfinite(o.dt)) {
    err << "railguard: --dt: must be a positive number of seconds\n";
    return kExitBadInput;
  }

  std::string error;
  std::unique_ptr<engine::KeyValueStore> store = OpenRunStore(o.store, err);
  if (store == nullptr) {
    return kExitBadInput;
  }
  std::unique_ptr<engine::JsonLinesAnalyticsSink> analytics;
  if (!o.analyticsOut.empty()) {
    analytics = engine::JsonLinesAnalyticsSink::Open(o.analyticsOut, error);
    if (analytics == nullptr) {
      err << "railguard: --analytics-out: " << error << "\n";
      return kExitBadInput;
    }
  }
  // Opened before the run, so an unwritable path is refused before minutes of play.
  std::ofstream reportFile;
  if (!o.report.empty()) {
    // Opening with trunc empties an existing report here, before the run, so a later failure does
    // not leave the old one behind.
    reportFile.open(o.report, std::ios::binary | std::ios::trunc);
    if (!reportFile) {
      err << "railguard: --report: cannot write '" << o.report << "': " << std::strerror(errno) << "\n";
      return kExitBadInput;
    }
  }

  // The enemy kinds are classes, not data: the run plays with all four.
  const game::ShippedEnemyKinds kinds;
  if (o.arrive) {
    // The way there is the balance tool's, quiet: only the run is reported.
    const engine::IntKeyMap arrival = [&] {
      const ScopedLogLevel logLevel(true);
      return PlayArrivalCampaign(data, ArrivalCampaignSeed(o.seed), o.level, kLevelTimeLimitSeconds).For(o.level);
    }();
    // Must come before the Sim is run, because the game is built from this store.
    if (!WriteArrivalSave(*store, arrival)) {
      err << "railguard: --store: writing the arrival save failed\n";
      return kExitInternal;
    }
  }
  // The block ends the Sim and restores the log level before the store is flushed. The analytics
  // sink is declared outside it because the Sim only borrows the pointer.
  SimReport report = [&] {
    const ScopedLogLevel logLevel(o.quiet);
    Sim sim(data, *store, settings, analytics.get());
    return sim.Run(o.quiet ? nullptr : &err);
  }();
  store->Flush();
  const std::string json = report.ToJson();
  if (o.report.empty()) {
    out << json << std::flush;
    return out ? kExitOk : kExitInternal;
  }
  reportFile << json;
  // Closing writes out what is still buffered, so a full disk may show up only here; the stream is
  // therefore tested after the close.
  reportFile.close();
  if (!reportFile) {
    err << "railguard: --report: writing '" << o.report << "' failed\n";
    return kExitInternal;
  }
  return kExitOk;
}

}  // namespace app
