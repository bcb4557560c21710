/*
 * Assembles the strip's objects and wires them together: the viewport carries both the list and
 * the controller, and the frame starts as its child. The cells are not made here; the list
 * receives a prefab whose function builds one cell at a time. The controller still needs Prepare
 * and Show before it lists any guns.
 */
#include "game/ui/ChangeGunStripBuilder.h"

#include "engine/core/Prefab.h"
#include "engine/ui/RecyclingListView.h"
#include "game/ui/AbilityGiftSceneValues.h"
#include "game/ui/ChangeGunCellView.h"
#include "game/ui/ChangeGunController.h"
#include "game/ui/UiBuildHelpers.h"

namespace game {

namespace {

engine::Prefab CellTemplate(const ChangeGunStripSceneValues& v) {
  // The values are captured by copy because the function runs later, when the caller's reference
  // may be gone.
  return engine::Prefab{"ChangeGunCellView", [v](engine::SceneObject& root) {
                          engine::Scene& scene = root.GetScene();
                          engine::RectTransform::Of(root);
                          ChangeGunCellView& cell = root.AddComponent<ChangeGunCellView>();
                          root.AddComponent<engine::UiImage>(v.cellSprite);
                          cell.myButton = &root.AddComponent<engine::UiButton>();
                          engine::RectTransform& icon = UiRect(scene, root, "Icon", {}, v.iconSize.XY());
                          cell.avt = &icon.Object().AddComponent<engine::UiImage>();
                          // Icon and lock take no raycasts, so a touch on them reaches the button
                          // on the cell's root.
                          cell.avt->SetRaycastTarget(false);
                          cell.avt->SetPreserveAspect(true);
                          engine::RectTransform& lock = UiRect(scene, root, "Lock", {}, v.lockSize.XY());
                          lock.Object().AddComponent<engine::UiImage>(v.lockSprite).SetRaycastTarget(false);
                          cell.pannelLocked = &lock.Object();
                        }};
}

}  // namespace

ChangeGunController& BuildChangeGunStrip(engine::Scene& scene, engine::SceneObject& panel,
                                         const ChangeGunStripSceneValues& v, engine::Vector2 at, float width) {
  // Only the height comes from the scene values; the width is the caller's, so popups can differ.
  engine::RectTransform& viewport = UiRect(scene, panel, "ChangeGunStrip", at, {width, v.viewportSize.y});
  engine::SceneObject& object = viewport.Object();
  // A transparent target, so drags that start between icons scroll the strip.
  object.AddComponent<engine::UiImage>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  engine::RecyclingListView& list = object.AddComponent<engine::RecyclingListView>(engine::ScrollDirection::Horizontal);
  ChangeGunController& strip = object.AddComponent<ChangeGunController>();
  strip.scroller = &list;
  // Despite its name this is the cell's size along the scroll: CellSize returns it to a horizontal
  // list.
  strip.height = v.height;
  strip.cellViewTemplate = CellTemplate(v);
  list.SetCellPrefab(strip.cellViewTemplate);
  engine::RectTransform& frame = UiRect(scene, object, "Selecting", {}, v.frameSize.XY());
  engine::UiImage& frameImage = frame.Object().AddComponent<engine::UiImage>(v.frameSprite);
  // The frame lies over a cell, so it must let taps and drags through.
  frameImage.SetRaycastTarget(false);
  // Laid over the icon, so the gun still shows through it.
  frameImage.SetColor({1.0f, 1.0f, 1.0f, v.frameAlpha});
  // Starts hidden; AssignSelectorUi turns it on once a cell shows the equipped gun.
  frame.Object().SetActive(false);
  strip.selecting = &frame.Object();
  return strip;
}

}  // namespace game
