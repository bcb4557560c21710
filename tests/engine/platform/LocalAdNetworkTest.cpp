// The local ad network stand-in behaves like a network: loads take their
// time and fill or not by its setting, a full-screen ad stays up for its
// length, a rewarded video earns only when watched to its end, and the
// app-open network shows on the same screen and reports its value.
#include "engine/platform/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LocalAppOpenAds.h"
#include "engine/platform/ManualMonotonicClock.h"

namespace engine {
namespace {

// Runs the local ad network on a clock that moves only when a test moves it, so seconds of loading
// and showing pass without real waiting. These settings give each phase a short, known length, and
// NetworkRig ties clock, network and an event log together. A test asks for a load or a showing,
// passes time in small steps that each pump the network, and then compares the logged callbacks
// and the card on screen. The app-open test adds a second object built on the same network, which
// needs its own pump.
LocalAdNetworkSettings Quick() {
  LocalAdNetworkSettings s;
  s.loadSeconds = 1.0;
  s.interstitialSeconds = 2.0;
  s.rewardedSeconds = 3.0;
  s.appOpenSeconds = 2.0;
  s.revenuePerImpression = 0.0125;
  return s;
}

// Sets up an initialised network that has been pumped once, so a test can start with a load or
// simply let time pass.
struct NetworkRig {
  explicit NetworkRig(LocalAdFill fill, bool watchesToEnd = false) : network(fill, clock, Quick(), watchesToEnd) {
    network.Initialize("key", [](bool) {});
    network.Pump(0.0);
  }
  // Advances in steps of 0.125, which a double holds exactly, and rounds up to whole steps:
  // Pass(0.1) is one step, Pass(0.6) is five and so 0.625 seconds. Pump is given 0.0 because the
  // network takes its time from the clock.
  void Pass(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 0.125) {
      clock.Advance(0.125);
      network.Pump(0.0);
    }
  }
  // The callbacks of one showing, as a log.
  AdShowCallbacks Log() {
    // The callbacks keep a pointer to this rig, so it must outlive the showing. Entries from
    // successive showings pile up until a test clears the list.
    AdShowCallbacks c;
    c.onOpened = [this] { events.push_back("opened"); };
    c.onRewarded = [this] { events.push_back("rewarded"); };
    c.onShowFailed = [this](std::string_view) { events.push_back("failed"); };
    c.onClosed = [this] { events.push_back("closed"); };
    return c;
  }

  // Must stay declared before the network, whose constructor is given it; members are built in
  // declaration order.
  ManualMonotonicClock clock;
  LocalAdNetwork network;
  std::vector<std::string> events;
};

TEST(LocalAdNetwork, GrantFillsAnInterstitialAfterItsLoadTimeAndShowsItForItsLength) {
  NetworkRig rig(LocalAdFill::Grant);
  bool loaded = false;
  rig.network.LoadInterstitial([&](bool ok, std::string_view) { loaded = ok; });
  rig.Pass(0.5);
  EXPECT_FALSE(rig.network.IsInterstitialReady());
  // Brings the total to 1.125 seconds, past the load time of 1.0.
  rig.Pass(0.6);
  EXPECT_TRUE(loaded);
  ASSERT_TRUE(rig.network.IsInterstitialReady());
  int impressions = 0;
  // The checks inside the callback run only if it is called, which is why the impressions are
  // counted as well.
  rig.network.SetImpressionCallback([&](const AdImpression& i) {
    ++impressions;
    EXPECT_DOUBLE_EQ(i.revenue, 0.0125);
    EXPECT_EQ(i.placement, "NextStation");
  });
  rig.network.ShowInterstitial("NextStation", rig.Log());
  EXPECT_TRUE(rig.events.empty());  // never inside the call
  rig.Pass(0.1);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"opened"}));
  EXPECT_EQ(impressions, 1);
  ASSERT_TRUE(rig.network.CurrentCard().has_value());
  EXPECT_FALSE(rig.network.CurrentCard()->isClosable);
  // A close pressed before the countdown has run out does nothing.
  rig.network.RequestClose();
  rig.Pass(0.1);
  EXPECT_TRUE(rig.network.CurrentCard().has_value());
  // With the two single steps before it, 2.25 seconds have passed since the show call, enough for
  // the two-second countdown.
  rig.Pass(2.0);
  ASSERT_TRUE(rig.network.CurrentCard()->isClosable);
  rig.network.RequestClose();
  rig.Pass(0.1);
  EXPECT_FALSE(rig.network.CurrentCard().has_value());
  EXPECT_EQ(rig.events, (std::vector<std::string>{"opened", "closed"}));
  // One load, one showing.
  EXPECT_FALSE(rig.network.IsInterstitialReady());
}

TEST(LocalAdNetwork, ARewardedVideoEarnsOnlyWhenWatchedToItsEnd) {
  NetworkRig rig(LocalAdFill::Grant);
  // No load is requested: a rewarded video becomes available one load time after initialisation.
  rig.Pass(1.0);
  ASSERT_TRUE(rig.network.IsRewardedAvailable());
  rig.network.ShowRewarded("RewardedVideo", rig.Log());
  rig.Pass(1.0);
  // One second into a three-second video the card can already be closed, unlike the interstitial,
  // but no "rewarded" is logged.
  ASSERT_TRUE(rig.network.CurrentCard()->isClosable);  // early, for nothing
  rig.network.RequestClose();
  rig.Pass(0.1);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"opened", "closed"}));
  // The next video takes its load time, then is watched through.
  EXPECT_FALSE(rig.network.IsRewardedAvailable());
  rig.Pass(1.0);
  ASSERT_TRUE(rig.network.IsRewardedAvailable());
  rig.events.clear();
  rig.network.ShowRewarded("RewardedVideo", rig.Log());
  // Rounds up to 3.25 seconds, past the video's end. This viewer does not close ads itself, so the
  // close request is still needed.
  rig.Pass(3.2);
  rig.network.RequestClose();
  rig.Pass(0.1);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"opened", "rewarded", "closed"}));
}

TEST(LocalAdNetwork, AViewerWhoWatchesToTheEndHasEachAdClosedAsSoonAsItMayBe) {
  NetworkRig rig(LocalAdFill::Grant, /*watchesToEnd=*/true);
  rig.Pass(1.0);
  rig.network.ShowRewarded("RewardedVideo", rig.Log());
  // Rounds up to 3.0 seconds, but an ad opens on a pump after the show call, so it has been up for
  // less than its full length.
  rig.Pass(2.9);
  EXPECT_TRUE(rig.network.CurrentCard().has_value());
  rig.Pass(0.3);
  EXPECT_FALSE(rig.network.CurrentCard().has_value());
  EXPECT_EQ(rig.events, (std::vector<std::string>{"opened", "rewarded", "closed"}));
}

TEST(LocalAdNetwork, RefuseFillsNothingAndRefusesEveryShowThroughItsCallback) {
  NetworkRig rig(LocalAdFill::Refuse);
  bool answered = false;
  // Starts as true so that a false afterwards can only have come from the callback.
  bool loaded = true;
  rig.network.LoadInterstitial([&](bool ok, std::string_view) {
    answered = true;
    loaded = ok;
  });
  rig.network.LoadBanner(BannerPosition::Bottom, [](bool, std::string_view) {});
  rig.Pass(1.5);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(rig.network.IsRewardedAvailable());
  rig.network.ShowBanner();
  EXPECT_FALSE(rig.network.IsBannerVisible());
  rig.network.ShowRewarded("RewardedVideo", rig.Log());
  rig.network.ShowInterstitial("NextStation", rig.Log());
  rig.Pass(0.1);
  // A refused showing gives "failed" alone, with no "opened" before it and no "closed" after it.
  EXPECT_EQ(rig.events, (std::vector<std::string>{"failed", "failed"}));
  EXPECT_FALSE(rig.network.CurrentCard().has_value());
}

TEST(LocalAppOpenAds, LoadsShowsOnTheSameScreenReportsItsValueAndIsGoneAfter) {
  NetworkRig rig(LocalAdFill::Grant, /*watchesToEnd=*/true);
  LocalAppOpenAds appOpen(rig.network);
  // Works like the rig's Pass but also pumps the app-open object, after the network in each step.
  auto pass = [&](double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 0.125) {
      rig.clock.Advance(0.125);
      rig.network.Pump(0.0);
      appOpen.Pump(0.0);
    }
  };
  std::int64_t paid = 0;
  appOpen.SetPaidCallback([&](const AdValue& v) { paid = v.valueMicros; });
  appOpen.Load("unit", ScreenOrientation::Portrait, [](bool, std::string_view) {});
  pass(1.1);
  ASSERT_TRUE(appOpen.IsAdLoaded());
  ASSERT_TRUE(appOpen.CanShow());
  bool closed = false;
  AppOpenShowCallbacks callbacks;
  callbacks.onClosed = [&] { closed = true; };
  appOpen.Show(std::move(callbacks));
  pass(0.2);
  ASSERT_TRUE(rig.network.CurrentCard().has_value());
  EXPECT_EQ(rig.network.CurrentCard()->format, AdFormat::AppOpen);
  // Micros are millionths of the currency unit: 0.0125 times 1,000,000 is 12500.
  EXPECT_EQ(paid, 12500);
  EXPECT_DOUBLE_EQ((AdValue{paid, "USD"}.Amount()), 0.0125);
  EXPECT_FALSE(appOpen.IsAdLoaded());
  // Together with the 0.25 seconds before, 2.375 seconds have passed, more than the two-second
  // length. No close is requested, since this rig's viewer closes ads itself.
  pass(2.1);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rig.network.CurrentCard().has_value());
}

}  // namespace
}  // namespace engine
