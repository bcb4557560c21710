#include "app/desktop/ScreenshotMoment.h"

#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/level/Station.h"

namespace app {

namespace {

struct NamedMoment {
  std::string_view name;
  ScreenshotMomentKind kind;
};

constexpr NamedMoment kMoments[] = {{"gifts", ScreenshotMomentKind::Gifts},
                                    {"upgrade", ScreenshotMomentKind::Upgrade}};

}  // namespace

std::optional<ScreenshotMomentKind> ScreenshotMoment::FromName(std::string_view name) {
  for (const NamedMoment& moment : kMoments) {
    if (moment.name == name) {
      return moment.kind;
    }
  }
  return std::nullopt;
}

const char* ScreenshotMoment::Names() { return "gifts or upgrade"; }

bool ScreenshotMoment::IsShowing(const game::LevelScene& refs) const {
  switch (kind_) {
    case ScreenshotMomentKind::Gifts:
      return refs.abilityGift != nullptr && refs.abilityGift->IsShowing() && !refs.abilityGift->IsUpgrading();
    case ScreenshotMomentKind::Upgrade:
      return refs.station != nullptr && refs.station->IsUpgrading();
  }
  return false;
}

double ScreenshotMoment::HoldSeconds() const {
  switch (kind_) {
    case ScreenshotMomentKind::Gifts:
      return 2.0;
    case ScreenshotMomentKind::Upgrade:
      return 3.0;  // the repair crew are aboard and at work
  }
  return 0.0;
}

bool ScreenshotMoment::IsDue(const game::LevelScene& refs, double realSeconds) {
  if (!IsShowing(refs)) {
    since_ = -1.0;
    return false;
  }
  if (since_ < 0.0) {
    since_ = realSeconds;
  }
  return realSeconds - since_ >= HoldSeconds();
}

}  // namespace app
