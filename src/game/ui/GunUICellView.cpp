/*
 * Shows one gun in the shop's grid and turns taps on it into shop calls. SetData binds a gun,
 * StateFor works out look, text and tap actions from ownership, price and purse, and Apply puts
 * that state on the widgets. Cards are recycled, so binding another gun must first give back the
 * shop's two shared markers and then replace the button listeners.
 */
#include "game/ui/GunUICellView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/combat/GunInfo.h"
#include "game/flow/GameManager.h"
#include "game/ui/GunShop.h"

namespace game {

namespace {

constexpr const char* kCoinBorderTag = "<sprite name=coin2>";
constexpr const char* kEggTag = "<sprite name=egg>";
constexpr const char* kVideoTag = "<sprite name=icon_ads>";

}  // namespace

// Decides from its arguments alone and touches no widget. An owned gun is either in use, with both
// taps off, or equips from either button. A gun not owned previews on the card, and its action
// button buys only when the purse covers the price.
GunCardState GunUICellView::StateFor(const GunInfo& gun, int currentGunIndex, int coins, int eggs) {
  GunCardState s;
  if (gun.IsUnlocked()) {
    if (gun.Id() == currentGunIndex) {
      s.look = ButtonShopType::Blue;
      s.text.Set("Using");
      s.isInUse = true;
    } else {
      s.look = ButtonShopType::Yellow;
      s.text.Set("Use");
      s.containerTap = GunCardTap::Equip;
      s.actionTap = GunCardTap::Equip;
    }
    return s;
  }
  // The default for guns not owned: with a price of 500 and 499 coins the button is gray and still
  // previews, while at exactly 500 it turns green and buys.
  s.containerTap = GunCardTap::Preview;
  s.actionTap = GunCardTap::Preview;
  switch (gun.unlockType) {
    case UnlockType::Coin:
      s.look = coins >= gun.price ? ButtonShopType::Green : ButtonShopType::Gray;
      s.text.Format("{}{}", gun.price, kCoinBorderTag);
      if (s.look == ButtonShopType::Green) {
        s.actionTap = GunCardTap::BuyByCoin;
      }
      break;
    case UnlockType::Egg:
      s.look = eggs >= gun.price ? ButtonShopType::Green : ButtonShopType::Gray;
      s.text.Format("{}{}", gun.price, kEggTag);
      if (s.look == ButtonShopType::Green) {
        s.actionTap = GunCardTap::BuyByEgg;
      }
      break;
    case UnlockType::AdsReward:
      s.look = ButtonShopType::Green;
      s.text.Format("{}{}", kVideoTag, gun.DisplayCurrentAdsAndTotal());  // "3/5" stays in the short buffer
      s.actionTap = GunCardTap::WatchVideo;
      break;
    case UnlockType::ProcessReward:
    case UnlockType::Free:  // a Free gun is always owned; kept for completeness
      s.look = ButtonShopType::Gray;
      s.text.Set("Reward");
      break;
  }
  return s;
}

// Null marks a slot without a gun, as when 7 guns at 3 per row leave two slots of the last row
// empty.
void GunUICellView::SetData(const GunInfo* gun) {
  if (gun == nullptr) {
    // Has to come before gunInfo is cleared, because GiveBackMarkers uses it to tell which markers
    // belong to this card.
    GiveBackMarkers(true);
    gunInfo = nullptr;
    Object().SetActive(false);
    return;
  }
  if (gunInfo != nullptr && gunInfo != gun) {
    GiveBackMarkers(true);  // the card now shows another gun
  }
  gunInfo = gun;
  Object().SetActive(true);
  if (nameText != nullptr) {
    nameText->SetText(gun->name);
  }
  if (icon != nullptr) {
    icon->SetSprite(gun->iconSelect);
    if (engine::UiSystem* ui = engine::UiSystem::Find(GetScene()); ui != nullptr) {
      if (const engine::SpriteInfo* sprite = ui->Sprites().Find(gun->iconSelect)) {
        // The size follows the sprite, and the pivot after it, so guns with different picture
        // shapes each sit by their own pivot. A sprite missing from the catalog leaves both
        // unchanged.
        icon->SetNativeSize(ui->Sprites());
        if (iconRect != nullptr) {
          iconRect->SetPivot(sprite->NormalizedPivot());
        }
      }
    }
  }
  RefreshCellView();
}

// Draws again from the current index and purse without rebinding the gun, so it is enough after an
// equip or a change in coins.
void GunUICellView::RefreshCellView() {
  if (gunInfo == nullptr) {
    return;
  }
  const GameManager& gm = GameManager::Instance();
  Apply(StateFor(*gunInfo, gm.currentGunIndex, gm.CurrentCoin(), gm.CurrentEgg()));
}

void GunUICellView::Apply(const GunCardState& state) {
  state_ = state;
  if (buttonImage != nullptr) {
    if (GunShop* shop = GunShop::InstanceIfAny()) {
      buttonImage->SetSprite(shop->ButtonSprite(state.look));
    }
  }
  if (priceText != nullptr) {
    priceText->SetText(state.text.View());
  }
  // Every listener is replaced, so a recycled card never keeps another gun's taps.
  for (engine::UiButton* button : {containerButton, actionButton}) {
    if (button == nullptr) {
      continue;
    }
    button->RemoveAllListeners();
    const bool isAction = button == actionButton;
    const GunCardTap tap = isAction ? state.actionTap : state.containerTap;
    // A button with no action is also disabled, which is the case for both buttons of the gun in
    // use.
    button->SetInteractable(tap != GunCardTap::None);
    if (tap != GunCardTap::None) {
      button->AddListener([this, tap, isAction] { OnTap(tap, isAction); });
    }
  }
  // The card of the gun in use pulls the marker to itself, so the marker follows when scrolling
  // binds that gun to another card.
  if (state.isInUse) {
    if (GunShop* shop = GunShop::InstanceIfAny()) {
      shop->AssignSelectedPanel(Object());
    }
  }
}

void GunUICellView::OnTap(GunCardTap tap, bool isAction) {
  GunShop* shop = GunShop::InstanceIfAny();
  if (shop == nullptr || gunInfo == nullptr) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  // Refers to the gun's own entry, not to the card's pointer, so it stays the tapped gun through
  // the calls below.
  const GunInfo& gun = *gunInfo;
  const int id = gun.Id();
  if (tap == GunCardTap::Equip) {
    shop->AssignCurrentGun(id, true, true);
    // The gun is now the one in use, so this records its id and hides the preview marker.
    shop->AssignSelectingPanel(Object(), id);
    RefreshCellView();
    return;
  }
  // Everything else previews first.
  shop->AssignCurrentGun(id, true, false);
  shop->AssignSelectingPanel(Object(), id);
  // A tap on the card's body ends with the preview; only the action button goes on to pay or play
  // a video.
  if (!isAction) {
    return;
  }
  switch (tap) {
    case GunCardTap::BuyByCoin:
      shop->BuyByCoin(gun);
      break;
    case GunCardTap::BuyByEgg:
      shop->BuyByEgg(gun);
      break;
    case GunCardTap::WatchVideo:
      shop->WatchVideo(*this);
      break;
    default:
      break;
  }
}

void GunUICellView::GiveBackMarkers(bool isToShop) {
  GunShop* shop = GunShop::InstanceIfAny();
  if (shop == nullptr || gunInfo == nullptr) {
    return;
  }
  const bool isInUse = gunInfo->Id() == GameManager::Instance().currentGunIndex;
  const bool isSelecting = gunInfo->Id() == shop->currentGunSelecting;
  // Matching the gun is not enough: the marker may already have moved to another card, so only the
  // card that is its parent may touch it.
  if (isInUse && shop->selectedPannel != nullptr && shop->selectedPannel->Parent() == &Object()) {
    if (isToShop) {
      shop->ReturnSelectedToParent();
    } else {
      shop->DisableSelected();
    }
  }
  if (isSelecting && shop->selectingPannel != nullptr && shop->selectingPannel->Parent() == &Object()) {
    if (isToShop) {
      shop->ReturnSelectingToParent();
    } else {
      shop->DisableSelecting();
    }
  }
}

// A hidden card still exists, so its markers are only switched off and may stay its children.
void GunUICellView::OnDisable() { GiveBackMarkers(false); }

// A destroyed card takes its children with it, so here the markers go back to the shop.
void GunUICellView::OnDestroy() { GiveBackMarkers(true); }

}  // namespace game
