/*
 * Drives the offer as a small state machine around two tweens that share the id kFillTween. Show
 * starts them: one steps the number and its sounds, the other drains the circle and ends in
 * GiveUp. The buttons and the video's callbacks move `state` on, and pause, resume or kill both
 * tweens through that one id. Each handler after Show checks `state` first, so a press or callback
 * that comes too late does nothing.
 */
#include "game/ui/Revival.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/UiManager.h"

namespace game {

void Revival::OnCreate() {
  if (watchAdsButton != nullptr) {
    watchAdsButton->AddListener([this] { OnWatchAds(); });
  }
  if (closeButton != nullptr) {
    closeButton->AddListener([this] { OnClose(); });
  }
}

void Revival::Show() {
  engine::TweenManager& tweens = GetScene().Tweens();
  // A second Show would otherwise leave the earlier pair running beside the new one.
  tweens.Kill(kFillTween);
  state = State::Counting;
  secondsLeft = delayLoseTime;
  if (circleFill != nullptr) {
    circleFill->SetFillAmount(1.0f);
  }
  if (timeFillText != nullptr) {
    timeFillText->SetText(std::to_string(delayLoseTime));
  }
  Object().SetActive(true);
  const float length = static_cast<float>(delayLoseTime);
  tweens.IntValue(delayLoseTime, 0, length, [this](int t) {
         // The tween may report the same number many times; only a change counts. From 5, the
         // opening 5 is already on show and stays silent, 4 plays the normal tick and 0 the last
         // one.
         if (t == secondsLeft) {
           return;
         }
         secondsLeft = t;
         PlaySound(t <= 0 ? SingleSoundFx::CountdownLast : SingleSoundFx::CountdownNormal);
         if (timeFillText != nullptr) {
           timeFillText->SetText(std::to_string(t));
         }
       })
      .SetEase(engine::Ease::Linear)
      .SetDelay(kStartDelay)
      .SetUnscaledTime()
      .SetId(kFillTween)
      .SetTarget(&Object());
  // Same delay, length and clock as the number, so the two stay in step. Only this tween carries
  // the completion call, so running out gives up once.
  tweens.FloatValue(1.0f, 0.0f, length, [this](float fill) {
         if (circleFill != nullptr) {
           circleFill->SetFillAmount(fill);
         }
       })
      .SetEase(engine::Ease::Linear)
      .SetDelay(kStartDelay)
      .SetUnscaledTime()
      .SetId(kFillTween)
      .SetTarget(&Object())
      .OnComplete([this] { GiveUp(); });
}

void Revival::OnWatchAds() {
  if (state != State::Counting) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  state = State::Watching;
  GetScene().Tweens().Pause(kFillTween);
  AdsManager::Instance().CheckAndShowVideoReward([this] { Revive(); },
                                                 [this] {
                                                   if (state != State::Watching) {
                                                     return;
                                                   }
                                                   // The countdown goes on from where it was paused,
                                                   // not from the full time.
                                                   state = State::Counting;
                                                   GetScene().Tweens().Play(kFillTween);
                                                 });
}

void Revival::OnClose() {
  if (state != State::Counting) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  GiveUp();
}

void Revival::Revive() {
  if (state != State::Watching) {
    return;
  }
  state = State::Revived;
  Object().SetActive(false);
  GetScene().Tweens().Kill(kFillTween);
  PlaySound(SingleSoundFx::ReviveSuccess);
  GameManager::Instance().RevivalSuccess();
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  analytics.PushEventVersionAndLevel("LEVEL_REVIVE_", "");
  // Without a level manager the suffix is just "_".
  const LevelManager* level = LevelManager::InstanceIfAny();
  analytics.PushEventVersionAndLevel("LV_REVIVE_", "_" + (level != nullptr ? level->CurrentCPWaveTurn() : ""));
}

void Revival::GiveUp() {
  // The countdown only runs out while counting: a video on screen holds it.
  if (state != State::Counting) {
    return;
  }
  state = State::GivenUp;
  GetScene().Tweens().Kill(kFillTween);
  // The offer ran with time frozen; scaled time has to move again before the lose form takes over.
  GetScene().GetTime().SetTimeScale(1.0f);
  UiManager& ui = UiManager::Instance();
  Object().SetActive(false);
  ui.ShowWinLosePopup(false);
  ui.DisableBarrier();
}

}  // namespace game
