// The ability icons as vector pictures: a badge in the ability's group colour
// with one white symbol that tells the ability apart at a glance (three
// stacked bullets for Multishot, a heart with a plus for HP Boost, ...).
// The badge's colours come from the caller (a UI look), so a grey
// non-interactable or faded icon greys and fades like any image. Drawing is
// a handful of Shapes calls and allocates nothing.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

#include "app/desktop/Shapes.h"

namespace app {

enum class AbilitySymbol {
  Multishot,
  DouBullet,
  DiagonalBullet,
  BouncingBullet,
  Piercingshot,
  AttackBoost,
  AttackSpeedBoost,
  CriticalMaster,
  HpBoost,
  Heal,
  DeathBomb,
};

inline constexpr int kAbilitySymbolCount = 11;

// Symbols are named in data files by the ability type they show ("Multishot").
std::optional<AbilitySymbol> AbilitySymbolFromName(std::string_view name);
std::string_view AbilitySymbolName(AbilitySymbol symbol);

// A round-cornered badge filling the square box: fill, a rim, a light top
// sheen, and the symbol drawn in `ink` (its alpha follows fill's).
void DrawAbilityIcon(Shapes& shapes, AbilitySymbol symbol, const SDL_FRect& box, SDL_Color fill, SDL_Color rim,
                     SDL_Color ink);

}  // namespace app
