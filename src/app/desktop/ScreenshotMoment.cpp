/*
 * Decides when a named moment has been on screen long enough to be captured, and brings up the
 * pause and settings popups itself by clicking buttons. IsDue is meant to be called repeatedly
 * with a rising clock: while the moment is absent it clears since_ and may run OpenPopup, and once
 * it shows, it waits for HoldSeconds. OpenPopup times the screen underneath with screenSince_. In
 * both timers a negative value means not running.
 */
#include "app/desktop/ScreenshotMoment.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/level/Station.h"
#include "game/level/Tutorial.h"
#include "game/ui/Home.h"
#include "game/ui/InGamePopup.h"
#include "game/ui/Pause.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/UiManager.h"

namespace app {

namespace {

struct NamedMoment {
  std::string_view name;
  ScreenshotMomentKind kind;
};

constexpr NamedMoment kMoments[] = {{"gifts", ScreenshotMomentKind::Gifts},
                                    {"upgrade", ScreenshotMomentKind::Upgrade},
                                    {"tutorial", ScreenshotMomentKind::Tutorial},
                                    {"home", ScreenshotMomentKind::Home},
                                    {"pause", ScreenshotMomentKind::Pause},
                                    {"settings", ScreenshotMomentKind::Settings}};

// How long the screen under a popup stands before the moment presses its button.
constexpr double kHomeStandSeconds = 1.0;
// Longer than the home wait, so the level has been running for a while when the pause popup covers
// it.
constexpr double kLevelStandSeconds = 6.0;

bool IsHome(const game::LevelScene& refs) { return refs.uiManager != nullptr && refs.uiManager->IsHomeShown(); }

// The level runs with nothing over it: the pause button is what a player would reach.
bool IsLevelRunning(const game::LevelScene& refs) {
  // A time scale of zero means something has frozen the game. A missing ability popup counts as
  // not showing.
  return refs.inGameScreen != nullptr && refs.inGameScreen->Object().ActiveInScene() &&
         refs.inGameScreen->GetScene().GetTime().TimeScale() > 0.0f &&
         (refs.selectAbilityPopup == nullptr || !refs.selectAbilityPopup->IsShowing());
}

}  // namespace

std::optional<ScreenshotMomentKind> ScreenshotMoment::FromName(std::string_view name) {
  for (const NamedMoment& moment : kMoments) {
    if (moment.name == name) {
      return moment.kind;
    }
  }
  return std::nullopt;
}

const char* ScreenshotMoment::Names() { return "gifts, upgrade, tutorial, home, pause or settings"; }

bool ScreenshotMoment::IsShowing(const game::LevelScene& refs) const {
  switch (kind_) {
    case ScreenshotMomentKind::Gifts:
      // Once the gift is upgrading, this moment is over.
      return refs.abilityGift != nullptr && refs.abilityGift->IsShowing() && !refs.abilityGift->IsUpgrading();
    case ScreenshotMomentKind::Upgrade:
      return refs.station != nullptr && refs.station->IsUpgrading();
    case ScreenshotMomentKind::Tutorial: {
      const game::Tutorial* tutorial = game::Tutorial::Current();
      return tutorial != nullptr && tutorial->isInTutorial;
    }
    case ScreenshotMomentKind::Home:
      // The home screen still counts as shown beneath the settings popup, so that popup has to be
      // ruled out.
      return IsHome(refs) && (refs.settingPopup == nullptr || !refs.settingPopup->IsShowing());
    case ScreenshotMomentKind::Pause:
      return refs.pausePopup != nullptr && refs.pausePopup->IsShowing();
    case ScreenshotMomentKind::Settings:
      return refs.settingPopup != nullptr && refs.settingPopup->IsShowing();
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
    case ScreenshotMomentKind::Home:
    case ScreenshotMomentKind::Pause:
    case ScreenshotMomentKind::Settings:
      return 1.0;  // the popup's opening has played
  }
  return 0.0;
}

void ScreenshotMoment::OpenPopup(const game::LevelScene& refs, double realSeconds) {
  // The screen that must stand before the click: home for settings, a running level for pause.
  const bool isUnder = kind_ == ScreenshotMomentKind::Settings ? IsHome(refs) : IsLevelRunning(refs);
  const bool isHome = IsHome(refs);
  if (kind_ == ScreenshotMomentKind::Pause && isHome) {
    // No bot to press play: the moment does, after the home screen has stood.
    if (!wasHome_) {
      // wasHome_ marks the first call on the home screen, so time counted on another screen is not
      // carried over.
      screenSince_ = realSeconds;
    }
    wasHome_ = true;
    if (realSeconds - screenSince_ >= kHomeStandSeconds && refs.home != nullptr && refs.home->playButton != nullptr &&
        refs.home->playButton->Click()) {
      screenSince_ = -1.0;
    }
    return;
  }
  wasHome_ = false;
  if (!isUnder) {
    // An interruption restarts the wait: an ability popup after 5 seconds of play means another
    // full 6 once it closes.
    screenSince_ = -1.0;
    return;
  }
  if (screenSince_ < 0.0) {
    screenSince_ = realSeconds;
  }
  const double stand = kind_ == ScreenshotMomentKind::Settings ? kHomeStandSeconds : kLevelStandSeconds;
  if (realSeconds - screenSince_ < stand) {
    return;
  }
  engine::UiButton* button = nullptr;
  if (kind_ == ScreenshotMomentKind::Settings && refs.home != nullptr) {
    button = refs.home->settingButton;
  } else if (kind_ == ScreenshotMomentKind::Pause && refs.inGameScreen != nullptr) {
    button = refs.inGameScreen->pauseButton;
  }
  // A refused click leaves the timer alone, so the next call tries again at once.
  if (button != nullptr && button->Click()) {
    screenSince_ = -1.0;
  }
}

bool ScreenshotMoment::IsDue(const game::LevelScene& refs, double realSeconds) {
  if (!IsShowing(refs)) {
    // Separate short showings do not add up; each one starts from zero.
    since_ = -1.0;
    if (kind_ == ScreenshotMomentKind::Pause || kind_ == ScreenshotMomentKind::Settings) {
      OpenPopup(refs, realSeconds);
    }
    return false;
  }
  if (since_ < 0.0) {
    since_ = realSeconds;
  }
  // Gifts first seen at 40.0 are due from 42.0, and stay due on each call until they stop showing.
  return realSeconds - since_ >= HoldSeconds();
}

}  // namespace app
