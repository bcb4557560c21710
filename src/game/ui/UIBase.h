// The animated popup base: Active shows the object and plays its animator's
// "Active" state, and when that state's length has passed CallActived runs;
// Close plays "Deactive" and, its length plus 0.1 s later, runs CallClosed
// and hides the object. The close wait is a sequence with the id "Deactive"
// followed by the object's instance id, so a popup opened again before it has
// finished closing kills the pending hide instead of vanishing under the
// player's finger. Both waits run in real time when the animator does (the
// popups that open while the game is frozen), and a popup without an
// animator treats both states as zero-length.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class UiAnimator;
class UiButton;
}  // namespace engine

namespace game {

class UIBase : public engine::Component {
 public:
  static constexpr float kCloseExtraSeconds = 0.1f;

  virtual void Active();
  virtual void Close();
  bool IsShowing() const { return Object().ActiveSelf(); }
  // Between Close and the hide it waits for.
  bool IsClosing() const;

  engine::UiAnimator* animator = nullptr;
  // Optional: pressing it closes the popup.
  engine::UiButton* closeButton = nullptr;

 protected:
  void OnCreate() override;
  virtual void CallActived() {}
  virtual void CallClosed() {}

 private:
  std::string DeactiveId() const;
  float StateLength(const char* state) const;
  bool IsUnscaled() const;
};

}  // namespace game
