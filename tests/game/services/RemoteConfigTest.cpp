// The remote configuration through a run: defaults from the data file, the
// saved values at start, a fetch through the scene's services that replaces
// them, the save at quit, and the readers the ad and ability rules use.
#include "game/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/CompletionQueue.h"
#include "engine/platform/HttpRemoteConfigClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedStore.h"
#include "game/level/LevelManager.h"
#include "game/services/RemoteConfigDefaults.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"
#include "support/RealTimeSteps.h"

namespace game {
namespace {

using engine::RemoteConfigFetchStatus;
using K = RemoteConfigKeys;

// Makes an owned string of the key's name, for use as a store key or in a map of served values.
std::string Name(K key) { return std::string(RemoteConfigKeyName(key)); }

// A faulty file is recorded as a test failure, but the caller still gets a default-constructed set
// and can go on.
RemoteConfigDefaults ShippedDefaults() {
  const RemoteConfigDefaultsLoad load =
      LoadRemoteConfigDefaults(std::filesystem::path(RAILGUARD_SOURCE_DATA_DIR) / kRemoteConfigFileName);
  EXPECT_TRUE(load.errors.empty()) << (load.errors.empty() ? "" : load.errors.front());
  return load.defaults.value_or(RemoteConfigDefaults{});
}

// A service that answers every fetch with a chosen status and values, on the next pump.
class ScriptedClient final : public engine::RemoteConfigClient {
 public:
  // The served values stay hidden from GetString until Activate has run.
  ScriptedClient(RemoteConfigFetchStatus status, engine::RemoteConfigValues served)
      : completions_("scripted remote configuration"), status_(status), served_(std::move(served)) {}

  bool IsAvailable() const override { return true; }
  // Callbacks run only from here, so no answer can arrive before the frame that pumps the client.
  void Pump(double /*realTime*/) override { completions_.Drain(); }
  void SetDefaults(engine::RemoteConfigValues defaults, std::function<void()> onDone) override {
    // The values are stored at once, but the caller hears of it on a later pump. That gap lets a
    // test see whether the fetch waits.
    defaults_ = std::move(defaults);
    completions_.Post(std::move(onDone));
  }
  void Fetch(const engine::RemoteConfigFetchSettings& settings,
             std::function<void(const engine::RemoteConfigFetchInfo&)> onDone) override {
    // Recorded when the call is made, not when it is answered, so a test can tell that a fetch has
    // started.
    lastSettings = settings;
    completions_.Post([this, done = std::move(onDone)] {
      last_.status = status_;
      // Filled in for every status, though only a throttled answer gives it a meaning.
      last_.throttledUntil = std::chrono::system_clock::now() + std::chrono::minutes(5);
      done(last_);
    });
  }
  const engine::RemoteConfigFetchInfo& LastFetch() const override { return last_; }
  void Activate(std::function<void(bool)> onDone) override {
    completions_.Post([this, done = std::move(onDone)] {
      // Swaps the served values in whatever the fetch status was. A caller that activated after a
      // failed fetch would therefore show them, which the test of unsuccessful answers relies on.
      active_ = served_;
      done(true);
    });
  }
  std::optional<std::string> GetString(std::string_view key) const override {
    // An activated value wins over a default, and a key found in neither gives nullopt.
    if (const auto it = active_.find(key); it != active_.end()) {
      return it->second;
    }
    if (const auto it = defaults_.find(key); it != defaults_.end()) {
      return it->second;
    }
    return std::nullopt;
  }

  // Empty until the first Fetch.
  std::optional<engine::RemoteConfigFetchSettings> lastSettings;

 private:
  engine::CompletionQueue completions_;
  RemoteConfigFetchStatus status_;
  engine::RemoteConfigValues served_;
  engine::RemoteConfigValues defaults_;
  engine::RemoteConfigValues active_;
  engine::RemoteConfigFetchInfo last_;
};

// One run of the game's start: scene, store, services, the manager with the shipped defaults.
class GameRun {
 public:
  explicit GameRun(engine::KeyValueStore& store, std::unique_ptr<engine::RemoteConfigClient> client = nullptr,
               bool hasServices = true)
      : driver(scene) {
    // Bound before the config is touched, since the saved values are loaded through it further
    // down.
    SavedStore::Bind(store);
    if (hasServices) {
      // Without a client the component keeps the one it starts with, which the tests use as the
      // case of no network.
      services = &scene.CreateObject("Services").AddComponent<engine::PlatformServices>();
      if (client) {
        services->Set(std::move(client));
      }
    }
    config = &RemoteConfig::Instance();
    // Defaults go in first and the saved values over them. The other way round, the defaults would
    // overwrite what the last run saved.
    config->SetDefaults(ShippedDefaults());
    config->LoadingOldRemoteConfigStored();
  }

  // Frames until the condition holds (a worker thread may be answering).
  bool StepUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(5)) {
    // The limit is in real seconds, not frames, because a worker thread does not advance with the
    // steps.
    return testsupport::StepUntilRealTime(driver, condition, limit);
  }

  // Declared before the driver, which is built from it and so must also be destroyed first.
  engine::Scene scene;
  engine::HeadlessDriver driver;
  engine::PlatformServices* services = nullptr;
  RemoteConfig* config = nullptr;
};

// Lists the current values in the order of infos, which is indexed by key, so the result can be
// compared with Defaults() in one go.
std::vector<int> Values(const RemoteConfig& config) {
  std::vector<int> values;
  for (const RemoteConfigInfo& info : config.infos) {
    values.push_back(info.value);
  }
  return values;
}

std::vector<int> Defaults(const RemoteConfigDefaults& defaults) {
  return std::vector<int>(defaults.values.begin(), defaults.values.end());
}

// Looks for presence, not value, so a key saved as 0 counts as well.
bool HasAnyKey(const engine::KeyValueStore& store) {
  for (const std::string_view name : kRemoteConfigKeyNames) {
    if (store.HasKey(name)) {
      return true;
    }
  }
  return false;
}

TEST(RemoteConfigKeys, NamesAreUniqueAndEveryPlacementHasItsSwitch) {
  // A set drops repeats, so it reaches the full count only if no two names are equal.
  std::set<std::string_view> seen(kRemoteConfigKeyNames.begin(), kRemoteConfigKeyNames.end());
  EXPECT_EQ(seen.size(), kRemoteConfigKeyCount);
  for (std::size_t i = 0; i < kRemoteConfigKeyCount; ++i) {
    // The name at position i must lead back to the key numbered i, so a list out of step with the
    // enum fails here.
    EXPECT_EQ(RemoteConfigKeyFromName(kRemoteConfigKeyNames[i]), static_cast<K>(i));
  }
  // Two names are spelled out because the loop above would still pass if a name were changed. The
  // names are also the store's keys, so a changed one would no longer find its saved value.
  EXPECT_EQ(RemoteConfigKeyName(K::TimeOpenAdsFromBackgroundToForceground), "TimeOpenAdsFromBackgroundToForceground");
  EXPECT_EQ(RemoteConfigKeyName(K::JoystickType), "JoystickType");
  for (const std::string_view name : kInterAdTypeNames) {
    // The switch's name is built from the placement's name, so a new placement needs a key of that
    // exact form.
    EXPECT_TRUE(RemoteConfigKeyFromName("TurnOnInter_" + std::string(name))) << name;
  }
  for (const std::string_view name : kOpenAdTypeNames) {
    EXPECT_TRUE(RemoteConfigKeyFromName("TurnOnOpenAd_" + std::string(name))) << name;
  }
}

TEST(RemoteConfigDefaults, TheShippedFileGivesEveryKey) {
  const RemoteConfigDefaults defaults = ShippedDefaults();
  // Checks relations and signs, not exact numbers, so the shipped values can be tuned without
  // touching the test.
  EXPECT_GE(defaults.Get(K::LevelStartShowInter), 1);
  EXPECT_GT(defaults.Get(K::ChangeGunCooldown), 0);
  EXPECT_LE(defaults.Get(K::LevelStartShowInterAfterChooseAbility),
            defaults.Get(K::LevelFinishShowInterAfterChooseAbility));
}

TEST(RemoteConfigDefaults, AnyProblemRefusesTheWholeFileNamingTheKey) {
  // Each key gets its own position as its value. The edits below search for texts such as
  // "JoystickType": 23, so adding or moving a key shifts the numbers they must look for.
  std::string complete = "{";
  for (std::size_t i = 0; i < kRemoteConfigKeyCount; ++i) {
    complete += "\"" + std::string(kRemoteConfigKeyNames[i]) + "\": " + std::to_string(i) + ", ";
  }
  // A name with a leading underscore is accepted as a note. It also ends the object without a
  // trailing comma.
  complete += "\"_about\": \"notes\"}";
  const RemoteConfigDefaultsLoad good = ParseRemoteConfigDefaults(complete, "remote_config.json");
  ASSERT_TRUE(good.errors.empty()) << good.errors.front();
  ASSERT_TRUE(good.defaults);
  EXPECT_EQ(good.defaults->Get(K::JoystickType), 23);

  // Works on a copy and replaces the first match. The searched text must be present, because
  // replace throws when find returns npos.
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = complete;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string text;
    std::string message;
  };
  // Each row makes one change and gives the start of the error it must cause. 2147483648 and
  // -2147483649 lie one step outside the 32-bit range, and a finish level of 12 falls below the
  // start level, which is 13 by its position.
  const std::vector<Case> cases = {
      {edited("\"JoystickType\": 23, ", ""), "remote_config.json: JoystickType: missing"},
      {edited("\"_about\"", "\"JoystickTipe\": 1, \"_about\""), "remote_config.json: JoystickTipe: is not a key"},
      {edited("\"_about\"", "\"ChangeGunCooldown\": 4, \"_about\""), "remote_config.json: ChangeGunCooldown: appears 2 times"},
      {edited("\"TimeBetween2Inter\": 1", "\"TimeBetween2Inter\": \"1\""), "remote_config.json: TimeBetween2Inter: must be a whole number"},
      {edited("\"TimeBetween2Inter\": 1", "\"TimeBetween2Inter\": 1.5"), "remote_config.json: TimeBetween2Inter: must be a whole number"},
      {edited("\"TimeBetween2Inter\": 1", "\"TimeBetween2Inter\": 2147483648"), "remote_config.json: TimeBetween2Inter: must be a whole number"},
      {edited("\"TimeBetween2Inter\": 1", "\"TimeBetween2Inter\": -2147483649"), "remote_config.json: TimeBetween2Inter: must be a whole number"},
      {edited("\"ChangeGunCooldown\": 19", "\"ChangeGunCooldown\": -3"), "remote_config.json: ChangeGunCooldown: must not be negative, found -3"},
      {edited("\"LevelFinishShowInterAfterChooseAbility\": 14", "\"LevelFinishShowInterAfterChooseAbility\": 12"),
       "remote_config.json: LevelFinishShowInterAfterChooseAbility: must not come before LevelStartShowInterAfterChooseAbility (13), found 12"},
      {"[1, 2]", "remote_config.json: the file: must be an object"},
      {"{\"LevelStartShowInter\": ", "remote_config.json: line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const RemoteConfigDefaultsLoad load = ParseRemoteConfigDefaults(c.text, "remote_config.json");
    // One bad key is enough to withhold the whole set, so no caller can get half a configuration.
    EXPECT_FALSE(load.defaults.has_value());
    ASSERT_FALSE(load.errors.empty());
    bool isFound = false;
    for (const std::string& error : load.errors) {
      // Any of the errors may match, but only from its first character, so the file name and key
      // must lead the message.
      isFound = isFound || error.find(c.message) == 0;
    }
    EXPECT_TRUE(isFound) << load.errors.front();
  }
  // Extremes of 32 bits are fine where a key has no sign rule (a switch is on only at exactly 1).
  const RemoteConfigDefaultsLoad extremes = ParseRemoteConfigDefaults(
      edited("\"TurnOnInter_NextStation\": 5,", "\"TurnOnInter_NextStation\": -2147483648,"), "remote_config.json");
  ASSERT_TRUE(extremes.defaults) << extremes.errors.front();
  // The lowest 32-bit value passes for a switch, while -3 was refused above for ChangeGunCooldown,
  // which has a sign rule.
  EXPECT_EQ(extremes.defaults->Get(K::TurnOnInter_NextStation), -2147483648);

  // A file that cannot be read gives one error in the result, which names the file without its
  // folder.
  const RemoteConfigDefaultsLoad absent = LoadRemoteConfigDefaults("/nonexistent/remote_config.json");
  ASSERT_EQ(absent.errors.size(), 1u);
  EXPECT_EQ(absent.errors.front().find("remote_config.json: cannot be read"), 0u) << absent.errors.front();
}

TEST(RemoteConfig, FirstRunWithoutNetworkSeesTheDefaultsAndSavesNothing) {
  // Having no network can mean a client that cannot fetch or no services component at all, and
  // both must end the same way.
  for (const bool hasServices : {true, false}) {
    SCOPED_TRACE(hasServices ? "null client of the services" : "no services in the scene");
    engine::MemoryStore store;
    testsupport::LogCapture log;
    GameRun run(store, nullptr, hasServices);
    EXPECT_EQ(Values(*run.config), Defaults(ShippedDefaults()));
    run.config->FetchOrSetDefaultValue();
    // A few frames are enough for the failure to be reported, since no worker thread is involved.
    run.driver.Step(5);
    EXPECT_NE(log.Text().find("Fetch failed for unknown reason"), std::string::npos) << log.Text();
    EXPECT_FALSE(run.config->isFetched);
    EXPECT_EQ(Values(*run.config), Defaults(ShippedDefaults()));
    EXPECT_EQ(run.config->ChangeGunCooldown(), ShippedDefaults().Get(K::ChangeGunCooldown));
    run.scene.SendApplicationQuit();
    // Saved values replace the defaults at start, so saving them here would hide any later change
    // to the data file.
    EXPECT_FALSE(HasAnyKey(store));
  }
}

TEST(RemoteConfig, SavedValuesReplaceTheirDefaultsAtStart) {
  engine::MemoryStore store;
  // Written before the run is built, because GameRun loads the saved values in its constructor.
  store.SetInt(Name(K::TimeBetween2Inter), 45);
  // A saved 0 must count as a value. A test for non-zero instead of presence would lose it.
  store.SetInt(Name(K::LogicRollAbility017), 0);
  GameRun run(store);
  // Starts from the full default list and changes two entries, so the comparison also shows that
  // no other key moved.
  std::vector<int> expected = Defaults(ShippedDefaults());
  expected[static_cast<std::size_t>(K::TimeBetween2Inter)] = 45;
  expected[static_cast<std::size_t>(K::LogicRollAbility017)] = 0;
  EXPECT_EQ(Values(*run.config), expected);
  EXPECT_EQ(run.config->TimeBetween2Inter(), 45);
  EXPECT_EQ(run.config->LogicRollAbility(), 0);
  // The saved number replaces value only, and defaultValue still holds what the data file said.
  EXPECT_EQ(run.config->infos[static_cast<std::size_t>(K::TimeBetween2Inter)].defaultValue,
            ShippedDefaults().Get(K::TimeBetween2Inter));
}

TEST(RemoteConfig, AServedConfigReachesTheReadersIsSavedAtQuitAndStartsTheNextRun) {
  testsupport::ScratchDir dir;
  // Mixes plain numbers with numbers in quotes, which must both be read, and adds a name that is
  // no key, which must be ignored.
  const auto served = dir.Write("served.json", R"({"LevelStartShowInter": 6, "TimeBetween2Inter": "75",
      "ChangeGunCooldown": 9, "TurnOnInter_ExitGame": 0, "LogicRollAbility017": "0", "SomethingElse": "x"})");
  engine::MemoryStore store;
  // Lives outside both blocks so that the second run can be compared with the first after that one
  // is gone.
  std::vector<int> fetched;
  {
    GameRun run(store, std::make_unique<engine::HttpRemoteConfigClient>("file://" + served.string()));
    run.config->FetchOrSetDefaultValue();
    ASSERT_TRUE(run.StepUntil([&] { return run.config->isFetched; }));
    EXPECT_EQ(run.config->LevelStartShowInter(), 6);
    EXPECT_EQ(run.config->TimeBetween2Inter(), 75);
    EXPECT_EQ(run.config->ChangeGunCooldown(), 9);
    EXPECT_FALSE(run.config->IsTurnOn(InterAdType::ExitGame));
    EXPECT_EQ(run.config->LogicRollAbility(), 0);
    EXPECT_EQ(run.config->TimeBetween2OpenAds(), ShippedDefaults().Get(K::TimeBetween2OpenAds))
        << "a key the service did not send keeps its value";
    // The fetched values are in use but not yet in the store, as only the quit below writes them.
    EXPECT_FALSE(HasAnyKey(store)) << "nothing is saved before quitting";
    {
      // The inner block limits the count to these 30 frames and leaves out the fetch itself.
      testsupport::AllocationCounter counter;
      run.driver.Step(30);
      EXPECT_EQ(counter.Count(), 0u) << "frames after the fetch allocate nothing";
    }
    fetched = Values(*run.config);
    run.scene.SendApplicationQuit();
    for (const RemoteConfigInfo& info : run.config->infos) {
      // The fallback of -999 makes a missing key show up as a mismatch.
      EXPECT_EQ(store.GetInt(RemoteConfigKeyName(info.remoteConfigInfo), -999), info.value);
    }
  }
  {
    // The next run cannot fetch (the file is gone): it plays on the saved values and saves nothing.
    std::filesystem::remove(served);
    testsupport::LogCapture log;
    GameRun run(store, std::make_unique<engine::HttpRemoteConfigClient>("file://" + served.string()));
    EXPECT_EQ(Values(*run.config), fetched);
    run.config->FetchOrSetDefaultValue();
    // Waits for the log line because isFetched stays false on failure and cannot signal the end.
    ASSERT_TRUE(run.StepUntil([&] { return log.Text().find("Fetch failed for unknown reason") != std::string::npos; }));
    EXPECT_FALSE(run.config->isFetched);
    EXPECT_EQ(Values(*run.config), fetched);
    // The saved values equal the current ones, so a save could not be seen by comparing them. With
    // one key removed, any write at quit would bring it back.
    store.DeleteKey(Name(K::JoystickType));
    run.scene.SendApplicationQuit();
    EXPECT_FALSE(store.HasKey(Name(K::JoystickType))) << "a run whose fetch failed writes nothing";
  }
}

TEST(RemoteConfig, TheFetchAlwaysGoesToTheServerWithTheCurrentValuesAsDefaults) {
  engine::MemoryStore store;
  store.SetInt(Name(K::JoystickType), 2);
  auto client = std::make_unique<ScriptedClient>(RemoteConfigFetchStatus::Success, engine::RemoteConfigValues{});
  // Ownership moves into the run on the next lines. The raw pointer stays usable as long as the
  // run's services keep the client.
  ScriptedClient* scripted = client.get();
  GameRun run(store, std::move(client));
  run.config->FetchOrSetDefaultValue();
  // No frame has been stepped, so the client has not yet answered SetDefaults, and Fetch must wait
  // for that answer.
  EXPECT_FALSE(scripted->lastSettings) << "the fetch waits for the defaults to be set";
  ASSERT_TRUE(run.StepUntil([&] { return run.config->isFetched; }));
  ASSERT_TRUE(scripted->lastSettings);
  // With an expiry of zero no cached answer is fresh enough, so the request always goes out.
  EXPECT_EQ(scripted->lastSettings->cacheExpirationSeconds, 0.0);
  // The client got the saved 2 as text, not the shipped default. A key the service leaves out
  // therefore falls back to the player's current value.
  EXPECT_EQ(scripted->GetString(Name(K::JoystickType)), "2");
  EXPECT_EQ(run.config->JoystickType(), 2) << "nothing served: the values handed over come back";
}

TEST(RemoteConfig, ThrottledAndPendingAnswersAreLoggedAndChangeNothing) {
  struct Case {
    RemoteConfigFetchStatus status;
    const char* logged;
  };
  // The throttled message ends in a time that changes with each run, so only the first two digits
  // of the year are matched.
  for (const Case& c : {Case{RemoteConfigFetchStatus::Throttled, "Fetch throttled until 20"},
                        Case{RemoteConfigFetchStatus::Pending, "Latest Fetch call still pending."},
                        Case{RemoteConfigFetchStatus::Failed, "Fetch failed for unknown reason"}}) {
    SCOPED_TRACE(c.logged);
    engine::MemoryStore store;
    testsupport::LogCapture log;
    // The served 8 would appear in the values if the config activated after one of these answers.
    GameRun run(store, std::make_unique<ScriptedClient>(c.status, engine::RemoteConfigValues{{"ChangeGunCooldown", "8"}}));
    run.config->FetchOrSetDefaultValue();
    ASSERT_TRUE(run.StepUntil([&] { return log.Text().find(c.logged) != std::string::npos; })) << log.Text();
    // Steps on after the log line so that a late change would still be caught.
    run.driver.Step(3);
    EXPECT_FALSE(run.config->isFetched);
    EXPECT_EQ(Values(*run.config), Defaults(ShippedDefaults()));
    run.scene.SendApplicationQuit();
    EXPECT_FALSE(HasAnyKey(store));
  }
}

TEST(RemoteConfig, AValueThatIsNotADecimalIntegerStopsTheUpdateAtItsKey) {
  struct Case {
    const char* text;
    std::optional<int> parsed;  // nullopt: the update stops here
  };
  // Spaces around the number and one leading sign are allowed. 2147483647 is the largest int and
  // passes, while one more stops the update instead of wrapping or being clamped.
  const std::vector<Case> cases = {
      {"12", 12},         {" 12 ", 12},      {"+7", 7},       {"-4", -4},        {"2147483647", 2147483647},
      {"abc", {}},        {"1.5", {}},       {"", {}},        {"12a", {}},       {"2147483648", {}},
      {"0x10", {}},       {"+-1", {}},       {"1 2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    engine::MemoryStore store;
    // Two keys come before the tested one and two after it. The update follows the order of the
    // keys, not of their names: JoystickType would sort early by name, yet it keeps its default
    // when the update stops.
    engine::RemoteConfigValues served = {
        {Name(K::LevelStartShowInter), "41"},
        {Name(K::TimeBetween2Inter), "42"},
        {Name(K::TimeBetweenInterAndVideoReward), c.text},
        {Name(K::TimeBetweenInterAndOpenAds), "44"},
        {Name(K::JoystickType), "45"},
    };
    GameRun run(store, std::make_unique<ScriptedClient>(RemoteConfigFetchStatus::Success, std::move(served)));
    run.config->FetchOrSetDefaultValue();
    ASSERT_TRUE(run.StepUntil([&] { return run.config->isFetched; }));
    run.driver.Step(2);
    const RemoteConfigDefaults defaults = ShippedDefaults();
    EXPECT_EQ(run.config->LevelStartShowInter(), 41);
    EXPECT_EQ(run.config->TimeBetween2Inter(), 42);
    // A readable value lets the update run through to the last key. Otherwise the tested key and
    // those after it keep their defaults, while 41 and 42 stay in place.
    if (c.parsed) {
      EXPECT_EQ(run.config->TimeBetweenInterAndVideoReward(), *c.parsed);
      EXPECT_EQ(run.config->TimeBetweenInterAndOpenAds(), 44);
      EXPECT_EQ(run.config->JoystickType(), 45);
    } else {
      EXPECT_EQ(run.config->TimeBetweenInterAndVideoReward(), defaults.Get(K::TimeBetweenInterAndVideoReward));
      EXPECT_EQ(run.config->TimeBetweenInterAndOpenAds(), defaults.Get(K::TimeBetweenInterAndOpenAds));
      EXPECT_EQ(run.config->JoystickType(), defaults.Get(K::JoystickType));
    }
    EXPECT_TRUE(run.config->isFetched) << "the activation counts even when the update stops";
    run.scene.SendApplicationQuit();
    // A half-finished update is still saved at quit, because isFetched was set.
    EXPECT_EQ(store.GetInt(Name(K::TimeBetween2Inter), 0), 42);
  }
}

TEST(RemoteConfig, AServedTextThatStopsTheUpdateIsLoggedEscapedAndShort) {
  // The text is the server's: raw, it could forge log lines, drive the terminal or fill the log.
  const std::string served = "\x1b[2J\n[warning] forged line" + std::string(5000, 'x');
  engine::MemoryStore store;
  testsupport::LogCapture log;
  GameRun run(store, std::make_unique<ScriptedClient>(
                         RemoteConfigFetchStatus::Success,
                         engine::RemoteConfigValues{{Name(K::TimeBetweenInterAndVideoReward), served}}));
  run.config->FetchOrSetDefaultValue();
  ASSERT_TRUE(run.StepUntil([&] { return run.config->isFetched; }));
  const std::string text = log.Text();
  EXPECT_NE(text.find("TimeBetweenInterAndVideoReward is not a decimal integer"), std::string::npos) << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  // The words may appear in the log, but not at the start of a line of their own.
  EXPECT_EQ(text.find("\n[warning] forged"), std::string::npos) << text;
  // The limit covers everything captured during the run, so the 5000 characters must have been
  // cut.
  EXPECT_LT(text.size(), 1000u) << text;
}

TEST(RemoteConfig, APlacementIsOnOnlyWhenItsOwnSwitchIsExactlyOne) {
  engine::MemoryStore store;
  GameRun run(store);
  // Picks the switches by their name's prefix, which covers both ad kinds and leaves times and
  // levels alone.
  const auto setAllSwitches = [&](int value) {
    for (RemoteConfigInfo& info : run.config->infos) {
      if (RemoteConfigKeyName(info.remoteConfigInfo).starts_with("TurnOn")) {
        info.value = value;
      }
    }
  };
  // 2 and -1 are there because a plain test for non-zero would take them as on.
  for (const int value : {0, 2, -1}) {
    setAllSwitches(value);
    // The count of 6 is written out in each of these loops, so a further placement is not tested
    // until they are raised.
    for (int t = 0; t < 6; ++t) {
      EXPECT_FALSE(run.config->IsTurnOn(static_cast<InterAdType>(t))) << value << " " << t;
    }
    EXPECT_FALSE(run.config->IsTurnOn(OpenAdType::OpenApp)) << value;
    EXPECT_FALSE(run.config->IsTurnOn(OpenAdType::BackToGame)) << value;
  }
  for (int t = 0; t < 6; ++t) {
    setAllSwitches(0);
    const auto type = static_cast<InterAdType>(t);
    // Finds the switch by its built name, not through IsTurnOn, so the test does not lean on the
    // mapping it checks. The dereference needs the key to exist, which the key names test covers.
    run.config->infos[static_cast<std::size_t>(*RemoteConfigKeyFromName("TurnOnInter_" + std::string(InterAdTypeName(type))))]
        .value = 1;
    for (int other = 0; other < 6; ++other) {
      // With one switch on, exactly the matching placement may answer yes. A placement that read
      // its neighbour's switch would fail twice, once for each of the two.
      EXPECT_EQ(run.config->IsTurnOn(static_cast<InterAdType>(other)), other == t) << t << " " << other;
    }
    EXPECT_FALSE(run.config->IsTurnOn(OpenAdType::OpenApp));
  }
  setAllSwitches(0);
  // The same check for the other ad kind: one open ad switch must not turn on the other.
  run.config->infos[static_cast<std::size_t>(K::TurnOnOpenAd_BackToGame)].value = 1;
  EXPECT_TRUE(run.config->IsTurnOn(OpenAdType::BackToGame));
  EXPECT_FALSE(run.config->IsTurnOn(OpenAdType::OpenApp));
}

TEST(RemoteConfig, TheAfterChooseAbilityWindowIncludesBothBounds) {
  engine::MemoryStore store;
  GameRun run(store);
  LevelManager& levels = LevelManager::Instance();
  auto& infos = run.config->infos;
  // Equal bounds make a window of one level. If either bound were exclusive, level 5 would fall
  // outside and the window would be empty.
  infos[static_cast<std::size_t>(K::LevelStartShowInterAfterChooseAbility)].value = 5;
  infos[static_cast<std::size_t>(K::LevelFinishShowInterAfterChooseAbility)].value = 5;
  infos[static_cast<std::size_t>(K::TurnOnInter_AfterChooseAbility)].value = 1;
  for (const int level : {1, 4, 5, 6, 10}) {
    // The rule takes the level from the LevelManager instance, not as an argument, so it has to be
    // set before each call.
    levels.currentLevel = level;
    EXPECT_EQ(run.config->InLevelShowInterChooseAbility(), level == 5) << level;
  }
  levels.currentLevel = 5;
  // Level 5 is inside the window, so only the switch can make this false, and 2 does not count as
  // on.
  infos[static_cast<std::size_t>(K::TurnOnInter_AfterChooseAbility)].value = 2;
  EXPECT_FALSE(run.config->InLevelShowInterChooseAbility());
  infos[static_cast<std::size_t>(K::TurnOnInter_AfterChooseAbility)].value = 1;
  infos[static_cast<std::size_t>(K::LevelFinishShowInterAfterChooseAbility)].value = 8;
  // Tries both bounds and the levels just outside them: 5 and 8 pass, 4 and 9 do not.
  for (const int level : {4, 5, 8, 9}) {
    levels.currentLevel = level;
    EXPECT_EQ(run.config->InLevelShowInterChooseAbility(), level >= 5 && level <= 8) << level;
  }
}

}  // namespace
}  // namespace game
