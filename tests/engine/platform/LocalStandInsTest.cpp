// The local stand-ins the game runs on without a device: reachability from a
// setting, logged vibration, and a logged review flow answering on pumps.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/LoggedInAppReview.h"
#include "engine/platform/LoggedVibration.h"
#include "engine/platform/SettingNetworkReachability.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// One row of the table below. An empty expected value marks a text that must be refused, and it
// also switches on the error message checks in the test.
struct SettingCase {
  const char* text;
  std::optional<Reachability> expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing row. The quotes
// keep the empty text and the trailing space in "on " visible.
void PrintTo(const SettingCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ReachabilitySettingTest : public ::testing::TestWithParam<SettingCase> {};

// Runs each text through both ways in: Parse, which only answers, and SetFromText, which also
// changes the object and fills in an error.
TEST_P(ReachabilitySettingTest, SettingTextsMapToReachability) {
  const SettingCase& c = GetParam();
  EXPECT_EQ(SettingNetworkReachability::Parse(c.text), c.expected);

  // Starts from a known value so that a refused text can be seen to leave it alone: after "maybe",
  // Current() must still be ViaCarrier.
  SettingNetworkReachability network(Reachability::ViaCarrier);
  std::string error;
  EXPECT_EQ(network.SetFromText(c.text, &error), c.expected.has_value());
  EXPECT_EQ(network.Current(), c.expected.value_or(Reachability::ViaCarrier));
  if (!c.expected) {
    // The message must quote the refused text in single quotes, so the empty text has to show up
    // as a bare pair of them, and it must also list accepted words.
    EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
    EXPECT_NE(error.find("on, online"), std::string::npos) << error;
  }
}

// "WiFi" and "OFF" show that letter case is ignored, while "on " shows that spaces are not
// trimmed: one trailing blank turns an accepted word into a refused one.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReachabilitySettingTest,
    ::testing::Values(SettingCase{"on", Reachability::ViaLocalArea}, SettingCase{"WiFi", Reachability::ViaLocalArea},
                      SettingCase{"1", Reachability::ViaLocalArea}, SettingCase{"cellular", Reachability::ViaCarrier},
                      SettingCase{"OFF", Reachability::NotReachable}, SettingCase{"0", Reachability::NotReachable},
                      SettingCase{"offline", Reachability::NotReachable}, SettingCase{"maybe", std::nullopt},
                      SettingCase{"", std::nullopt}, SettingCase{"on ", std::nullopt}));

TEST(SettingNetworkReachabilityTest, ReachableByDefaultAndSwitchedAsToldWithTheChangeLogged) {
  SettingNetworkReachability network;
  EXPECT_TRUE(network.IsAvailable());
  EXPECT_TRUE(network.IsReachable());
  // The capture begins after the default state has been checked and before the first change, so it
  // covers the three calls that follow.
  testsupport::LogCapture capture;
  network.SetReachable(false);
  EXPECT_FALSE(network.IsReachable());
  EXPECT_EQ(network.Current(), Reachability::NotReachable);
  network.SetReachable(false);  // no change, no second line
  network.Set(Reachability::ViaCarrier);
  EXPECT_TRUE(network.IsReachable());
  const std::string text = capture.Text();
  EXPECT_NE(text.find("network: now not reachable"), std::string::npos);
  // Searches again from one past the first hit, so finding nothing means the phrase was logged
  // once. The check above has to hold for this to mean anything: with no first hit, npos + 1 wraps
  // to 0 and the search would start over.
  EXPECT_EQ(text.find("not reachable", text.find("not reachable") + 1), std::string::npos);
  EXPECT_NE(text.find("network: now reachable over the carrier"), std::string::npos);
}

// Zero and negative lengths leave no trace. Of 15, 0, -5 and 40 only the first and last count,
// which gives a count of 2, a total of 15 + 40 = 55 and a last value of 40.
TEST(LoggedVibrationTest, EveryVibrationIsLoggedAndCountedAndEmptyOnesAreIgnored) {
  LoggedVibration vibration;
  testsupport::LogCapture capture;
  vibration.Vibrate(15);
  vibration.Vibrate(0);
  vibration.Vibrate(-5);
  vibration.Vibrate(40);
  EXPECT_EQ(vibration.Count(), 2);
  EXPECT_EQ(vibration.TotalMilliseconds(), 55);
  EXPECT_EQ(vibration.LastMilliseconds(), 40);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("vibration: 15 ms"), std::string::npos);
  EXPECT_NE(text.find("vibration: 40 ms"), std::string::npos);
  EXPECT_EQ(text.find("vibration: 0 ms"), std::string::npos);
  vibration.Reset();
  EXPECT_EQ(vibration.Count(), 0);
  EXPECT_EQ(vibration.LastMilliseconds(), 0);
}

// Walks the two-step flow: a request yields a flow, and that flow is what a launch takes. Each
// step only queues its answer, so each needs a Pump of its own.
TEST(LoggedInAppReviewTest, RequestThenLaunchEachAnswerOnTheNextPumpNeverInline) {
  LoggedInAppReview review;
  std::vector<std::string> events;
  ReviewFlow flow;
  testsupport::LogCapture capture;
  review.RequestReviewFlow([&](ReviewErrorCode error, ReviewFlow got) {
    events.push_back(std::string("requested: ") + std::string(ReviewErrorName(error)));
    // Keeps the flow beyond the callback, because the launch below happens after the pump has
    // returned.
    flow = got;
  });
  EXPECT_TRUE(events.empty());
  review.Pump(0.0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "requested: no error");
  // An assertion rather than an expectation: without a valid flow the launch below would test
  // nothing.
  ASSERT_TRUE(flow);

  review.LaunchReviewFlow(flow, [&](ReviewErrorCode error) {
    events.push_back(std::string("launched: ") + std::string(ReviewErrorName(error)));
  });
  // Still one event: the launch has been called, but its answer waits for the next Pump just as
  // the request's did.
  EXPECT_EQ(events.size(), 1u);
  review.Pump(0.0);
  EXPECT_EQ(events.back(), "launched: no error");
  EXPECT_EQ(review.RequestCount(), 1);
  EXPECT_EQ(review.LaunchCount(), 1);
  EXPECT_EQ(review.ShownCount(), 1);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("review: flow requested"), std::string::npos);
  EXPECT_NE(text.find("review: flow 1 launched"), std::string::npos);
}

TEST(LoggedInAppReviewTest, AFlowLaunchesOnceAndAFailedRequestHandsOutNone) {
  LoggedInAppReview review;
  ReviewFlow flow;
  review.RequestReviewFlow([&](ReviewErrorCode, ReviewFlow got) { flow = got; });
  review.Pump(0.0);

  std::vector<ReviewErrorCode> launches;
  auto record = [&](ReviewErrorCode error) { launches.push_back(error); };
  // Three launches are queued before a single pump. The answers come back in call order, which is
  // what lets the vector below tie each result to its call.
  review.LaunchReviewFlow(flow, record);
  review.LaunchReviewFlow(flow, record);          // used already
  review.LaunchReviewFlow(ReviewFlow{}, record);  // never handed out
  review.Pump(0.0);
  EXPECT_EQ(launches, (std::vector<ReviewErrorCode>{ReviewErrorCode::NoError, ReviewErrorCode::InvalidRequest,
                                                    ReviewErrorCode::InvalidRequest}));
  // Counts flows that were shown, so the two launches answered with InvalidRequest do not add to
  // it.
  EXPECT_EQ(review.ShownCount(), 1);

  review.SetRequestResult(ReviewErrorCode::NotAvailable);
  std::optional<ReviewErrorCode> requestError;
  // Starts out filled in, so the later check that it is empty can pass only if the callback ran
  // and overwrote it with an empty flow.
  ReviewFlow none{99};
  review.RequestReviewFlow([&](ReviewErrorCode error, ReviewFlow got) {
    requestError = error;
    none = got;
  });
  review.Pump(0.0);
  EXPECT_EQ(requestError, ReviewErrorCode::NotAvailable);
  EXPECT_FALSE(none);

  // A launch the store refuses is still counted, but nothing was shown.
  review.SetRequestResult(ReviewErrorCode::NoError);
  // Only the launch is set to fail. The request has to succeed again first, since the flow from
  // the earlier round is already spent and a launch needs a fresh one.
  review.SetLaunchResult(ReviewErrorCode::Failed);
  review.RequestReviewFlow([&](ReviewErrorCode, ReviewFlow got) { flow = got; });
  review.Pump(0.0);
  review.LaunchReviewFlow(flow, record);
  review.Pump(0.0);
  EXPECT_EQ(launches.back(), ReviewErrorCode::Failed);
  EXPECT_EQ(review.ShownCount(), 1);
  // Counts calls, not successes: the three launches of the first batch, two of them invalid, plus
  // this failed one make 4.
  EXPECT_EQ(review.LaunchCount(), 4);
}

}  // namespace
}  // namespace engine
