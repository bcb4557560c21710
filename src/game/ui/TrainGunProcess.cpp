/*
 * Runs the reward step as a chain of tweens in which one stage starts the next: the fill ends in
 * Reveal or in the continue button, and both claiming and continuing end in Leave. isFull opens
 * the claim and isDone closes it. Ownership is read from the saved store when needed, so a reward
 * unlocked elsewhere counts at once. The tweens are all targeted at this object, which lets Leave
 * drop whatever is still waiting with a single Kill.
 */
#include "game/ui/TrainGunProcess.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/UiManager.h"
#include "game/util/RoundHalfEven.h"

namespace game {

namespace {

// Absorbs float rounding in the full test: 0.99995 counts as full, 0.999 does not.
constexpr float kFullTolerance = 1e-4f;

void SetShown(engine::SceneObject* object, bool shown) {
  if (object != nullptr) {
    object->SetActive(shown);
  }
}

void SetShown(engine::UiButton* button, bool shown) {
  if (button != nullptr) {
    button->Object().SetActive(shown);
  }
}

}  // namespace

// format_to_n reports the length the whole text would need, not what it wrote, hence the min: a
// 70-character name in a 64-byte buffer gives a view of 64. No terminator is written, and the view
// is valid only as long as the buffer is.
std::string_view TrainGunProcess::RewardName(const RewardProcess& step, std::span<char> buffer) {
  const bool isTrain = step.rewardType == RewardProcessType::Train;
  const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "{} {}", isTrain ? "Train" : "Gun",
                                        isTrain ? TrainTypeName(step.trainType) : GunTypeName(step.gunType));
  return {buffer.data(), std::min(written.size, buffer.size())};
}

std::string TrainGunProcess::RewardName(const RewardProcess& step) {
  char buffer[64];
  return std::string(RewardName(step, buffer));
}

void TrainGunProcess::OnCreate() {
  if (continueNormalButton != nullptr) {
    continueNormalButton->AddListener([this] { OnContinue(); });
  }
  if (continueClaimButton != nullptr) {
    continueClaimButton->AddListener([this] { OnContinue(); });
  }
  if (claimButton != nullptr) {
    claimButton->AddListener([this] { OnClaim(); });
  }
  HideButtons();
}

bool TrainGunProcess::IsOwned() const {
  if (rewardProcess.rewardType == RewardProcessType::Train) {
    return SavedStore::GetInt(SavedKeyName::UnlockTrainId(rewardProcess.trainType), 0) == 1;
  }
  return SavedStore::GetInt(SavedKeyName::UnlockGunId(rewardProcess.gunType), 0) == 1;
}

void TrainGunProcess::HideButtons() {
  SetShown(continueNormalButton, false);
  SetShown(claimButton, false);
  SetShown(continueClaimButton, false);
}

void TrainGunProcess::SetFill(float fill) {
  if (processFill != nullptr) {
    processFill->SetFillAmount(fill);
  }
  // The text changes a hundred times over the bar, not every frame.
  const int percent = RoundHalfEven(static_cast<double>(fill) * 100.0);
  if (currentProcessText != nullptr && percent != shownPercent_) {
    shownPercent_ = percent;
    currentProcessText->SetText(std::to_string(percent) + "%");
  }
}

void TrainGunProcess::ShowProcess(const RewardProcess& step, int levelJustPassed) {
  rewardProcess = step;
  isFull = false;
  isDone = false;
  // No clamped fill gives -1 percent, so the first SetFill writes the text even if the bar starts
  // at the percentage it last showed.
  shownPercent_ = -1;
  HideButtons();
  SetShown(videoIcon, false);
  if (rewardText != nullptr) {
    // Written in place: a train's name runs past a string's own room.
    char name[64];
    rewardText->SetText(RewardName(step, name));
  }
  Object().SetActive(true);
  // The clamp keeps the bar within 0 to 1 for levels before the step begins or beyond its end.
  const float from = std::clamp(step.TargetFill(levelJustPassed - 1), 0.0f, 1.0f);
  const float to = std::clamp(step.TargetFill(levelJustPassed), 0.0f, 1.0f);
  SetFill(from);
  PlaySound(SingleSoundFx::PopMini);
  engine::TweenManager& tweens = GetScene().Tweens();
  // The bar moves at a constant speed, so the time follows the distance: from 0.4 to 0.7 at 0.6
  // per second takes 0.5 s. The floor of 0.01 keeps a zero or negative speed from giving an
  // endless or negative duration.
  const float duration = std::abs(to - from) / std::max(speedBase, 0.01f);
  tweens.FloatValue(from, to, duration, [this](float v) { SetFill(v); })
      .SetEase(engine::Ease::Linear)
      .SetId(kFillTween)
      .SetTarget(&Object())
      .OnComplete([this, to] {
        // Lands on the exact end value, whatever the last tween step was.
        SetFill(to);
        if (std::abs(to - 1.0f) <= kFullTolerance) {
          Reveal();
          return;
        }
        GetScene()
            .Tweens()
            .CreateSequence()
            .AppendInterval(delayShowContinueButton)
            .AppendCallback([this] { SetShown(continueNormalButton, true); })
            .SetTarget(&Object());
      });
}

void TrainGunProcess::Reveal() {
  isFull = true;
  // Read once and captured below, so the buttons that appear after the delay agree with the video
  // icon decided now.
  const bool owned = IsOwned();
  SetShown(videoIcon, !rewardProcess.isFree && !owned);
  SetShown(gift, true);
  PlaySound(SingleSoundFx::PopMini);
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.CreateSequence()
      .AppendInterval(delayShowLightingFx)
      .AppendCallback([this, owned] {
        if (owned) {
          // Granted before: nothing to claim again, only the way on.
          SetShown(continueNormalButton, true);
          return;
        }
        SetShown(claimButton, true);
        // Only a step that costs a video gets a way to skip it. isDone is tested when the delay
        // ends, because a claim made meanwhile has hidden the buttons and this one must not come
        // back.
        if (!rewardProcess.isFree) {
          GetScene()
              .Tweens()
              .CreateSequence()
              .AppendInterval(delayShowContinueClaimButton)
              .AppendCallback([this] {
                if (!isDone) {
                  SetShown(continueClaimButton, true);
                }
              })
              .SetTarget(&Object());
        }
      })
      .SetTarget(&Object());
}

void TrainGunProcess::OnClaim() {
  if (isDone || !isFull || IsOwned()) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  if (rewardProcess.isFree) {
    ClaimSuccess();
    return;
  }
  // isDone stays false until the reward arrives, so asking for the video does not use up the
  // claim.
  AdsManager::Instance().CheckAndShowVideoReward([this] { ClaimSuccess(); });
}

void TrainGunProcess::ClaimSuccess() {
  // Tested again because the video's callback comes later: by then the player may have continued,
  // or the reward may have been unlocked another way.
  if (isDone || IsOwned()) {
    return;
  }
  isDone = true;
  // The barrier comes down only in the callback of the sequence below, so that sequence has to run
  // to its end.
  UiManager::Instance().ShowBarrier();
  HideButtons();
  GameManager& gm = GameManager::Instance();
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  if (rewardProcess.rewardType == RewardProcessType::Train) {
    const int id = static_cast<int>(rewardProcess.trainType);
    // The unlock is stored before the train is equipped; 1 is the value IsOwned looks for. The gun
    // branch keeps the same order.
    SavedStore::SetInt(SavedKeyName::UnlockTrainId(id), 1);
    gm.AssignNewTrain(id);
    analytics.PushEventWithVersion("LV_CLAIM_", "_TRAIN_" + std::to_string(id));
  } else {
    const int id = static_cast<int>(rewardProcess.gunType);
    SavedStore::SetInt(SavedKeyName::UnlockGunId(id), 1);
    gm.AssignNewGun(id);
    analytics.PushEventWithVersion("LV_CLAIM_", "_GUN_" + std::to_string(id));
  }
  rewardsGranted.push_back(RewardName(rewardProcess));
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(kClaimedHideDelay)
      .AppendCallback([this] {
        UiManager::Instance().DisableBarrier();
        Leave();
      })
      .SetTarget(&Object());
}

void TrainGunProcess::OnContinue() {
  // Leave deactivates the object, so a second press stops here and the win popup is not asked for
  // twice.
  if (!IsShowing()) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  // Makes ClaimSuccess refuse a video reward that arrives after the player has moved on.
  isDone = true;
  Leave();
}

void TrainGunProcess::Leave() {
  HideButtons();
  // Pending delays are dropped before the object is hidden; otherwise one could still switch on a
  // button.
  GetScene().Tweens().Kill(Object());
  Object().SetActive(false);
  UiManager::Instance().ShowWinLosePopup(true);
}

}  // namespace game
