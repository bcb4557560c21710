/*
 * Runs one gun button through its two states, ready and cooling down. SetupStartData gives it a
 * gun and makes it ready; a tap hands the button to the game manager for the gun change and then
 * asks the manager to start the cooldown. StartCooldown locks the button and runs two tweens side
 * by side, one for the number and one for the fill, and the end of the fill makes it ready again.
 */
#include "game/ui/ChangeGunUi.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/UiSkeleton.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/services/AnalyticsEvents.h"

namespace game {

void ChangeGunUi::OnCreate() {
  if (changeButton != nullptr) {
    // Leaves OnTap as the button's single listener.
    changeButton->RemoveAllListeners();
    changeButton->AddListener([this] { OnTap(); });
  }
}

bool ChangeGunUi::IsShown() const { return Object().ActiveSelf(); }

void ChangeGunUi::SetShown(bool shown) { Object().SetActive(shown); }

void ChangeGunUi::SetupStartData(int id, std::shared_ptr<const engine::SkeletonData> dataAsset,
                                 std::string_view gunName) {
  // Without new skeleton data the previous skeleton stays, while gun, name and state still change.
  if (skeleton != nullptr && dataAsset != nullptr) {
    skeleton->SetSkeletonData(std::move(dataAsset));
    skeleton->Initialize();
  }
  if (cooldownImg != nullptr) {
    cooldownImg->Object().SetActive(false);
  }
  if (cooldownText != nullptr) {
    cooldownText->Object().SetActive(false);
  }
  gunId = id;
  gunName_.assign(gunName.data(), gunName.size());
  if (nameText != nullptr) {
    nameText->SetText(gunName);
  }
  SetReady(true);
}

void ChangeGunUi::OnTap() {
  // OnTap is public and can be called without the button, so the button's own interactable switch
  // is not enough.
  if (!isInteractable_) {
    return;
  }
  GameManager& gm = GameManager::Instance();
  // Sent before the change, while the manager's index still names the gun being put away and gunId
  // the one tapped.
  if (AnalyticsEvents* analytics = AnalyticsEvents::InstanceIfAny()) {
    const LevelManager* level = LevelManager::InstanceIfAny();
    analytics->PushEventVersionAndLevel(
        "LV_CGUN_", "_" + (level != nullptr ? level->CurrentCPWaveTurn() : std::string()) + "_" +
                        std::to_string(gm.currentGunIndex) + "_" + std::to_string(gunId));
  }
  PlaySound(SingleSoundFx::Tap);
  gm.ChangeGun(*this);
  gm.StartCooldown();
}

void ChangeGunUi::StartCooldown() {
  isCoolingDown_ = true;
  isGrayscale_ = true;
  isInteractable_ = false;
  if (changeButton != nullptr) {
    changeButton->SetInteractable(false);
  }
  // Kept apart from the text, so the count can be read even without a label.
  cooldownShown_ = cooldownTime;
  if (cooldownImg != nullptr) {
    cooldownImg->SetFillAmount(1.0f);
    cooldownImg->Object().SetActive(true);
  }
  if (cooldownText != nullptr) {
    cooldownText->SetTextFormatted("{}", cooldownTime);
    cooldownText->Object().SetActive(true);
  }
  engine::TweenManager& tweens = GetScene().Tweens();
  // Drops the tweens of an earlier cooldown; left running, their completion would make the button
  // ready too soon.
  tweens.Kill(Object());
  const float duration = static_cast<float>(cooldownTime);
  // Counts whole seconds down, with the default from 3 to 0 in 3 seconds.
  tweens.IntValue(cooldownTime, 0, duration, [this](int v) {
          cooldownShown_ = v;
          if (cooldownText != nullptr) {
            cooldownText->SetTextFormatted("{}", v);
          }
        })
      .SetEase(engine::Ease::Linear)
      .SetTarget(&Object());
  // Same length as the count, so both end together; halfway through, at 1.5 of 3 seconds, the fill
  // is 0.5. Its completion alone ends the cooldown.
  tweens.FloatValue(1.0f, 0.0f, duration, [this](float v) {
          if (cooldownImg != nullptr) {
            cooldownImg->SetFillAmount(v);
          }
        })
      .SetEase(engine::Ease::Linear)
      .SetTarget(&Object())
      .OnComplete([this] {
        if (cooldownImg != nullptr) {
          cooldownImg->Object().SetActive(false);
        }
        if (cooldownText != nullptr) {
          cooldownText->Object().SetActive(false);
        }
        SetReady(true);
      });
}

// Sets the three flags and the button together, so they cannot disagree: cooling down and gray are
// the opposite of ready.
void ChangeGunUi::SetReady(bool ready) {
  isCoolingDown_ = !ready;
  isGrayscale_ = !ready;
  isInteractable_ = ready;
  if (changeButton != nullptr) {
    changeButton->SetInteractable(ready);
  }
}

}  // namespace game
