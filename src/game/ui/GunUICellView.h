// One gun card of the shop: the whole card (a tap previews the gun or, for
// an owned one, equips it), its action button (buy, watch, equip), the gun's
// name and icon, and the button's look and text.
//
// What a card shows and what its taps do follows from the gun and the
// player's money alone (StateFor), so the bot, the tests and the window
// read the same answer:
//
//   owned, in use       Blue    "Using"               no taps; the in-use marker sits on it
//   owned               Yellow  "Use"                 both taps equip
//   Coin / Egg          Green when affordable, else Gray, the price with its icon
//                                                     card: preview; button: preview, then buy when green
//   AdsReward           Green   video icon + "2/3"    card: preview; button: preview, then a video
//   ProcessReward       Gray    "Reward"              both taps only preview
//
// Cards are reused by the list: SetData fills one afresh, and a card that is
// emptied or hidden gives back the markers it carries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "game/ui/ButtonShopType.h"

namespace engine {
class RectTransform;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

struct GunInfo;

// What a card's taps do.
enum class GunCardTap { None, Preview, Equip, BuyByCoin, BuyByEgg, WatchVideo };

// The button's text, held in the state itself: the cards are worked out
// again at every refresh in play, and a price with its icon tag outgrows a
// string's short buffer.
class GunCardText {
 public:
  static constexpr std::size_t kCapacity = 48;

  void Set(std::string_view text) { Format("{}", text); }
  template <typename... Args>
  void Format(fmt::format_string<Args...> format, Args&&... args) {
    const auto result = fmt::format_to_n(chars_, kCapacity, format, std::forward<Args>(args)...);
    size_ = std::min(static_cast<std::size_t>(result.size), kCapacity);
  }
  std::string_view View() const { return {chars_, size_}; }

 private:
  char chars_[kCapacity]{};
  std::size_t size_ = 0;
};

struct GunCardState {
  ButtonShopType look = ButtonShopType::Gray;
  GunCardText text;
  GunCardTap containerTap = GunCardTap::None;
  // The action button previews first, then does this (Preview alone: nothing more).
  GunCardTap actionTap = GunCardTap::None;
  bool isInUse = false;
};

class GunUICellView : public engine::Component {
 public:
  // The card of `gun` with the gun in use and the balances given.
  static GunCardState StateFor(const GunInfo& gun, int currentGunIndex, int coins, int eggs);

  // Keeps the gun and shows it; null hides the card.
  void SetData(const GunInfo* gun);
  // Shows the kept gun again (after a purchase, an equip, a video).
  void RefreshCellView();

  const GunCardState& State() const { return state_; }

  engine::UiButton* containerButton = nullptr;
  engine::UiButton* actionButton = nullptr;
  engine::UiText* nameText = nullptr;
  engine::UiImage* icon = nullptr;
  engine::RectTransform* iconRect = nullptr;
  engine::UiImage* buttonImage = nullptr;
  engine::UiText* priceText = nullptr;
  const GunInfo* gunInfo = nullptr;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Apply(const GunCardState& state);
  void OnTap(GunCardTap tap, bool isAction);
  void GiveBackMarkers(bool isToShop);

  GunCardState state_;
};

}  // namespace game
