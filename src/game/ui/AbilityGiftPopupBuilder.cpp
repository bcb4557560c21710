/*
 * Assembles the station gift popup from scene values and returns its component, already linked to
 * its cards, gun strip and next button. BuildAbilityGiftPopup creates the root, backdrop and
 * panel, adds the popup component, then has BuildCard fill each gift slot with a card that points
 * back at the popup. The links are plain references between objects of the same scene. The popup
 * is handed over inactive, so the caller receives a complete tree that is not yet on show.
 */
#include "game/ui/AbilityGiftPopupBuilder.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "game/abilities/AbilityGift.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/ui/AbilityGiftSceneValues.h"
#include "game/ui/ChangeGunController.h"
#include "game/ui/ChangeGunStripBuilder.h"
#include "game/ui/UiBuildHelpers.h"

namespace game {

namespace {

// The index picks the object's name, position and price together: 1 gives "Gift1" with cards[1].
// The visible parts are built first because the AbilityGift component added at the end stores
// pointers to them.
AbilityGift& BuildCard(engine::Scene& scene, engine::SceneObject& panel, const AbilityGiftSceneValues& v,
                       std::size_t index, AbilityGiftEndCheckpoint& popup) {
  const std::string name = "Gift" + std::to_string(index);
  engine::RectTransform& rect = UiRect(scene, panel, name, v.cards[index].position.XY(), v.cardSize.XY());
  engine::SceneObject& object = rect.Object();
  object.AddComponent<engine::UiImage>(v.cardSprite);

  engine::RectTransform& icon = UiRect(scene, object, "Icon", v.iconPosition.XY(), v.iconSize.XY());
  engine::UiImage& iconImage = icon.Object().AddComponent<engine::UiImage>();
  // The icon is decoration and must not catch touches. It is created without a sprite, and
  // preserving the aspect keeps a later one from being stretched to the icon box.
  iconImage.SetRaycastTarget(false);
  iconImage.SetPreserveAspect(true);
  // The label spans the card's width and is one and a half font sizes high: a size of 38 gives 57
  // units.
  engine::UiText& label =
      UiLabel(scene, object, "Name", v.namePosition.XY(), {v.cardSize.x, v.nameFontSize * 1.5f}, v.nameFontSize);

  engine::RectTransform& buttonRect = UiRect(scene, object, "Button", v.buttonPosition.XY(), v.buttonSize.XY());
  buttonRect.Object().AddComponent<engine::UiImage>(v.buttonSprite);
  engine::UiButton& button = buttonRect.Object().AddComponent<engine::UiButton>();
  engine::UiText& price = UiLabel(scene, buttonRect.Object(), "Price", {}, v.buttonSize.XY(), v.priceFontSize);
  engine::RectTransform& ads = UiRect(scene, buttonRect.Object(), "Ads", {}, v.adsIconSize.XY());
  ads.Object().AddComponent<engine::UiImage>(v.adsIconSprite).SetRaycastTarget(false);
  // The ads icon and the price are both placed at the button's centre, so the icon starts hidden
  // to keep them from overlapping.
  ads.Object().SetActive(false);

  AbilityGift& card = object.AddComponent<AbilityGift>();
  card.nameText = &label;
  card.icon = &iconImage;
  card.watchAdsOrBuyButton = &button;
  card.price = v.cards[index].price;
  card.adsObj = &ads.Object();
  card.priceText = &price;
  card.isAbilty = true;
  card.popup = &popup;
  card.growFrom = v.growFrom;
  card.growDuration = v.growDuration;
  return card;
}

}  // namespace

AbilityGiftEndCheckpoint& BuildAbilityGiftPopup(engine::Scene& scene, engine::SceneObject& uiParent,
                                                const AbilityGiftSceneValues& v,
                                                const ChangeGunStripSceneValues& stripValues) {
  engine::Scene::BuildScope build(scene);
  engine::RectTransform::Of(uiParent);
  engine::RectTransform& root = engine::RectTransform::Create(scene, "AbilityGiftEndCheckpoint", &uiParent);
  root.Stretch();
  engine::SceneObject& popupObject = root.Object();
  popupObject.AddComponent<engine::DrawOrder>(true, v.sortingOrder);
  engine::CanvasGroup& group = popupObject.AddComponent<engine::CanvasGroup>();

  engine::RectTransform& backdrop = engine::RectTransform::Create(scene, "Backdrop", &popupObject);
  backdrop.Stretch();
  backdrop.Object().AddComponent<engine::UiImage>().SetColor(v.backdropColor);

  engine::RectTransform& panelRect = UiRect(scene, popupObject, "Panel", {}, v.panelSize.XY());
  engine::SceneObject& panel = panelRect.Object();
  panel.AddComponent<engine::UiImage>(v.panelSprite);
  UiLabel(scene, panel, "Title", v.titlePosition.XY(), {v.panelSize.x, v.titleFontSize * 1.5f}, v.titleFontSize,
          v.title);

  // The component first: the cards and the button point back at it.
  AbilityGiftEndCheckpoint& popup = popupObject.AddComponent<AbilityGiftEndCheckpoint>();
  popup.canvasGroup = &group;
  popup.delayShowNextCheckpoint = v.delayShowNextCheckpoint;
  // The loop is bounded by the popup's slots while BuildCard indexes v.cards with the same number,
  // so the two arrays must stay equal in length.
  for (std::size_t i = 0; i < popup.abilityGifts.size(); ++i) {
    popup.abilityGifts[i] = &BuildCard(scene, panel, v, i, popup);
  }
  // The strip takes the full viewport width here, 900 by default; abilityPopupWidth is not used
  // for this popup.
  popup.changeGunController =
      &BuildChangeGunStrip(scene, panel, stripValues, v.stripPosition.XY(), stripValues.viewportSize.x);
  popup.nextCheckpointButton = &UiLabelledButton(scene, panel, "NextCheckpointButton", v.nextButtonPosition.XY(),
                                                 v.nextButtonSize.XY(), v.nextButtonSprite, v.nextButtonText,
                                                 v.nextButtonFontSize);
  // Switched off separately from the popup, so that activating the popup alone does not reveal the
  // button before its delay has passed.
  popup.nextCheckpointButton->Object().SetActive(false);
  popupObject.SetActive(false);
  return popup;
}

}  // namespace game
