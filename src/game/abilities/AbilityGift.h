// One gift card of the station popup: an ability (or a gun) with a price.
//
// The card costs coins when the player has enough for it, else a rewarded
// video; a gun card of price 0 is simply used. Whenever it is shown it grows
// from growFrom to full size, its button off until the growth ends.
//
// A card takes one purchase. Its button ignores presses while the card is
// growing, while its video is under way, once it was taken, and whenever
// the popup is not taking presses (another card's video, the upgrade scene);
// a reward that arrives after the card or the popup has gone counts for
// nothing. The coins are checked again at the press: a card priced in coins
// that can no longer be paid switches to its video form instead of driving
// the coins below zero.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/abilities/Ability.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class AbilityGiftEndCheckpoint;

class AbilityGift : public engine::Component {
 public:
  static constexpr const char* kUseText = "Use";
  static constexpr const char* kCoinTag = "<sprite name=coin1>";

  enum class PriceForm { Coins, Video, Use };

  // `ability` is the catalogue's entry, kept by address (it outlives the card's showing).
  void SetUp(const Ability& ability);
  void SetUp(std::string_view icon, int gunId, std::string_view name);
  void UpdatePrice();
  // The button's press (the engine's click and the bot's press both land here).
  void OnPress();

  PriceForm Form() const { return form_; }
  const Ability& OfferedAbility() const;
  bool IsGrowing() const { return isGrowing_; }
  bool IsPurchaseUnderWay() const { return isVideoUnderWay_; }
  bool IsTaken() const { return isTaken_; }
  // Shown, grown, untaken and no purchase under way: a press would buy.
  bool IsReady() const;

  // ---- set in the scene
  engine::UiText* nameText = nullptr;
  engine::UiImage* icon = nullptr;
  engine::UiButton* watchAdsOrBuyButton = nullptr;
  int price = 0;
  engine::SceneObject* adsObj = nullptr;
  engine::UiText* priceText = nullptr;
  bool isAbilty = true;
  int gunId = 0;
  AbilityGiftEndCheckpoint* popup = nullptr;
  float growFrom = 0.2f;
  float growDuration = 0.5f;

 protected:
  void OnCreate() override;

 private:
  void BindButton();
  void ShowAndGrow();
  void BuySuccess();
  // The video asked in showing `showing` ended (either way), or paid out.
  void SettleVideo(int showing);
  void OnVideoRewarded(int showing);
  void SetIcon(std::string_view sprite);

  const Ability* ability_ = nullptr;
  std::string gunName_;
  float posXOrigin = 0.0f;
  bool isPosRemembered_ = false;
  PriceForm form_ = PriceForm::Coins;
  bool isGrowing_ = false;
  bool isVideoUnderWay_ = false;
  bool isTaken_ = false;
  bool isBound_ = false;
  // Which showing a video was asked in; a reward for an earlier one is void.
  int shownCount_ = 0;
};

}  // namespace game
