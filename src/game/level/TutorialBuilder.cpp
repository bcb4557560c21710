/*
 * Builds the tutorial's object tree in code and registers it as a prefab, so that placing the
 * prefab runs BuildTutorial on the new root. The parts are made first and the Tutorial component
 * is added last, when there are parts to point it at. Layout numbers and names come from the scene
 * values; the positions that depend on the gun are left to Tutorial.
 */
#include "game/level/TutorialBuilder.h"

#include "engine/anim/SkeletonLibrary.h"
#include "engine/anim/UiAnimator.h"
#include "engine/anim/UiSkeleton.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/level/Tutorial.h"
#include "game/level/TutorialSceneValues.h"

namespace game {

namespace {

void BuildTutorial(engine::SceneObject& root, const TutorialSceneValues& v, const engine::SkeletonLibrary* skeletons) {
  engine::Scene& scene = root.GetScene();
  engine::RectTransform::Of(root).Stretch();

  engine::RectTransform& frame = engine::RectTransform::Create(scene, "Frame", &root);
  // The frame starts with no size; Tutorial grows it to values.frameSize.
  frame.SetSizeDelta({0.0f, 0.0f});
  engine::RectTransform& bg = engine::RectTransform::Create(scene, "Bg", &frame.Object());
  engine::UiImage& shade = bg.Object().AddComponent<engine::UiImage>(v.bgSprite);
  shade.SetColor({0.0f, 0.0f, 0.0f, v.bgAlpha});
  // Neither the shade nor the hand takes touches, which leaves them to the full-screen button.
  shade.SetRaycastTarget(false);
  // Top and Bot are children of the frame, so they follow it when Tutorial moves it onto the gun.
  // The hand hangs under the root and is moved by world position instead.
  engine::RectTransform& top = engine::RectTransform::Create(scene, "Top", &frame.Object());
  top.SetAnchoredPosition(v.top);
  engine::RectTransform& bot = engine::RectTransform::Create(scene, "Bot", &frame.Object());
  bot.SetAnchoredPosition(v.bot);

  engine::RectTransform& hand = engine::RectTransform::Create(scene, "Hand", &root);
  hand.SetPivot(v.handPivot);
  hand.SetSizeDelta(v.handSize);
  hand.Object().AddComponent<engine::UiImage>(v.handSprite).SetRaycastTarget(false);
  engine::UiSkeleton& skeleton = hand.Object().AddComponent<engine::UiSkeleton>();
  engine::UiAnimator& animator = hand.Object().AddComponent<engine::UiAnimator>();
  if (skeletons != nullptr) {
    skeleton.SetSkeletonData(skeletons->Find(v.handSkeleton));
    // A name the library lacks leaves the animator without clips.
    if (const auto states = skeletons->Find(v.handAnimator)) {
      animator.SetClips(*states);
    }
  }

  engine::RectTransform& buttonRect = engine::RectTransform::Create(scene, "MyButton", &root);
  buttonRect.Stretch();
  // Seen by touches, not by the eye.
  buttonRect.Object().AddComponent<engine::UiImage>().SetAlpha(0.0f);
  engine::UiButton& button = buttonRect.Object().AddComponent<engine::UiButton>();

  Tutorial& tutorial = root.AddComponent<Tutorial>();
  tutorial.myButton = &button;
  tutorial.handAnim = &animator;
  tutorial.handSkeleton = &skeleton;
  tutorial.bgRect = &bg;
  tutorial.top = &top;
  tutorial.bot = &bot;
  tutorial.moveDuration = v.moveDuration;
  tutorial.values = v;
}

}  // namespace

void RegisterTutorialPrefab(engine::Scene& scene, const TutorialSceneValues& values,
                            const engine::SkeletonLibrary* skeletons) {
  // The values are captured by copy, so the caller's struct may go before the prefab is used; for
  // the skeletons only the pointer is copied.
  scene.Prefabs().Register("Tutorial", [values, skeletons](engine::SceneObject& root) {
    BuildTutorial(root, values, skeletons);
  });
}

}  // namespace game
