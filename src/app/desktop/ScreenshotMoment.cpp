#include "app/desktop/ScreenshotMoment.h"

#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/level/Station.h"
#include "game/level/Tutorial.h"

namespace app {

namespace {

struct NamedMoment {
  std::string_view name;
  ScreenshotMomentKind kind;
};

constexpr NamedMoment kMoments[] = {{"gifts", ScreenshotMomentKind::Gifts},
                                    {"upgrade", ScreenshotMomentKind::Upgrade},
                                    {"tutorial", ScreenshotMomentKind::Tutorial}};

}  // namespace

std::optional<ScreenshotMomentKind> ScreenshotMoment::FromName(std::string_view name) {
  for (const NamedMoment& moment : kMoments) {
    if (moment.name == name) {
      return moment.kind;
    }
  }
  return std::nullopt;
}

const char* ScreenshotMoment::Names() { return "gifts, upgrade or tutorial"; }

bool ScreenshotMoment::IsShowing(const game::LevelScene& refs) const {
  switch (kind_) {
    case ScreenshotMomentKind::Gifts:
      return refs.abilityGift != nullptr && refs.abilityGift->IsShowing() && !refs.abilityGift->IsUpgrading();
    case ScreenshotMomentKind::Upgrade:
      return refs.station != nullptr && refs.station->IsUpgrading();
    case ScreenshotMomentKind::Tutorial: {
      const game::Tutorial* tutorial = game::Tutorial::Current();
      return tutorial != nullptr && tutorial->isInTutorial;
    }
  }
  return false;
}

double ScreenshotMoment::HoldSeconds() const {
  switch (kind_) {
    case ScreenshotMomentKind::Gifts:
      return 2.0;
    case ScreenshotMomentKind::Upgrade:
      return 3.0;  // the repair crew are aboard and at work
    case ScreenshotMomentKind::Tutorial:
      return 1.5;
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
