/*
 * Runs one purchasable card. A SetUp fills in the ability or gun, ShowAndGrow resets what belongs
 * to a single showing, UpdatePrice picks the form, and OnPress acts on that form. Each way of
 * paying ends in BuySuccess, which records the choice, hides the card and tells the popup. The
 * price is not a parameter of SetUp, so the field must be set beforehand.
 */
#include "game/abilities/AbilityGift.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"

namespace game {

void AbilityGift::OnCreate() { BindButton(); }

// Also at every set-up: a card built hidden may be shown before its creation hook ran.
void AbilityGift::BindButton() {
  // A missing button leaves isBound_ false, so a later set-up can still bind it. Once bound,
  // repeated calls return here and a press reaches OnPress once.
  if (isBound_ || watchAdsOrBuyButton == nullptr) {
    return;
  }
  isBound_ = true;
  watchAdsOrBuyButton->RemoveAllListeners();
  watchAdsOrBuyButton->AddListener([this] { OnPress(); });
}

// The popup's answer depends in turn on each card's IsPurchaseUnderWay, so a video on one card
// also stops the other.
bool AbilityGift::IsReady() const {
  return Object().ActiveInScene() && !isGrowing_ && !isVideoUnderWay_ && !isTaken_ &&
         (popup == nullptr || popup->IsTakingPresses());
}

void AbilityGift::SetIcon(std::string_view sprite) {
  if (icon == nullptr) {
    return;
  }
  icon->SetSprite(sprite);
  // The image keeps its present size when the UI system does not know the sprite.
  if (engine::UiSystem* ui = engine::UiSystem::Find(GetScene()); ui != nullptr && ui->Sprites().Has(sprite)) {
    icon->SetNativeSize(ui->Sprites());
  }
}

// Before any ability set-up this refers to a shared empty entry, so callers get a valid reference.
// A gun set-up leaves ability_ as it was; isAbilty tells which kind of card this is.
const Ability& AbilityGift::OfferedAbility() const {
  static const Ability kNone;
  return ability_ != nullptr ? *ability_ : kNone;
}

void AbilityGift::SetUp(const Ability& ability) {
  ability_ = &ability;
  isAbilty = true;
  if (nameText != nullptr) {
    nameText->SetText(ability.name);
  }
  SetIcon(ability.sprite);
  ShowAndGrow();
  UpdatePrice();
}

void AbilityGift::SetUp(std::string_view iconName, int id, std::string_view name) {
  isAbilty = false;
  gunId = id;
  gunName_.assign(name.data(), name.size());
  if (nameText != nullptr) {
    nameText->SetText(name);
  }
  SetIcon(iconName);
  ShowAndGrow();
  UpdatePrice();
}

void AbilityGift::ShowAndGrow() {
  BindButton();
  engine::Transform& transform = GetTransform();
  engine::TweenManager& tweens = GetScene().Tweens();
  // The first showing records the x the scene gave the card. Later ones stop the card's running
  // tweens before putting that x back, so an old tween cannot move or finish on the new showing.
  if (!isPosRemembered_) {
    isPosRemembered_ = true;
    posXOrigin = transform.LocalPosition().x;
  } else {
    tweens.Kill(Object());
    engine::Vector3 at = transform.LocalPosition();
    at.x = posXOrigin;
    transform.SetLocalPosition(at);
  }
  isTaken_ = false;
  isVideoUnderWay_ = false;
  // A new number makes the callbacks of any earlier showing's video stale.
  ++shownCount_;
  Object().SetActive(true);
  isGrowing_ = true;
  if (watchAdsOrBuyButton != nullptr) {
    watchAdsOrBuyButton->SetInteractable(false);
  }
  // OutBack carries the scale a little past 1.0 before it settles there.
  transform.SetLocalScale({growFrom, growFrom, growFrom});
  tweens.Scale(transform, 1.0f, growDuration)
      .SetEase(engine::Ease::OutBack)
      .SetTarget(&Object())
      .OnComplete([this] {
        isGrowing_ = false;
        if (watchAdsOrBuyButton != nullptr) {
          watchAdsOrBuyButton->SetInteractable(true);
        }
      });
}

void AbilityGift::UpdatePrice() {
  const GameManager* gm = GameManager::InstanceIfAny();
  const int coins = gm != nullptr ? gm->CurrentCoin() : 0;
  // With a price of 100, 99 coins give Video and 100 give Coins. No GameManager counts as 0 coins.
  // An ability priced 0 still takes the Coins form; only a gun can be Use.
  if (isAbilty || price != 0) {
    form_ = coins < price ? PriceForm::Video : PriceForm::Coins;
  } else {
    form_ = PriceForm::Use;
  }
  if (priceText != nullptr) {
    priceText->Object().SetActive(form_ != PriceForm::Video);
    if (form_ == PriceForm::Coins) {
      priceText->SetTextFormatted("{}{}", price, kCoinTag);
    } else if (form_ == PriceForm::Use) {
      priceText->SetText(kUseText);
    }
  }
  if (adsObj != nullptr) {
    adsObj->SetActive(form_ == PriceForm::Video);
  }
}

void AbilityGift::OnPress() {
  if (!IsReady()) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  switch (form_) {
    case PriceForm::Use:
      BuySuccess();
      return;
    case PriceForm::Coins: {
      GameManager& gm = GameManager::Instance();
      if (!gm.IsEnoughCoin(price)) {
        // The coins went elsewhere since the card was priced: it asks for a video now.
        UpdatePrice();
        return;
      }
      // Paid before BuySuccess, because that call leads the popup to price the other card from the
      // coins that remain.
      gm.InCreaseCoin(-price);
      BuySuccess();
      return;
    }
    case PriceForm::Video: {
      isVideoUnderWay_ = true;
      // Each callback holds the card and the showing only, small enough for
      // the callback's own storage.
      const int showing = shownCount_;
      AdsManager::Instance().CheckAndShowVideoReward([this, showing] { OnVideoRewarded(showing); },
                                                     [this, showing] { SettleVideo(showing); });
      return;
    }
  }
}

// If a video was asked in showing 3 and the card is now in showing 4, its end must not clear the
// flag of a video asked in showing 4.
void AbilityGift::SettleVideo(int showing) {
  if (showing == shownCount_) {
    isVideoUnderWay_ = false;
  }
}

void AbilityGift::OnVideoRewarded(int showing) {
  // Read before SettleVideo clears the flag. Settling must in turn come before the check below,
  // since the popup refuses presses while a card's video is under way. A reward counts once: a
  // repeat, or one arriving after the settling callback, finds the flag already false.
  const bool isSameShowing = showing == shownCount_ && isVideoUnderWay_;
  SettleVideo(showing);
  // The card must still be this showing's, untaken, in a popup still open.
  if (isSameShowing && Object().ActiveInScene() && !isTaken_ && (popup == nullptr || popup->IsTakingPresses())) {
    BuySuccess();
  }
}

void AbilityGift::BuySuccess() {
  isTaken_ = true;
  if (isAbilty) {
    const AbilityType type = OfferedAbility().abilityType;
    // An ability is only set aside here and applied later, while a gun is changed at once.
    AbilitesSystem::Instance().ChooseAbilityTemp(type);
    AnalyticsEvents::Instance().PushEventVersionAndLevel("LEVEL_CP_ABILITY_",
                                                         "_" + std::to_string(static_cast<int>(type)));
  } else {
    GameManager::Instance().ChangeGun(gunId);
    AnalyticsEvents::Instance().PushEventVersionAndLevel("LEVEL_CP_GUN_", "_" + std::to_string(gunId));
  }
  Object().SetActive(false);
  if (popup != nullptr) {
    popup->UpdateBuySuccess(*this);
  }
}

}  // namespace game
