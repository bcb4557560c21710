/*
 * Builds a UI tree from plain values and hands back pointers to the parts other code needs. Rect
 * and Text make the positioned children, CellTemplate and ItemTemplate make prefabs whose contents
 * are described by a callback, and BuildReel puts together one reel and links it to the popup. The
 * popup component therefore has to exist before the reels, and its own array of reels is filled
 * after them. The popup, its claim button and the list all end up inactive, so showing them is
 * left to other code.
 */
#include "game/ui/AbilityPopupBuilder.h"

#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/AbilityCellView.h"
#include "game/ui/AbilityController.h"
#include "game/ui/AbilityListUI.h"
#include "game/ui/AbilityPopupSceneValues.h"
#include "game/ui/AbilityUiBasic.h"
#include "game/ui/SelectAbilityPopup.h"

namespace game {

namespace {

// Only x and y of both vectors are used; z is dropped. The new rect is already a child of parent
// when it is returned.
engine::RectTransform& Rect(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                            const engine::Vector3& at, const engine::Vector3& size) {
  engine::RectTransform& rect = engine::RectTransform::Create(scene, name, &parent);
  rect.SetSizeDelta(size.XY());
  rect.SetAnchoredPosition(at.XY());
  return rect;
}

// With no text given the label starts empty, as the reel names and the remaining count do, and has
// to be filled later.
engine::UiText& Text(engine::Scene& scene, engine::SceneObject& parent, const char* name, const engine::Vector3& at,
                     const engine::Vector3& size, float fontSize, std::string_view text = {}) {
  engine::UiText& label = Rect(scene, parent, name, at, size).Object().AddComponent<engine::UiText>(text);
  label.SetFontSize(fontSize);
  return label;
}

// The icon cell: a rect the list sizes, and the icon centred in it.
engine::Prefab CellTemplate(const engine::Vector3& iconSize) {
  // The size is captured by value because the callback can run after this function has returned,
  // when a reference to the caller's values might dangle.
  return engine::Prefab{"AbilityCellView", [iconSize](engine::SceneObject& root) {
                          engine::RectTransform::Of(root);
                          AbilityCellView& cell = root.AddComponent<AbilityCellView>();
                          engine::RectTransform& icon =
                              engine::RectTransform::Create(root.GetScene(), "Icon", &root);
                          icon.SetSizeDelta(iconSize.XY());
                          cell.avt = &icon.Object().AddComponent<engine::UiImage>();
                          cell.avt->SetRaycastTarget(false);
                          cell.avt->SetPreserveAspect(true);
                        }};
}

// Unlike the reel's cell, the root has a fixed size here and carries the border image itself, with
// the icon as its child. AbilityUiBasic::SetIcon may later replace the icon size set here.
engine::Prefab ItemTemplate(const engine::Vector3& itemSize, const engine::Vector3& iconSize) {
  return engine::Prefab{"AbilityUiBasic", [itemSize, iconSize](engine::SceneObject& root) {
                          engine::RectTransform::Of(root).SetSizeDelta(itemSize.XY());
                          AbilityUiBasic& item = root.AddComponent<AbilityUiBasic>();
                          item.border = &root.AddComponent<engine::UiImage>();
                          item.border->SetRaycastTarget(false);
                          engine::RectTransform& icon =
                              engine::RectTransform::Create(root.GetScene(), "Icon", &root);
                          icon.SetSizeDelta(iconSize.XY());
                          item.icon = &icon.Object().AddComponent<engine::UiImage>();
                          item.icon->SetRaycastTarget(false);
                        }};
}

// index must be 0 to 2, since it picks the entry in v.reels without a bounds check. The popup is
// stored by address, so it has to outlive the reel's use of it.
AbilityController& BuildReel(engine::Scene& scene, engine::SceneObject& panel, const AbilityPopupSceneValues& v,
                             int index, SelectAbilityPopup& popup) {
  const std::string name = "Reel" + std::to_string(index);
  // Reel 1 sits at the panel's centre: with a spacing of 470 the three reels land at x = -470, 0
  // and 470.
  const float x = static_cast<float>(index - 1) * v.reelSpacing;
  engine::RectTransform& frame = Rect(scene, panel, name.c_str(), {x, v.reelsY, 0.0f}, v.reelFrameSize);
  engine::SceneObject& reelObject = frame.Object();
  reelObject.AddComponent<engine::UiImage>(v.reelFrameSprite);
  engine::UiButton& button = reelObject.AddComponent<engine::UiButton>();
  // The button starts disabled, so a tap chooses nothing until other code enables it.
  button.SetInteractable(false);

  engine::RectTransform& window =
      Rect(scene, reelObject, "Window", v.windowPosition, {v.windowWidth, v.windowHeight, 0.0f});
  engine::RecyclingListView& list = window.Object().AddComponent<engine::RecyclingListView>();
  list.isDraggable = false;
  list.inertia = false;
  list.snapping = false;  // it settles only when the spin asks
  // The snap points, the padding and the cell height must be the same values that
  // AbilityPopupSceneValues::SnappedIndex works with. Changing one only here would let a reel
  // settle on a cell other than the one the reader checked.
  list.snapViewportPoint = v.snapViewportPoint;
  list.snapCellPoint = v.snapCellPoint;
  list.snapDuration = v.snapDuration;
  list.SetPadding(v.windowPadding, v.windowPadding);

  engine::RectTransform& nameFrame = Rect(scene, reelObject, "NameFrame", v.namePosition, v.nameFrameSize);
  engine::UiImage& border = nameFrame.Object().AddComponent<engine::UiImage>();
  border.SetRaycastTarget(false);
  engine::UiText& label = Text(scene, nameFrame.Object(), "Name", {}, v.nameFrameSize, v.nameFontSize);

  AbilityController& reel = reelObject.AddComponent<AbilityController>();
  reel.scroller = &list;
  reel.slotCellViewTemplate = CellTemplate(v.iconSize);
  list.SetCellPrefab(reel.slotCellViewTemplate);
  reel.nameText = &label;
  reel.borderImg = &border;
  reel.height = v.height;
  // Only the third reel is marked as last, which ties this test to the loop of three in
  // BuildSelectAbilityPopup.
  reel.isLast = index == 2;
  reel.offsetPosition = v.offsetPosition;
  reel.speedSpin = v.reels[static_cast<std::size_t>(index)].speedSpin;
  reel.loopCount = v.reels[static_cast<std::size_t>(index)].loopCount;
  reel.selectAbilityRepresentButton = &button;
  reel.selectAbilityPopup = &popup;
  reel.groupColors = v.groupColors;
  return reel;
}

}  // namespace

AbilityPopupObjects BuildSelectAbilityPopup(engine::Scene& scene, engine::SceneObject& uiParent,
                                            const AbilityPopupSceneValues& v) {
  engine::Scene::BuildScope build(scene);
  engine::RectTransform::Of(uiParent);
  AbilityPopupObjects out;

  engine::RectTransform& root = engine::RectTransform::Create(scene, "SelectAbilityPopup", &uiParent);
  root.Stretch();
  engine::SceneObject& popupObject = root.Object();
  popupObject.AddComponent<engine::DrawOrder>(true, v.sortingOrder);
  SelectAbilityPopup& popup = popupObject.AddComponent<SelectAbilityPopup>();
  out.popup = &popup;

  engine::RectTransform& backdrop = engine::RectTransform::Create(scene, "Backdrop", &popupObject);
  backdrop.Stretch();
  backdrop.Object().AddComponent<engine::UiImage>().SetColor(v.backdropColor);

  engine::RectTransform& panelRect = Rect(scene, popupObject, "Panel", {}, v.panelSize);
  engine::SceneObject& panel = panelRect.Object();
  panel.AddComponent<engine::UiImage>(v.panelSprite);
  out.panel = &panel;

  // Each text line is as wide as the panel and 1.5 times its font size high, so a 64-unit title
  // gets a box 96 units high.
  const float lineWidth = v.panelSize.x;
  popup.title = &Text(scene, panel, "Title", v.titlePosition, {lineWidth, v.titleFontSize * 1.5f, 0.0f},
                      v.titleFontSize, SelectAbilityPopup::kStartTitle);
  popup.abilityRemainingText = &Text(scene, panel, "AbilityRemaining", v.remainingPosition,
                                     {lineWidth, v.remainingFontSize * 1.5f, 0.0f}, v.remainingFontSize);
  // The popup keeps the object rather than the text component, because the wording is already set
  // here.
  popup.selectAbilityTextObj =
      &Text(scene, panel, "SelectAbilityText", v.selectAbilityTextPosition,
            {lineWidth, v.selectAbilityFontSize * 1.5f, 0.0f}, v.selectAbilityFontSize, v.selectAbilityText)
           .Object();

  for (int i = 0; i < 3; ++i) {
    out.scrollers[static_cast<std::size_t>(i)] = &BuildReel(scene, panel, v, i, popup);
  }
  // Copied after the loop, since an earlier copy would hold null pointers.
  popup.scrollers = out.scrollers;

  engine::RectTransform& claimRect = Rect(scene, panel, "ClaimAllButton", v.claimAllPosition, v.claimAllSize);
  claimRect.Object().AddComponent<engine::UiImage>(v.claimAllSprite);
  claimRect.Object().AddComponent<engine::CanvasGroup>();
  popup.claimAllButton = &claimRect.Object().AddComponent<engine::UiButton>();
  Text(scene, claimRect.Object(), "Label", {}, v.claimAllSize, v.claimAllFontSize, v.claimAllText);
  popup.claimAllShowTime = v.claimAllShowTime;
  // The button is switched off separately from the popup, so activating the popup does not reveal
  // it; it needs its own activation.
  claimRect.Object().SetActive(false);
  popupObject.SetActive(false);

  // The list hangs under uiParent and not under the popup, so it can be shown while the popup
  // stays hidden.
  engine::RectTransform& listRect =
      Rect(scene, uiParent, "AbilityListUI", v.abilityListPosition, {v.abilityListSpacing, v.abilityListSpacing, 0.0f});
  AbilityListUI& list = listRect.Object().AddComponent<AbilityListUI>();
  list.itemTemplate = ItemTemplate(v.abilityItemSize, v.abilityItemIconSize);
  // Points into the same component, so the pointer is good only as long as that AbilityListUI
  // exists.
  list.templateObj = &list.itemTemplate;
  out.abilityList = &list;
  list.columns = v.abilityListColumns;
  list.spacing = v.abilityListSpacing;
  listRect.Object().SetActive(false);
  return out;
}

}  // namespace game
