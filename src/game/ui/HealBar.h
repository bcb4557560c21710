// A hit-point bar: the train's, and the one above every enemy, boss and
// booster. Two fills: one jumps to the new value at once, the other follows
// it smoothly, so a hit leaves a short trail of what was lost. Enemy bars
// (isAutoDeactive) stay hidden except while a change is animating, and a bar
// that reaches 0 hides itself when its fill has run out.
//
// The images and the label are optional: a bar without them still keeps its
// fill values, which is what headless runs read.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class UiImage;
class UiText;
class TextMesh;
}  // namespace engine

namespace game {

class HealBar : public engine::Component {
 public:
  // maxHp = the value; both fills full; the number shown; the bar shown unless it auto-hides.
  void SetUp(int maxHp);
  void UpdateHpFill(int targetCurrentHp);
  // A raised maximum: both fills jump to currentHp / maxHp.
  void ChangeMaxHp(int currentHp, int maxHp);

  float ImmediateFill() const { return immediateFill_; }
  float SmoothFill() const { return smoothFill_; }
  int ShownHp() const { return shownHp_; }

  int maxHp = 0;
  engine::UiImage* hpImmediateImg = nullptr;
  engine::UiImage* hpFillImg = nullptr;
  engine::UiText* currentHpText = nullptr;
  engine::TextMesh* currentHpTextMesh = nullptr;
  float durrationFillAmount = 0.2f;
  bool isAutoDeactive = false;

 protected:
  void OnDestroy() override;

 private:
  void SetImmediate(float fill);
  void SetSmooth(float fill);
  void ShowNumber(int hp);
  float Fraction(int hp) const;

  float immediateFill_ = 1.0f;
  float smoothFill_ = 1.0f;
  int shownHp_ = 0;
};

}  // namespace game
