/*
 * Times a popup's opening and closing with sequences on the scene's tween manager. Active and
 * Close meet at one tween id, DeactiveId: Close puts it on its wait, IsClosing looks it up and
 * Active kills it. The running sequence is thus the only record that a close is under way.
 */
#include "game/ui/UIBase.h"

#include "engine/anim/UiAnimator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"

namespace game {

namespace {

constexpr const char* kActiveState = "Active";
constexpr const char* kDeactiveState = "Deactive";

}  // namespace

void UIBase::OnCreate() {
  if (closeButton != nullptr) {
    closeButton->AddListener([this] { Close(); });
  }
}

// The instance id keeps popups apart, so reopening one does not cancel the hide of another.
std::string UIBase::DeactiveId() const { return kDeactiveState + std::to_string(Object().GetInstanceID()); }

float UIBase::StateLength(const char* state) const {
  return animator != nullptr ? animator->ClipLength(state) : 0.0f;
}

// Without an animator the waits use real time, so the 0.1 s close still ends while game time
// stands still.
bool UIBase::IsUnscaled() const { return animator == nullptr || animator->isUnscaledTime; }

bool UIBase::IsClosing() const { return GetScene().Tweens().IsActive(DeactiveId()); }

void UIBase::Active() {
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(DeactiveId());
  Object().SetActive(true);
  if (animator != nullptr) {
    animator->Play(kActiveState);
  }
  tweens.CreateSequence()
      .AppendInterval(StateLength(kActiveState))
      .AppendCallback([this] { CallActived(); })
      .SetUnscaledTime(IsUnscaled())
      .SetTarget(&Object());
}

void UIBase::Close() {
  // A repeated Close during the wait would otherwise queue a second CallClosed.
  if (!IsShowing() || IsClosing()) {
    return;
  }
  if (animator != nullptr) {
    animator->Play(kDeactiveState);
  }
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(StateLength(kDeactiveState) + kCloseExtraSeconds)
      .AppendCallback([this] {
        // Runs while the object is still active; the hide comes after it.
        CallClosed();
        Object().SetActive(false);
      })
      .SetUnscaledTime(IsUnscaled())
      .SetId(DeactiveId())
      .SetTarget(&Object());
}

}  // namespace game
