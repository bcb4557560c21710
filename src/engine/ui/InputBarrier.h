// A stop for presses: while it is active in the scene, nothing drawn below
// it takes a press.
//
// The barrier's object carries a full-screen raycast-target image and no
// pointer handler, so the input router's raycast stops at it and the touch is
// swallowed there (see UiInput). A press that does not come through the
// router, UiButton::Click from a bot or a test, asks Covers instead: the
// button is refused when an active barrier is drawn above every graphic of
// the button's own subtree (or the button has nothing drawn at all, so a
// finger could not reach it either). What is drawn above the barrier (none
// of the game's screens today) stays pressable, through either path.
//
// Barriers register with the scene's UiSystem while they are enabled, so
// the common case, no barrier up, costs a Click one empty-list check; with
// one up, Covers builds the draw list once (into the system's reserved
// scratch, so no steady-frame allocation).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class InputBarrier : public Component {
 public:
  // Whether an active barrier of the object's scene is drawn above all of the
  // object's graphics.
  static bool Covers(const SceneObject& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
