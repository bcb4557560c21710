#include "app/Sim.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>

#include "app/Cli.h"
#include "app/LevelStart.h"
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
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/train/TrainController.h"
#include "game/services/AdsManager.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/TrainGunProcess.h"
#include "game/ui/UiManager.h"
#include "game/util/RoundHalfEven.h"

namespace app {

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
  for (int i = 0; i < settings_.levels; ++i) {
    SimLevelResult level = PlayLevel(i == 0 ? settings_.firstLevel : 0, LevelSeed(settings_.seed, i));
    if (progress != nullptr) {
      *progress << SimReport::ProgressLine(level) << "\n" << std::flush;
    }
    report.AddLevel(std::move(level));
  }
  report.SetStoreCoins(store_.GetInt(game::SavedKeyName::CurrentCoin, 0));
  report.SetWallSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return report;
}

std::uint64_t Sim::LevelSeed(std::uint64_t seed, int playIndex) {
  if (playIndex == 0) {
    return seed;
  }
  // Each level played gets its own stream, so a replayed lost level is a new
  // fight rather than the same one again; the first keeps the run's seed, so
  // "--levels K" starts exactly as a one-level run does. splitmix64's finaliser.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(playIndex);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

SimLevelResult Sim::PlayLevel(int setLevel, std::uint64_t sceneSeed) {
  if (setLevel > 0) {
    // Before the build: the level manager reads it when it is created.
    store_.SetInt(game::SavedKeyName::CurrentLevel, setLevel);
  }
  engine::Scene scene(sceneSeed);
  int coinsBefore = store_.GetInt(game::SavedKeyName::CurrentCoin, 0);
  int eggsBefore = store_.GetInt(game::SavedKeyName::CurrentEgg, 0);
  SimLevelResult result;
  // The level rests on the home screen until the bot presses play (after the shop, for the smart one).
  const game::LevelScene refs = SetUpLevel(scene, store_, data_, services_);
  game::LevelManager& level = *refs.levelManager;
  game::UiManager& ui = *refs.uiManager;
  result.level = level.currentLevel;
  tally_.Begin(level);
  bot_.BeginLevel(refs);

  engine::HeadlessDriver driver(scene, static_cast<float>(settings_.dt));
  const auto framesFor = [&driver](double seconds) {
    return static_cast<std::int64_t>(std::ceil(seconds / driver.FrameDelta() - 1e-9));
  };
  const auto frameLimit = framesFor(settings_.levelTimeLimitSeconds);
  bool isDecided = false;
  bool isPlayPressed = false;
  std::int64_t endFrameLimit = 0;
  while (true) {
    if (!isDecided) {
      if (level.winCount > 0 || ui.winPopupShown > 0) {
        result.result = SimOutcome::Win;
      } else if (ui.losePopupShown > 0) {
        result.result = SimOutcome::Lose;
      } else if (driver.Frames() >= frameLimit) {
        result.result = SimOutcome::Timeout;
      }
      if (result.result != SimOutcome::Timeout || driver.Frames() >= frameLimit) {
        isDecided = true;
        result.frames = driver.Frames();
        result.simMilliseconds = SimReport::ToMilliseconds(driver.Seconds());
        result.trainLevel = refs.gameManager->CurrentTrainLevel();
        endFrameLimit = driver.Frames() + framesFor(kLevelEndTimeLimitSeconds);
        if (result.result == SimOutcome::Timeout) {
          break;
        }
      }
    }
    if (isDecided && (ui.loadingUi == nullptr || ui.loadingUi->isLoadingLevelRequested ||
                      driver.Frames() >= endFrameLimit)) {
      break;
    }
    // A full-screen ad covers the game: nothing is pressed until it has gone.
    if (!services_.isPausedForAd) {
      bot_.BeforeFrame();
    }
    if (!isPlayPressed && !ui.IsHomeShown()) {
      // What the shop spent is not the level's: its end's payment counts from here.
      isPlayPressed = true;
      coinsBefore = store_.GetInt(game::SavedKeyName::CurrentCoin, 0);
      eggsBefore = store_.GetInt(game::SavedKeyName::CurrentEgg, 0);
    }
    driver.Step();
    services_.AdvanceClock(driver.FrameDelta());
    FollowAdCard(scene, services_);
  }

  const game::GameManager& gm = *refs.gameManager;
  result.kills = tally_.Kills();
  // The flow counts a boss killed when its hit points run out (Plinket when
  // both its minions are down), and one that ran off as left.
  result.bossKills = level.bossKillCount;
  result.bossesLeft = level.bossLeftCount;
  result.coinsEarned = gm.coinLostInLevel;
  result.eggs = gm.eggLostCount;
  result.abilities = bot_.AbilitiesTaken();
  result.gun = bot_.GunPlayed();
  result.purchases = bot_.Purchases();
  result.gifts = bot_.GiftsTaken();
  result.revived = gm.isReviveShown;
  result.checkpoints = tally_.Checkpoints();
  result.waves = tally_.Waves();
  result.turns = tally_.Turns();
  result.crew = level.CrewAboard();
  result.mineCartTurns = level.mineCartTurns;
  // What the level's end paid, so the coins spent on station gifts during the level are added back.
  result.coinsPaid = store_.GetInt(game::SavedKeyName::CurrentCoin, 0) - coinsBefore + bot_.GiftCoinsSpent();
  result.eggsPaid = store_.GetInt(game::SavedKeyName::CurrentEgg, 0) - eggsBefore;
  if (refs.trainGunProcess != nullptr) {
    result.rewardsGranted = refs.trainGunProcess->rewardsGranted;
  }
  if (refs.adsManager != nullptr) {
    result.adsShown = refs.adsManager->shownByPlacement;
  }
  if (const game::TrainController* train = game::TrainController::InstanceIfAny()) {
    // The last hit may take the hit points below zero; the line says 0.
    result.trainHpPercent = std::max(0, static_cast<int>(game::RoundHalfEven(train->PercentHp() * 100.0f)));
  }
  tally_.End();
  scene.SendApplicationQuit();
  return result;
}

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
    reportFile.open(o.report, std::ios::binary | std::ios::trunc);
    if (!reportFile) {
      err << "railguard: --report: cannot write '" << o.report << "': " << std::strerror(errno) << "\n";
      return kExitBadInput;
    }
  }

  // The enemy kinds are classes, not data: the run plays with all four.
  const game::ShippedEnemyKinds kinds;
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
  reportFile.close();
  if (!reportFile) {
    err << "railguard: --report: writing '" << o.report << "' failed\n";
    return kExitInternal;
  }
  return kExitOk;
}

}  // namespace app
