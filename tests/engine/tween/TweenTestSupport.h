// A scene stepped by quarter-second frames: binary-exact deltas, so tween
// positions land on values that can be worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {

class TweenSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;

  Scene scene{7};
  HeadlessDriver driver{scene, kFrame};
  TweenManager& tweens = scene.Tweens();
  SceneObject& object = scene.CreateObject("mover");
  Transform& transform = object.GetTransform();

  float X() const { return transform.Position().x; }
};

}  // namespace engine::testing
