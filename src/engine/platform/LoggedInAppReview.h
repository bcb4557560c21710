// In-app review without a store: requests and launches are logged and
// counted, and each answers on the next pump, as the real flow answers
// asynchronously. By default both steps succeed; tests set the error each
// step answers with to walk the failure paths. A flow can be launched once;
// launching one that was never handed out, or twice, answers InvalidRequest.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/CompletionQueue.h"
#include "engine/platform/InAppReview.h"

namespace engine {

class LoggedInAppReview final : public InAppReview {
 public:
  LoggedInAppReview();

  bool IsAvailable() const override { return true; }
  void Pump(double realTime) override;

  void RequestReviewFlow(std::function<void(ReviewErrorCode error, ReviewFlow flow)> onDone) override;
  void LaunchReviewFlow(ReviewFlow flow, std::function<void(ReviewErrorCode error)> onDone) override;

  void SetRequestResult(ReviewErrorCode error) { requestResult_ = error; }
  void SetLaunchResult(ReviewErrorCode error) { launchResult_ = error; }

  int RequestCount() const { return requestCount_; }
  int LaunchCount() const { return launchCount_; }
  // Launches that answered NoError: reviews the player was shown.
  int ShownCount() const { return shownCount_; }

 private:
  CompletionQueue completions_;
  // Flows handed out and not launched yet.
  std::vector<std::uint32_t> openFlows_;
  std::uint32_t nextToken_ = 1;
  ReviewErrorCode requestResult_ = ReviewErrorCode::NoError;
  ReviewErrorCode launchResult_ = ReviewErrorCode::NoError;
  int requestCount_ = 0;
  int launchCount_ = 0;
  int shownCount_ = 0;
};

}  // namespace engine
