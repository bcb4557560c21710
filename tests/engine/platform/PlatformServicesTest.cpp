// The scene's holder of services: defaults that let the game run with none,
// replacements owned or borrowed, and the per-frame pump that is the only
// place completions run — including those an SDK posts from its own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/CompletionQueue.h"
#include "engine/platform/LoggedInAppReview.h"
#include "engine/platform/LoggedVibration.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SettingNetworkReachability.h"
#include "engine/ui/UiSystem.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

// An analytics SDK whose dependency check answers from a thread of its own.
class ThreadedAnalytics final : public AnalyticsSink {
 public:
  ThreadedAnalytics() : completions_("threaded analytics") {}
  // The worker uses completions_ and isPosted_, so it has to finish before they are destroyed, and
  // destroying a thread that is still joinable ends the program. The check covers a worker never
  // started or already joined by WaitForWorker.
  ~ThreadedAnalytics() override {
    if (worker_.joinable()) {
      worker_.join();
    }
  }

  bool IsAvailable() const override { return true; }
  // Draining runs the queued callbacks on the calling thread, which is how an answer posted by the
  // worker ends up in the scene's frame.
  void Pump(double /*realTime*/) override { completions_.Drain(); }
  // Call this once at most before a join: assigning to a thread that is still joinable terminates
  // the program. The callback is moved into the worker and then into the queue, and the lambda is
  // mutable because it moves from its own capture.
  void Initialize(std::function<void(bool, std::string_view)> onReady) override {
    worker_ = std::thread([this, done = std::move(onReady)]() mutable {
      completions_.Post([done = std::move(done)] { done(true, "ready"); });
      // Set after the post, so a true flag means the completion is already in the queue.
      isPosted_ = true;
    });
  }
  // Stores a copy of the name, since the view may refer to text that is gone after the call.
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> /*parameters*/) override {
    events.emplace_back(name);
  }
  // Needs a started worker that has not been joined yet, otherwise join throws. Afterwards the
  // thread is no longer joinable and the destructor skips its own join.
  void WaitForWorker() {
    worker_.join();
  }
  bool IsPosted() const { return isPosted_; }

  std::vector<std::string> events;

 private:
  CompletionQueue completions_;
  std::thread worker_;
  // Atomic because the worker writes it while the test's thread may read it.
  std::atomic<bool> isPosted_{false};
};

// The members are built in this order and depend on it: the driver needs the scene, and services
// refers to a component that lives on one of the scene's objects.
class PlatformServicesTest : public ::testing::Test {
 protected:
  Scene scene{5};
  HeadlessDriver driver{scene};
  PlatformServices& services = scene.CreateObject("Platform").AddComponent<PlatformServices>();
};

TEST_F(PlatformServicesTest, TheDefaultsRunTheGameWithNoOutsideService) {
  EXPECT_FALSE(services.GetAdMediation().IsAvailable());
  EXPECT_FALSE(services.GetAppOpenAds().IsAvailable());
  EXPECT_FALSE(services.GetRevenueAttribution().IsAvailable());
  EXPECT_FALSE(services.GetAnalytics().IsAvailable());
  EXPECT_FALSE(services.GetRemoteConfig().IsAvailable());
  EXPECT_FALSE(services.GetNotifications().IsAvailable());
  EXPECT_TRUE(services.GetInAppReview().IsAvailable());
  EXPECT_TRUE(services.GetReachability().IsReachable());
  EXPECT_TRUE(services.GetVibration().IsAvailable());
  EXPECT_EQ(&services.GetVibration(), &services.DefaultVibration());

  // With no replacement in place the interface and the default are the same object, so a change
  // made through one is seen through the other.
  services.DefaultReachability().SetReachable(false);
  EXPECT_FALSE(services.GetReachability().IsReachable());
  services.GetVibration().Vibrate(15);
  EXPECT_EQ(services.DefaultVibration().Count(), 1);
}

TEST_F(PlatformServicesTest, AnswersArriveInTheNextFramesPumpNotInTheCallThatAsked) {
  std::optional<std::int64_t> answeredInFrame;
  bool adFailed = false;
  services.GetInAppReview().RequestReviewFlow(
      [&](ReviewErrorCode, ReviewFlow) { answeredInFrame = scene.GetTime().FrameCount(); });
  // Only the fourth callback, the one for a failed show, is set.
  services.GetAdMediation().ShowRewarded("Revive", AdShowCallbacks{{}, {}, {}, [&](std::string_view) {
                                                                      adFailed = true;
                                                                    }, {}});
  EXPECT_FALSE(answeredInFrame.has_value());
  EXPECT_FALSE(adFailed);
  driver.Step();
  // Both requests were made before any frame had run, and stepping once answers them in frame 1.
  EXPECT_EQ(answeredInFrame, 1);
  EXPECT_TRUE(adFailed);
}

TEST_F(PlatformServicesTest, ACompletionPostedFromAnSdkThreadRunsInsideAFrameOnTheMainThread) {
  auto owned = std::make_unique<ThreadedAnalytics>();
  // Taken before ownership moves into services, so the test can still reach the analytics. It
  // stays valid as long as services keeps the object.
  ThreadedAnalytics& analytics = *owned;
  services.Set(std::unique_ptr<AnalyticsSink>(std::move(owned)));
  EXPECT_EQ(&services.GetAnalytics(), &analytics);

  std::optional<std::thread::id> ranOn;
  std::optional<std::int64_t> ranInFrame;
  analytics.Initialize([&](bool ok, std::string_view) {
    EXPECT_TRUE(ok);
    ranOn = std::this_thread::get_id();
    ranInFrame = scene.GetTime().FrameCount();
  });
  // Joining removes the race: from here the completion is certainly in the queue, so the
  // callback's silence shows that posting alone does not run it.
  analytics.WaitForWorker();
  ASSERT_TRUE(analytics.IsPosted());
  EXPECT_FALSE(ranOn.has_value());  // posted, but nothing pumped yet
  // Runs two frames, yet the answer must come in the first of them, not merely at some point.
  driver.Step(2);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(ranInFrame, 1);
}

TEST_F(PlatformServicesTest, BorrowedAndOwnedReplacementsGoBackToTheDefaultOnNull) {
  LoggedVibration mine;
  // Use only borrows, so the object must outlive its use. The RestoreDefaults at the end also
  // drops the pointer before this local goes away.
  services.Use(&mine);
  services.GetVibration().Vibrate(30);
  EXPECT_EQ(mine.Count(), 1);
  EXPECT_EQ(services.DefaultVibration().Count(), 0);

  // The cast gives the null a type, which says that it is the vibration that goes back to its
  // default.
  services.Use(static_cast<Vibration*>(nullptr));
  EXPECT_EQ(&services.GetVibration(), &services.DefaultVibration());

  services.Set(std::make_unique<SettingNetworkReachability>(Reachability::NotReachable));
  EXPECT_FALSE(services.GetReachability().IsReachable());
  // An empty owner has the same effect as a null borrow: the reachability given above is dropped
  // and the default, still reachable, answers again.
  services.Set(std::unique_ptr<NetworkReachability>());
  EXPECT_TRUE(services.GetReachability().IsReachable());

  services.Use(&mine);
  services.RestoreDefaults();
  EXPECT_EQ(&services.GetVibration(), &services.DefaultVibration());
}

TEST_F(PlatformServicesTest, AServiceReplacedFromInsideItsOwnCompletionLivesUntilThePumpEnds) {
  auto first = std::make_unique<LoggedInAppReview>();
  LoggedInAppReview* firstPtr = first.get();
  services.Set(std::unique_ptr<InAppReview>(std::move(first)));
  int answers = 0;
  firstPtr->RequestReviewFlow([&](ReviewErrorCode, ReviewFlow) {
    ++answers;
    // Replaces the service while its own queue is being drained and a second answer is still
    // waiting in it. Destroying the old service here would pull the queue out from under the
    // running pump.
    services.Set(std::unique_ptr<InAppReview>(std::make_unique<LoggedInAppReview>()));
  });
  firstPtr->RequestReviewFlow([&](ReviewErrorCode, ReviewFlow) { ++answers; });
  driver.Step();  // under the sanitizers, freeing it mid-pump would show here
  // The second answer belongs to the service already replaced and is still delivered in the same
  // step.
  EXPECT_EQ(answers, 2);
  // Comparing addresses is meaningful here because the new service was created while the old one
  // still existed, so the two cannot share one.
  EXPECT_NE(&services.GetInAppReview(), firstPtr);
}

// The ads manager reads the screen and loads the app-open ad in one place:
// both headers meet in one file and the orientation is the screen's own.
TEST_F(PlatformServicesTest, TheAppOpenAdIsAskedForWithTheScreensOrientation) {
  Screen& screen = UiSystem::Of(scene).GetScreen();
  // Taller than wide, which makes the screen Portrait. The value is then passed straight to Load,
  // so both sides must use the same orientation type.
  screen.SetSize(1080, 1920);
  ASSERT_EQ(screen.Orientation(), ScreenOrientation::Portrait);
  std::optional<bool> loaded;
  services.GetAppOpenAds().Load("open-unit", screen.Orientation(), [&](bool ok, std::string_view) { loaded = ok; });
  driver.Step();
  EXPECT_EQ(loaded, false);
}

TEST_F(PlatformServicesTest, AQuietPumpAllocatesNothing) {
  // Lets the first frames make their one-time allocations before counting starts, so the 300
  // counted frames show only what a frame with nothing to deliver costs.
  driver.Step(5);
  testsupport::AllocationCounter counter;
  driver.Step(300);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace engine
