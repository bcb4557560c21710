// The texts of the confirm popup, as the player reads them. Only the ones the
// flow shows are used today; the others are the game's wording for the cases
// that have no caller yet, kept with the rest so a new caller finds them.
#pragma once

#include <string_view>

namespace game {

struct PopupMessages {
  static constexpr std::string_view NotConnectInternet = "Please check your internet connection and try again!";
  static constexpr std::string_view HaveNotVideoAds = "Have not video ads available, please try again";
  static constexpr std::string_view SomethingWentWrong = "Something went wrong, please try again!";
  static constexpr std::string_view ComingSoonMaxLevel =
      "Sorry!!!\nWe are developing levels !!!\nThank you and please try again!";
  static constexpr std::string_view ComingSoon = "Coming Soon!!!\nThank you and please try again!";
  static constexpr std::string_view ExitGameContent =
      "If you leave now,\nyou will lose the lost\nyou have acquired\nduring this race";
};

}  // namespace game
