/*
 * Creates the shop's object tree and hands GunShop pointers to the parts it drives. The GunShop
 * component sits on the root, so activating or hiding that one object opens or closes the whole
 * screen. Rows are not built here: the list gets a prefab whose function makes a row and its cards
 * on demand. Card texts and gun pictures start blank and are filled in later by the cards and the
 * shop.
 */
#include "game/ui/GunShopBuilder.h"

#include <string>

#include "engine/anim/UiSkeleton.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/RecyclingListView.h"
#include "game/ui/GunShop.h"
#include "game/ui/GunShopSceneValues.h"
#include "game/ui/GunUICellView.h"
#include "game/ui/GunUIRowView.h"
#include "game/ui/UiBuildHelpers.h"

namespace game {

namespace {

constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.78f};
constexpr engine::Color kCard{0.22f, 0.25f, 0.33f, 1.0f};
constexpr engine::Color kStage{0.12f, 0.14f, 0.2f, 1.0f};
constexpr engine::Color kRed{0.86f, 0.25f, 0.22f, 1.0f};
constexpr engine::Color kUsing{0.35f, 0.7f, 1.0f, 0.7f};
constexpr engine::Color kPreview{1.0f, 0.82f, 0.3f, 0.7f};
// The panel leaves the top of the screen to the coin and egg counters; the
// list is on its right, the large view on its left.
constexpr engine::Vector2 kPanelAt{0.0f, -70.0f};
// Children are placed from the panel's centre, so they have 920 units to either side and 460 above
// and below.
constexpr engine::Vector2 kPanelSize{1840.0f, 920.0f};
constexpr engine::Vector2 kListAt{330.0f, -50.0f};
// Centred at 330, the list covers x from -220 to 880. The width of 1100 is also the limit against
// which the scene values are checked, so the two must change together.
constexpr engine::Vector2 kListSize{1100.0f, 780.0f};
constexpr engine::Vector2 kViewAt{-560.0f, 30.0f};
// Centred at -560, the view covers x from -860 to -260, which leaves 40 units between it and the
// list.
constexpr engine::Vector2 kViewSize{600.0f, 460.0f};

// One card: the whole card is a button; its icon, name and action button sit on it.
GunUICellView& BuildCard(engine::Scene& scene, engine::SceneObject& row, int slot, const GunShopSceneValues& v) {
  // Spreads the slots evenly about the row's centre. With 3 cards the step is 1100 / 3, about 367,
  // so they stand at -367, 0 and 367; with 2 the step is 550 and they stand at -275 and 275.
  const float x = (static_cast<float>(slot) - 0.5f * static_cast<float>(v.numberOfCellsPerRow - 1)) *
                  (kListSize.x / static_cast<float>(v.numberOfCellsPerRow));
  const engine::Vector2 size{v.cardWidth, v.cardHeight};
  engine::RectTransform& rect = UiRect(scene, row, "Card" + std::to_string(slot), {x, 0.0f}, size);
  engine::SceneObject& cardObject = rect.Object();
  GunUICellView& card = cardObject.AddComponent<GunUICellView>();
  engine::UiImage& face = cardObject.AddComponent<engine::UiImage>("gun_card");
  face.SetColor(kCard);
  // Sits on the card's own object, so a tap outside the action button still reaches the card and
  // previews or equips its gun.
  card.containerButton = &cardObject.AddComponent<engine::UiButton>();
  engine::UiImage& icon = UiStillImage(scene, cardObject, "Icon", {0.0f, 40.0f}, {v.cardWidth * 0.7f, v.cardHeight * 0.38f},
                                "");
  icon.SetPreserveAspect(true);
  card.icon = &icon;
  // Kept so that the card can move the pivot to suit each gun's sprite.
  card.iconRect = engine::RectTransform::Find(icon.Object());
  card.nameText = &UiLabel(scene, cardObject, "Name", {0.0f, v.cardHeight * 0.5f - 30.0f}, {v.cardWidth, 44.0f}, 32.0f);
  // Placed from the bottom edge: at a card height of 280 the centre is at -140 + 48 = -92, and the
  // 76 high button ends 10 units above the edge. The sprite is only a start, replaced when the
  // card applies its state.
  engine::UiButton& action = UiLabelledButton(scene, cardObject, "ActionButton", {0.0f, -v.cardHeight * 0.5f + 48.0f},
                                              {v.cardWidth * 0.8f, 76.0f}, v.buttonSprites[2], "", 34.0f);
  card.actionButton = &action;
  card.buttonImage = action.Object().GetComponent<engine::UiImage>();
  card.priceText = action.Object().GetComponentInChildren<engine::UiText>(true);
  return card;
}

// Takes the values by copy and captures that copy, because the list may build rows long after the
// caller's values are gone.
engine::Prefab RowTemplate(GunShopSceneValues v) {
  return engine::Prefab{"GunUIRowView", [v](engine::SceneObject& root) {
                          engine::RectTransform::Of(root);
                          GunUIRowView& row = root.AddComponent<GunUIRowView>();
                          for (int slot = 0; slot < v.numberOfCellsPerRow; ++slot) {
                            // Added in slot order, so the cards' order in the row is their order
                            // from left to right.
                            row.cellviews.push_back(&BuildCard(root.GetScene(), root, slot, v));
                          }
                        }};
}

// A frame laid over a card; it follows the card it is moved onto.
engine::SceneObject& Marker(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                            const GunShopSceneValues& v, const char* sprite, engine::Color color) {
  // Stands out 8 units on each side of the card: a 300 by 280 card gets a 316 by 296 frame.
  engine::UiImage& frame = UiStillImage(scene, parent, name, {}, {v.cardWidth + 16.0f, v.cardHeight + 16.0f}, sprite, color);
  frame.Object().SetActive(false);
  return frame.Object();
}

}  // namespace

GunShopObjects BuildGunShop(engine::Scene& scene, engine::SceneObject& uiParent, const GunShopSceneValues& v) {
  engine::Scene::BuildScope build(scene);
  engine::RectTransform::Of(uiParent);
  GunShopObjects out;

  engine::RectTransform& root = engine::RectTransform::Create(scene, "GunShop", &uiParent);
  root.Stretch();
  // The order comes from the scene values and places the whole shop relative to the other screens.
  root.Object().AddComponent<engine::DrawOrder>(true, v.sortingOrder);
  engine::RectTransform& backdrop = engine::RectTransform::Create(scene, "Backdrop", &root.Object());
  backdrop.Stretch();
  // Stretched over the full parent, it dims whatever lies behind the panel.
  backdrop.Object().AddComponent<engine::UiImage>().SetColor(kBackdrop);
  GunShop& shop = root.Object().AddComponent<GunShop>();
  engine::SceneObject& panel = UiRect(scene, root.Object(), "Panel", kPanelAt, kPanelSize).Object();
  panel.AddComponent<engine::UiImage>("popup_panel");
  UiLabel(scene, panel, "Title", {-560.0f, 385.0f}, {600.0f, 90.0f}, 64.0f, "GUN SHOP");

  UiStillImage(scene, panel, "Stage", kViewAt, kViewSize, "gun_stage", kStage);
  engine::SceneObject& view = UiRect(scene, panel, "GunView", kViewAt, kViewSize).Object();
  shop.currentGunGraphic = &view.AddComponent<engine::UiSkeleton>();
  // The large gun keeps animating at normal speed when game time is slowed or stopped.
  shop.currentGunGraphic->isUnscaledTime = true;
  shop.currentGunImage = &view.AddComponent<engine::UiImage>();
  shop.currentGunImage->SetPreserveAspect(true);
  // The picture is only for show and must not catch taps.
  shop.currentGunImage->SetRaycastTarget(false);
  // The gun pictures' muzzle: the right end, a little above the middle.
  shop.muzzleFxPos = &UiRect(scene, view, "MuzzleFxPos", {kViewSize.x * 0.5f, kViewSize.y * 0.06f}, {10.0f, 10.0f}).Object();
  // A child of the muzzle point, so it moves with that point; the 40 units push the flash out past
  // the barrel's end.
  shop.muzzleFlash = &UiStillImage(scene, *shop.muzzleFxPos, "MuzzleFlash", {40.0f, 0.0f}, {110.0f, 70.0f}, "muzzle_flash",
                            {1.0f, 0.8f, 0.3f, 1.0f}).Object();
  shop.muzzleFlash->SetActive(false);
  engine::SceneObject& burst = UiRect(scene, view, "UiChangeGunFx", {}, {10.0f, 10.0f}).Object();
  shop.changeGunFx = &burst.AddComponent<engine::ParticleEffect>();
  shop.currentGunNameText =
      &UiLabel(scene, panel, "CurrentGunName", {kViewAt.x, kViewAt.y - kViewSize.y * 0.5f - 60.0f}, {600.0f, 80.0f}, 56.0f);

  engine::RectTransform& listRect = UiRect(scene, panel, "List", kListAt, kListSize);
  // Drags that start between cards still scroll.
  listRect.Object().AddComponent<engine::UiImage>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  engine::RecyclingListView& list = listRect.Object().AddComponent<engine::RecyclingListView>();
  // Scrolling may come to rest between two rows.
  list.snapping = false;
  shop.rowViewTemplate = RowTemplate(v);
  list.SetCellPrefab(shop.rowViewTemplate);
  shop.scroller = &list;
  // Must be the same count the row template was built with. FillCell steps through the guns by
  // this number, so a mismatch would skip guns or show some twice.
  shop.numberOfCellsPerRow = v.numberOfCellsPerRow;
  shop.height = v.height;
  shop.buttonSprites = v.buttonSprites;

  shop.closeButton = &UiLabelledButton(scene, panel, "CloseButton", {860.0f, 400.0f}, {90.0f, 90.0f}, "button_plain",
                                       "X", 48.0f);
  shop.closeButton->Object().GetComponent<engine::UiImage>()->SetColor(kRed);
  // Both markers start under the shop's root, which is also where they return when a card gives
  // them up.
  shop.selectedPannel = &Marker(scene, root.Object(), "SelectedPannel", v, "card_marker_using", kUsing);
  shop.selectingPannel = &Marker(scene, root.Object(), "SelectingPannel", v, "card_marker_preview", kPreview);
  // Hidden once everything is in place; the shop comes up when this object is activated.
  root.Object().SetActive(false);
  out.gunShop = &shop;
  return out;
}

}  // namespace game
