/*
 * Keeps two clamped fills in step with a unit's hit points: the immediate one is written at once,
 * the smooth one by a tween that has the bar's object as its target. Each public change kills by
 * that target, so a running tween can't go on writing over the newer value. SetUp or ChangeMaxHp
 * has to give a maximum before the fractions mean anything.
 */
#include "game/ui/HealBar.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

void HealBar::SetUp(int value) {
  maxHp = value;
  GetScene().Tweens().Kill(Object());
  SetImmediate(1.0f);
  SetSmooth(1.0f);
  ShowNumber(value);
  Object().SetActive(!isAutoDeactive);
}

void HealBar::UpdateHpFill(int targetCurrentHp) {
  const int target = std::max(0, targetCurrentHp);
  if (isAutoDeactive) {
    Object().SetActive(true);
  }
  const float fill = Fraction(target);
  SetImmediate(fill);
  ShowNumber(target);
  engine::TweenManager& tweens = GetScene().Tweens();
  // The new tween starts from wherever the last one had brought smoothFill_: with a maximum of
  // 100, a hit to 60 followed by one to 30 may run from 0.8 to 0.3.
  tweens.Kill(Object());
  const bool hideAtEnd = target <= 0 || isAutoDeactive;
  tweens.FloatValue(smoothFill_, fill, durrationFillAmount, [this](float v) { SetSmooth(v); })
      .SetTarget(&Object())
      .OnComplete([this, hideAtEnd] {
        if (hideAtEnd) {
          Object().SetActive(false);
        }
      });
}

void HealBar::ChangeMaxHp(int currentHp, int value) {
  maxHp = value;
  GetScene().Tweens().Kill(Object());
  const float fill = Fraction(currentHp);
  SetImmediate(fill);
  SetSmooth(fill);
  ShowNumber(currentHp);
}

void HealBar::OnDestroy() {
  // The tween's callbacks hold this bar, so they must not outlive it.
  if (!GetScene().IsTearingDown()) {
    GetScene().Tweens().Kill(Object());
  }
}

float HealBar::Fraction(int hp) const {
  if (maxHp <= 0) {
    return 0.0f;
  }
  return static_cast<float>(hp) / static_cast<float>(maxHp);
}

void HealBar::SetImmediate(float fill) {
  immediateFill_ = std::clamp(fill, 0.0f, 1.0f);
  if (hpImmediateImg != nullptr) {
    hpImmediateImg->SetFillAmount(immediateFill_);
  }
}

void HealBar::SetSmooth(float fill) {
  smoothFill_ = std::clamp(fill, 0.0f, 1.0f);
  if (hpFillImg != nullptr) {
    hpFillImg->SetFillAmount(smoothFill_);
  }
}

void HealBar::ShowNumber(int hp) {
  shownHp_ = hp;
  if (currentHpText != nullptr) {
    currentHpText->SetTextFormatted("{}", hp);
  }
  if (currentHpTextMesh != nullptr) {
    currentHpTextMesh->SetTextFormatted("{}", hp);
  }
}

}  // namespace game
