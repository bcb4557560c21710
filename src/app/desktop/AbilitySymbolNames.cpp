// The ability symbols' names (declared in AbilityIcons.h), as data files
// spell them. Apart from the drawing so the look tables load, and check-data
// reads them, without the window's renderer.
#include <array>

#include "app/desktop/AbilityIcons.h"

namespace app {
namespace {

struct SymbolName {
  AbilitySymbol symbol;
  std::string_view name;
};

constexpr std::array<SymbolName, kAbilitySymbolCount> kSymbolNames{{
    {AbilitySymbol::Multishot, "Multishot"},
    {AbilitySymbol::DouBullet, "DouBullet"},
    {AbilitySymbol::DiagonalBullet, "DiagonalBullet"},
    {AbilitySymbol::BouncingBullet, "BouncingBullet"},
    {AbilitySymbol::Piercingshot, "Piercingshot"},
    {AbilitySymbol::AttackBoost, "AttackBoost"},
    {AbilitySymbol::AttackSpeedBoost, "AttackSpeedBoost"},
    {AbilitySymbol::CriticalMaster, "CriticalMaster"},
    {AbilitySymbol::HpBoost, "HpBoost"},
    {AbilitySymbol::Heal, "Heal"},
    {AbilitySymbol::DeathBomb, "DeathBomb"},
}};

}  // namespace

std::optional<AbilitySymbol> AbilitySymbolFromName(std::string_view name) {
  for (const SymbolName& s : kSymbolNames) {
    if (s.name == name) return s.symbol;
  }
  return std::nullopt;
}

std::string_view AbilitySymbolName(AbilitySymbol symbol) {
  for (const SymbolName& s : kSymbolNames) {
    if (s.symbol == symbol) return s.name;
  }
  return "";
}

}  // namespace app
