// The null services refuse everything, through the same callbacks a real
// service would use and only on a pump, so the game's failure paths run with
// no outside service at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/NullAdMediation.h"
#include "engine/platform/NullAnalyticsSink.h"
#include "engine/platform/NullAppOpenAds.h"
#include "engine/platform/NullLocalNotifications.h"
#include "engine/platform/NullRemoteConfigClient.h"
#include "engine/platform/NullRevenueAttribution.h"

namespace engine {
namespace {

// Calls are made first and answered later: everything up to the empty events check only queues
// work, and one Pump then delivers all the answers.
TEST(NullAdMediationTest, LoadsAndShowsFailOnThePumpAndNothingIsEverReady) {
  NullAdMediation ads;
  std::vector<std::string> events;
  ads.Initialize("key", [&](bool ok) { events.push_back(ok ? "init ok" : "init failed"); });
  ads.LoadInterstitial([&](bool loaded, std::string_view error) {
    events.push_back(std::string(loaded ? "loaded" : "load failed: ") + std::string(error));
  });
  AdShowCallbacks callbacks;
  // The opened, rewarded and closed handlers are there to catch strays: if a failed show called
  // one of them, its line would break the exact comparison below.
  callbacks.onOpened = [&] { events.push_back("opened"); };
  callbacks.onRewarded = [&] { events.push_back("rewarded"); };
  callbacks.onClosed = [&] { events.push_back("closed"); };
  callbacks.onShowFailed = [&](std::string_view reason) { events.push_back("show failed: " + std::string(reason)); };
  ads.ShowRewarded("Revive", callbacks);
  ads.ShowInterstitial("NextStation", callbacks);
  // Nothing listens for the banner's outcome, so it adds no line to events. Its failure is seen
  // only through IsBannerVisible() at the end.
  ads.LoadBanner(BannerPosition::Bottom, {});
  ads.ShowBanner();
  EXPECT_TRUE(events.empty());

  ads.Pump(0.0);
  // Answers come in the order of the calls: initialization, interstitial load, then one failure
  // for each of the two shows, both carrying the same reason.
  EXPECT_EQ(events, (std::vector<std::string>{"init failed", "load failed: no ad mediation SDK",
                                              "show failed: no ad mediation SDK",
                                              "show failed: no ad mediation SDK"}));
  EXPECT_FALSE(ads.IsAvailable());
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedAvailable());
  EXPECT_FALSE(ads.IsBannerVisible());
}

// The optionals separate "not answered yet" from "answered with nothing": before the pump adapters
// is empty, after it adapters holds 0, so Initialize does call back, with an empty list.
TEST(NullAppOpenAdsTest, InitialisesWithNoAdaptersAndNeverHoldsAnAd) {
  NullAppOpenAds ads;
  std::optional<std::size_t> adapters;
  std::optional<bool> loaded;
  std::string failure;
  ads.Initialize([&](const std::vector<AdapterStatus>& list) { adapters = list.size(); });
  ads.Load("unit", ScreenOrientation::Portrait, [&](bool ok, std::string_view) { loaded = ok; });
  // Callbacks are given by position and only the third is set. It receives the reason for the
  // failed show, copied into a string because the view need not outlive the call.
  ads.Show(AppOpenShowCallbacks{{}, {}, [&](std::string_view reason) { failure = reason; }, {}});
  EXPECT_FALSE(adapters.has_value());
  ads.Pump(0.0);
  EXPECT_EQ(adapters, 0u);
  EXPECT_EQ(loaded, false);
  EXPECT_EQ(failure, NullAppOpenAds::kReason);
  EXPECT_FALSE(ads.IsAdLoaded());
  EXPECT_FALSE(ads.CanShow());
}

// The stored amount is an integer count of millionths, divided by 1,000,000 on the way out: 12,500
// becomes 0.0125 and 3,000,000 becomes 3.0.
TEST(AdValueTest, MillionthsBecomeCurrencyUnits) {
  EXPECT_DOUBLE_EQ((AdValue{12'500, "USD"}.Amount()), 0.0125);
  EXPECT_DOUBLE_EQ((AdValue{3'000'000, "EUR"}.Amount()), 3.0);
}

// Events may be logged before initialization has answered, and a sink that then reports itself
// unavailable still accepts them without complaint.
TEST(NullAnalyticsSinkTest, ReportsItselfUnavailableOnThePumpAndTakesEventsAnyway) {
  NullAnalyticsSink sink;
  std::optional<bool> available;
  std::string status;
  sink.Initialize([&](bool ok, std::string_view text) {
    available = ok;
    status = text;
  });
  const AnalyticsParameter parameters[] = {{"ad_platform", "Mediation"}, {"value", 0.0125}, {"level", 7}};
  sink.LogEvent("ad_impression", parameters);
  sink.LogEvent("LEVEL_PLAY_105_012");
  // Flushing is not pumping: the ready callback stays queued after it, as the next check shows.
  sink.Flush();
  EXPECT_FALSE(available.has_value());
  sink.Pump(0.0);
  EXPECT_EQ(available, false);
  EXPECT_EQ(status, NullAnalyticsSink::kStatus);
  // Reads the parameters by type to show which alternative each literal was stored as: 7 as a
  // 64-bit integer and the text as a string view. std::get throws if the value holds another type.
  EXPECT_EQ(std::get<std::int64_t>(parameters[2].value), 7);
  EXPECT_EQ(std::get<std::string_view>(parameters[0].value), "Mediation");
}

// Follows the usual order of set defaults, fetch, activate. The last two fail, and lookups must
// still return the defaults.
TEST(NullRemoteConfigClientTest, FetchFailsOnThePumpAndTheDefaultsStayInForce) {
  NullRemoteConfigClient client;
  std::vector<std::string> steps;
  client.SetDefaults({{"TimeBetween2Inter", "30"}, {"LevelStartShowInter", "3"}}, [&] {
    steps.push_back("defaults set");
    // Fetches from inside the defaults callback, so the request is made while Pump is running. Its
    // answer must wait for the next Pump instead of joining the current one.
    client.Fetch(RemoteConfigFetchSettings{0.0, 5.0}, [&](const RemoteConfigFetchInfo& info) {
      steps.push_back(info.status == RemoteConfigFetchStatus::Failed ? "failed: " + info.failureReason : "other");
    });
  });
  // Nothing has been fetched yet, as the fetch is only requested once the defaults callback runs,
  // and the status reads Pending until a fetch has failed.
  EXPECT_EQ(client.LastFetch().status, RemoteConfigFetchStatus::Pending);
  client.Pump(0.0);
  EXPECT_EQ(steps, (std::vector<std::string>{"defaults set"}));  // the fetch answers a pump later
  client.Pump(0.0);
  EXPECT_EQ(steps.back(), "failed: no remote configuration service");
  EXPECT_EQ(client.LastFetch().status, RemoteConfigFetchStatus::Failed);

  std::optional<bool> activated;
  // With nothing fetched there is nothing to activate, so the answer is false and the defaults
  // read below are left untouched.
  client.Activate([&](bool ok) { activated = ok; });
  client.Pump(0.0);
  EXPECT_EQ(activated, false);
  EXPECT_EQ(client.GetString("TimeBetween2Inter"), "30");
  EXPECT_EQ(client.GetString("LevelStartShowInter"), "3");
  // A key with no default gives no value at all, which callers can tell apart from a default that
  // is an empty text.
  EXPECT_EQ(client.GetString("JoystickType"), std::nullopt);
}

// These calls answer directly through their return values, so no pump is needed. A refused
// schedule returns 0, and as no notification was ever accepted, cancelling 1 fails and the pending
// list is empty.
TEST(NullLocalNotificationsTest, RefusesEverySchedule) {
  NullLocalNotifications notifications;
  const NotificationChannel channels[] = {{"game_channel0", "Default Game Channel", "Generic notifications"}};
  notifications.RegisterChannels(channels);
  LocalNotification notification;
  notification.title = "Come back";
  EXPECT_EQ(notifications.Schedule(notification), 0);
  EXPECT_FALSE(notifications.Cancel(1));
  EXPECT_TRUE(notifications.ListPending().empty());
  EXPECT_FALSE(notifications.IsAvailable());
}

// Reporting revenue has no result and no callback, so all that can be checked is that the call is
// accepted while the service calls itself unavailable.
TEST(NullRevenueAttributionTest, DropsReports) {
  NullRevenueAttribution attribution;
  attribution.ReportAdRevenue(AdRevenue{AdRevenueSource::AppOpenNetwork, 0.0125, "USD", "net", "unit", "OpenApp"});
  EXPECT_FALSE(attribution.IsAvailable());
  EXPECT_EQ(attribution.ServiceName(), "revenue attribution");
}

}  // namespace
}  // namespace engine
