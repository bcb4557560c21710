// The platform's in-app review: first request a review flow, then launch it.
//
// Both steps answer on a later pump with an error code; a flow handed out by
// a successful request can be launched once. A failed step ends the attempt
// (the game does not retry or tell the player).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace engine {

enum class ReviewErrorCode : unsigned char {
  NoError,
  NotAvailable,    // no review service on this device, or the quota is used up
  InvalidRequest,  // launching a flow that was not handed out, or was used already
  Failed,          // the service answered with an error
};

constexpr std::string_view ReviewErrorName(ReviewErrorCode error) {
  switch (error) {
    case ReviewErrorCode::NoError:
      return "no error";
    case ReviewErrorCode::NotAvailable:
      return "not available";
    case ReviewErrorCode::InvalidRequest:
      return "invalid request";
    case ReviewErrorCode::Failed:
      return "failed";
  }
  return "?";
}

struct ReviewFlow {
  std::uint32_t token = 0;
  explicit operator bool() const { return token != 0; }
};

class InAppReview : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "in-app review"; }

  virtual void RequestReviewFlow(std::function<void(ReviewErrorCode error, ReviewFlow flow)> onDone) = 0;
  virtual void LaunchReviewFlow(ReviewFlow flow, std::function<void(ReviewErrorCode error)> onDone) = 0;
};

}  // namespace engine
