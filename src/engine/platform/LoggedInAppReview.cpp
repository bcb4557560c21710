/*
 * Numbers each successful request with a token, keeps it in the open list, and lets a launch take
 * it out again. Both steps settle their answer during the call; Pump only delivers it.
 */
#include "engine/platform/LoggedInAppReview.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

LoggedInAppReview::LoggedInAppReview() : completions_("in-app review") {}

void LoggedInAppReview::Pump(double /*realTime*/) { completions_.Drain(); }

void LoggedInAppReview::RequestReviewFlow(std::function<void(ReviewErrorCode error, ReviewFlow flow)> onDone) {
  ++requestCount_;
  const ReviewErrorCode error = requestResult_;
  ReviewFlow flow;
  // A failed request uses up no token: after one failure and one success, the first flow handed
  // out still has token 1.
  if (error == ReviewErrorCode::NoError) {
    flow.token = nextToken_++;
    openFlows_.push_back(flow.token);
  }
  Log::Info("review: flow requested (answer: {})", ReviewErrorName(error));
  if (onDone) {
    completions_.Post([done = std::move(onDone), error, flow] { done(error, flow); });
  }
}

void LoggedInAppReview::LaunchReviewFlow(ReviewFlow flow, std::function<void(ReviewErrorCode error)> onDone) {
  ++launchCount_;
  ReviewErrorCode error = launchResult_;
  const auto open = std::find(openFlows_.begin(), openFlows_.end(), flow.token);
  // This check outranks the preset launch result, so an error set by a test shows only for an open
  // flow.
  if (!flow || open == openFlows_.end()) {
    error = ReviewErrorCode::InvalidRequest;
  } else {
    // The token is spent even when launchResult_ is an error, so a retry needs a new request.
    openFlows_.erase(open);
  }
  if (error == ReviewErrorCode::NoError) {
    ++shownCount_;
  }
  Log::Info("review: flow {} launched (answer: {})", flow.token, ReviewErrorName(error));
  if (onDone) {
    completions_.Post([done = std::move(onDone), error] { done(error); });
  }
}

}  // namespace engine
