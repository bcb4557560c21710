// A scene with a 1920x1080 screen and helpers that build UI the way a prefab
// would: canvases, images, buttons.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

inline void ExpectNear(const Vector2& actual, const Vector2& expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class UiSceneTest : public ::testing::Test {
 protected:
  UiSceneTest() { ui.GetScreen().SetSize(1920, 1080); }

  Scene scene{11};
  HeadlessDriver driver{scene};
  UiSystem& ui = UiSystem::Of(scene);
  UiInput& input = ui.Input();

  // An overlay canvas at the 1920x1080 reference, matching width.
  Canvas& MakeCanvas(std::string_view name = "Canvas", int order = 0) {
    SceneObject& object = scene.CreateObject(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(order);
    return canvas;
  }

  Camera2D& MakeCamera(float orthographicSize = 5.0f, const Vector3& position = {}) {
    SceneObject& object = scene.CreateObject("Main Camera");
    object.GetTransform().SetPosition(position);
    Camera2D& camera = object.AddComponent<Camera2D>();
    camera.SetOrthographicSize(orthographicSize);
    return camera;
  }

  // A rect centred on its parent's centre, offset by `at`.
  RectTransform& MakeRect(SceneObject& parent, std::string_view name, const Vector2& at, const Vector2& size) {
    RectTransform& rect = RectTransform::Create(scene, name, &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
  }

  UiImage& MakeImage(SceneObject& parent, std::string_view name, const Vector2& at, const Vector2& size) {
    RectTransform& rect = MakeRect(parent, name, at, size);
    return rect.Object().AddComponent<UiImage>();
  }

  // An image with a button on the same object; clicks counted in *clicks.
  UiButton& MakeButton(SceneObject& parent, std::string_view name, const Vector2& at, const Vector2& size,
                       int* clicks) {
    UiImage& image = MakeImage(parent, name, at, size);
    UiButton& button = image.Object().AddComponent<UiButton>();
    if (clicks != nullptr) {
      button.AddListener([clicks] { ++*clicks; });
    }
    return button;
  }

  // Screen point of a canvas-centred offset on the 1920x1080 reference screen.
  static Vector2 Center(const Vector2& offset = {}) { return Vector2{960.0f, 540.0f} + offset; }
};

}  // namespace engine::testing
