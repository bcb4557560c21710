// The world's colours: one small palette, so the fight reads as one picture.
// Dark ink outlines every actor; the train is warm red and brass; each enemy
// kind owns a hue no other actor uses (green spiders, violet spitters,
// magenta bats, bone-white Marrowick); the seeds and the ability groups have
// saturated colours of their own so they pop against the muted scenery.
// data/looks.json names these colours; the scenery and the bars use them
// directly.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <string_view>

namespace app::palette {

// Opaque unless an alpha is given, so only the colours with a fourth argument below are
// translucent. Being constexpr, it lets the whole palette and the name table be built at compile
// time.
constexpr SDL_Color Rgb(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) { return SDL_Color{r, g, b, a}; }

// Outlines and shadows.
inline constexpr SDL_Color kInk = Rgb(0x1a, 0x1c, 0x2c);
// The same red, green and blue as kInk at alpha 80 of 255, about 31 percent. The bytes are
// repeated rather than derived, so a change to the ink has to be made here too.
inline constexpr SDL_Color kShadow = Rgb(0x1a, 0x1c, 0x2c, 0x50);
// Also the colour Looks.cpp mixes with a fill to get a default accent, so changing it shifts every
// look that names no accent.
inline constexpr SDL_Color kWhite = Rgb(0xff, 0xff, 0xff);
// Scenery.
inline constexpr SDL_Color kSkyTop = Rgb(0x4a, 0x78, 0xb8);
inline constexpr SDL_Color kSkyBottom = Rgb(0xb8, 0xdc, 0xe8);
inline constexpr SDL_Color kSun = Rgb(0xff, 0xf1, 0xc2);
inline constexpr SDL_Color kHillFar = Rgb(0x86, 0xac, 0xb0);
inline constexpr SDL_Color kHillNear = Rgb(0x5f, 0x8a, 0x6e);
inline constexpr SDL_Color kGround = Rgb(0x9a, 0x7a, 0x52);
inline constexpr SDL_Color kGroundDark = Rgb(0x7a, 0x5c, 0x3c);
inline constexpr SDL_Color kBallast = Rgb(0x8c, 0x80, 0x72);
inline constexpr SDL_Color kSleeper = Rgb(0x4e, 0x36, 0x24);
inline constexpr SDL_Color kRail = Rgb(0xc9, 0xce, 0xd6);
// The maps' skies and layers.
inline constexpr SDL_Color kCloud = Rgb(0xff, 0xff, 0xff, 0xc8);
// A Sky look takes three colours: fill at the top, accent at the horizon and outline for the
// ground. The canyon, snow and ash groups therefore each have a Top, a Bottom and a Ground
// constant.
inline constexpr SDL_Color kSkyCanyonTop = Rgb(0xd8, 0x7e, 0x4c);
inline constexpr SDL_Color kSkyCanyonBottom = Rgb(0xf6, 0xd6, 0xa0);
inline constexpr SDL_Color kMesa = Rgb(0xb4, 0x5c, 0x3c);
inline constexpr SDL_Color kCanyonRock = Rgb(0x8e, 0x46, 0x32);
inline constexpr SDL_Color kCactus = Rgb(0x4a, 0x7c, 0x42);
inline constexpr SDL_Color kGroundCanyon = Rgb(0xc2, 0x8a, 0x56);
inline constexpr SDL_Color kSkySnowTop = Rgb(0x76, 0x94, 0xc2);
inline constexpr SDL_Color kSkySnowBottom = Rgb(0xe6, 0xee, 0xf6);
inline constexpr SDL_Color kPeak = Rgb(0x8c, 0x9a, 0xb4);
// Slightly blue rather than pure white, so it is not interchangeable with kWhite.
inline constexpr SDL_Color kSnow = Rgb(0xfa, 0xfc, 0xff);
inline constexpr SDL_Color kPine = Rgb(0x2e, 0x5c, 0x4c);
inline constexpr SDL_Color kGroundSnow = Rgb(0xd6, 0xdf, 0xe8);
inline constexpr SDL_Color kSkyAshTop = Rgb(0x3c, 0x2c, 0x3e);
inline constexpr SDL_Color kSkyAshBottom = Rgb(0xb4, 0x64, 0x4a);
inline constexpr SDL_Color kVolcano = Rgb(0x4c, 0x3a, 0x3e);
inline constexpr SDL_Color kEmber = Rgb(0xff, 0x84, 0x34);
inline constexpr SDL_Color kCrag = Rgb(0x62, 0x4c, 0x46);
// Alpha 176 of 255, about 69 percent, so what lies behind shows through; kSmoke and kSmokeDark are
// opaque.
inline constexpr SDL_Color kAshSmoke = Rgb(0x84, 0x74, 0x78, 0xb0);
inline constexpr SDL_Color kGroundAsh = Rgb(0x6c, 0x58, 0x4c);
// The train.
inline constexpr SDL_Color kTrainRed = Rgb(0xc8, 0x43, 0x3a);
inline constexpr SDL_Color kTrainDark = Rgb(0x7a, 0x2a, 0x2a);
inline constexpr SDL_Color kBrass = Rgb(0xe8, 0xb8, 0x4a);
inline constexpr SDL_Color kSteel = Rgb(0x8d, 0x99, 0xae);
inline constexpr SDL_Color kSteelDark = Rgb(0x4a, 0x55, 0x68);
inline constexpr SDL_Color kWindow = Rgb(0xff, 0xe9, 0xa8);
inline constexpr SDL_Color kSmoke = Rgb(0xd8, 0xd8, 0xdc);
inline constexpr SDL_Color kSmokeDark = Rgb(0x5a, 0x5a, 0x64);
// Enemy kinds.
inline constexpr SDL_Color kSpiderGreen = Rgb(0x5f, 0xbf, 0x3a);
inline constexpr SDL_Color kSpiderViolet = Rgb(0x9a, 0x5f, 0xd0);
inline constexpr SDL_Color kBatMagenta = Rgb(0xd0, 0x4a, 0x8a);
inline constexpr SDL_Color kBone = Rgb(0xe8, 0xdc, 0xc0);
inline constexpr SDL_Color kBoneDark = Rgb(0x7a, 0x6a, 0x55);
inline constexpr SDL_Color kBossCrimson = Rgb(0xb0, 0x23, 0x2a);
inline constexpr SDL_Color kEyeRed = Rgb(0xff, 0x3a, 0x3a);
// Seeds.
inline constexpr SDL_Color kSeedBlue = Rgb(0x3a, 0xa8, 0xff);
inline constexpr SDL_Color kSeedOrange = Rgb(0xff, 0x9a, 0x2a);
inline constexpr SDL_Color kSeedRed = Rgb(0xff, 0x3a, 0x5a);
// Ability groups.
inline constexpr SDL_Color kAbilityBullet = Rgb(0xff, 0xd2, 0x3a);
inline constexpr SDL_Color kAbilityBoost = Rgb(0xff, 0x7a, 0x2a);
// Ability colours are separate from the kGroup colours further down, and the two sets differ in
// value even where their names correspond.
inline constexpr SDL_Color kAbilityHealth = Rgb(0x4a, 0xde, 0x80);
inline constexpr SDL_Color kAbilityElemental = Rgb(0x38, 0xbd, 0xf8);
inline constexpr SDL_Color kAbilityExplosive = Rgb(0xef, 0x44, 0x44);
inline constexpr SDL_Color kAbilityAll = Rgb(0xc0, 0x84, 0xfc);
// Projectiles and blasts.
inline constexpr SDL_Color kShotCore = Rgb(0xff, 0xf6, 0xc0);
inline constexpr SDL_Color kShotGlow = Rgb(0xff, 0xb0, 0x00);
inline constexpr SDL_Color kVenom = Rgb(0xb6, 0xff, 0x3a);
inline constexpr SDL_Color kFire = Rgb(0xff, 0x6a, 0x1a);
// Bars and numbers.
inline constexpr SDL_Color kBarBack = Rgb(0x2a, 0x2a, 0x35, 0xe0);
// Currently the same value as kAbilityHealth, but a constant of its own: recolouring one does not
// touch the other.
inline constexpr SDL_Color kBarTrain = Rgb(0x4a, 0xde, 0x80);
// Equal to kAbilityExplosive in the same way, and just as independent of it.
inline constexpr SDL_Color kBarEnemy = Rgb(0xef, 0x44, 0x44);
inline constexpr SDL_Color kBarTrail = Rgb(0xff, 0xe0, 0x80);
// Equal to kWhite, yet named apart so that damage numbers can be recoloured without changing
// everything else that is white.
inline constexpr SDL_Color kTextDamage = Rgb(0xff, 0xff, 0xff);
// Screens and popups: deep navy panels with brass rims, so white titles read;
// the group colours match the ability popup's name frames.
inline constexpr SDL_Color kUiPanel = Rgb(0x23, 0x29, 0x45);
inline constexpr SDL_Color kUiPanelRim = Rgb(0xc9, 0x9a, 0x3e);
inline constexpr SDL_Color kUiSlot = Rgb(0x3a, 0x44, 0x66);
inline constexpr SDL_Color kUiSlotRim = Rgb(0x12, 0x14, 0x22);
inline constexpr SDL_Color kUiSlotWindow = Rgb(0xf4, 0xef, 0xe2);
inline constexpr SDL_Color kUiButtonGreen = Rgb(0x3c, 0xb8, 0x4e);
inline constexpr SDL_Color kUiButtonGreenRim = Rgb(0x1c, 0x6a, 0x2c);
inline constexpr SDL_Color kUiRimShade = Rgb(0x80, 0x80, 0x80);
// The ink colour again, at alpha 112 of 255, about 44 percent. It does not follow kInk if that
// changes.
inline constexpr SDL_Color kUiJoystickBase = Rgb(0x1a, 0x1c, 0x2c, 0x70);
// Alpha 224 of 255, about 88 percent, so the handle is nearly solid over the fainter base.
inline constexpr SDL_Color kUiJoystickHandle = Rgb(0xe6, 0xe8, 0xf0, 0xe0);
// Take care not to swap these with the kAbility set: kGroupBoosts is red where kAbilityBoost is
// orange.
inline constexpr SDL_Color kGroupBullets = Rgb(0xed, 0xb0, 0x2e);
inline constexpr SDL_Color kGroupBoosts = Rgb(0xd9, 0x45, 0x38);
inline constexpr SDL_Color kGroupHealths = Rgb(0x4d, 0xbf, 0x59);
inline constexpr SDL_Color kGroupElementals = Rgb(0x4d, 0x8c, 0xe6);
// Violet, while kAbilityExplosive is red; the violet of the ability set is kAbilityAll.
inline constexpr SDL_Color kGroupExplosive = Rgb(0x9e, 0x5c, 0xd9);

// Pairs a constant with the name data files use, which is the constant's name without the k and
// with a small first letter: kSkyTop is "skyTop". Each colour above has a row in kNamed, 81 in
// all. A new colour needs its row and a larger array size; raising the size without adding the row
// would leave a blank row with an empty name and a fully transparent colour.
struct NamedColor {
  std::string_view name;
  SDL_Color color;
};

// The names data files use for the colours above.
inline constexpr std::array<NamedColor, 81> kNamed{{
    {"ink", kInk},
    {"shadow", kShadow},
    {"white", kWhite},
    {"skyTop", kSkyTop},
    {"skyBottom", kSkyBottom},
    {"sun", kSun},
    {"hillFar", kHillFar},
    {"hillNear", kHillNear},
    {"cloud", kCloud},
    {"skyCanyonTop", kSkyCanyonTop},
    {"skyCanyonBottom", kSkyCanyonBottom},
    {"mesa", kMesa},
    {"canyonRock", kCanyonRock},
    {"cactus", kCactus},
    {"groundCanyon", kGroundCanyon},
    {"skySnowTop", kSkySnowTop},
    {"skySnowBottom", kSkySnowBottom},
    {"peak", kPeak},
    {"snow", kSnow},
    {"pine", kPine},
    {"groundSnow", kGroundSnow},
    {"skyAshTop", kSkyAshTop},
    {"skyAshBottom", kSkyAshBottom},
    {"volcano", kVolcano},
    {"ember", kEmber},
    {"crag", kCrag},
    {"ashSmoke", kAshSmoke},
    {"groundAsh", kGroundAsh},
    {"ground", kGround},
    {"groundDark", kGroundDark},
    {"ballast", kBallast},
    {"sleeper", kSleeper},
    {"rail", kRail},
    {"trainRed", kTrainRed},
    {"trainDark", kTrainDark},
    {"brass", kBrass},
    {"steel", kSteel},
    {"steelDark", kSteelDark},
    {"window", kWindow},
    {"smoke", kSmoke},
    {"smokeDark", kSmokeDark},
    {"spiderGreen", kSpiderGreen},
    {"spiderViolet", kSpiderViolet},
    {"batMagenta", kBatMagenta},
    {"bone", kBone},
    {"boneDark", kBoneDark},
    {"bossCrimson", kBossCrimson},
    {"eyeRed", kEyeRed},
    {"seedBlue", kSeedBlue},
    {"seedOrange", kSeedOrange},
    {"seedRed", kSeedRed},
    {"abilityBullet", kAbilityBullet},
    {"abilityBoost", kAbilityBoost},
    {"abilityHealth", kAbilityHealth},
    {"abilityElemental", kAbilityElemental},
    {"abilityExplosive", kAbilityExplosive},
    {"abilityAll", kAbilityAll},
    {"shotCore", kShotCore},
    {"shotGlow", kShotGlow},
    {"venom", kVenom},
    {"fire", kFire},
    {"barBack", kBarBack},
    {"barTrain", kBarTrain},
    {"barEnemy", kBarEnemy},
    {"barTrail", kBarTrail},
    {"textDamage", kTextDamage},
    {"uiPanel", kUiPanel},
    {"uiPanelRim", kUiPanelRim},
    {"uiSlot", kUiSlot},
    {"uiSlotRim", kUiSlotRim},
    {"uiSlotWindow", kUiSlotWindow},
    {"uiButtonGreen", kUiButtonGreen},
    {"uiButtonGreenRim", kUiButtonGreenRim},
    {"uiRimShade", kUiRimShade},
    {"uiJoystickBase", kUiJoystickBase},
    {"uiJoystickHandle", kUiJoystickHandle},
    {"groupBullets", kGroupBullets},
    {"groupBoosts", kGroupBoosts},
    {"groupHealths", kGroupHealths},
    {"groupElementals", kGroupElementals},
    {"groupExplosive", kGroupExplosive},
}};

// Compares names one by one, exactly and case-sensitively, so a lookup costs up to 81 string
// compares. Renaming a row breaks the data files that use the old name, and the compiler cannot
// notice.
inline std::optional<SDL_Color> Find(std::string_view name) {
  for (const NamedColor& named : kNamed) {
    if (named.name == name) return named.color;
  }
  // No colour value could stand for "not found", since each one, transparent black included, is a
  // valid colour; hence the optional.
  return std::nullopt;
}

// Mixes a toward b by t (0..1), alpha included.
inline SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
  // Values outside 0..1 are clamped, so the result stays between the two colours and the cast to
  // Uint8 below cannot overflow.
  const float k = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  // The subtraction is done in float because y may be smaller than x. Adding 0.5 before the
  // truncating cast rounds to the nearest step: from 200 to 100 at 0.25 gives 175.5, stored as
  // 175, and from 67 to 255 at 0.5 gives 161.5, stored as 161. At 0 and 1 the ends come back
  // exactly.
  auto lerp = [k](Uint8 x, Uint8 y) {
    return static_cast<Uint8>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * k + 0.5f);
  };
  // Mixing an opaque colour with a translucent one gives an alpha in between: kInk toward kShadow
  // at 0.5 keeps its colour and gets alpha 168.
  return SDL_Color{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// The colour with its alpha multiplied by k (0..1).
inline SDL_Color Faded(SDL_Color c, float k) {
  // Scales the alpha the colour already has instead of replacing it, so kShadow (80) at 0.5
  // becomes 40, not 128. k is clamped, so a colour can never become more opaque than it was.
  const float a = static_cast<float>(c.a) * (k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k));
  return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(a + 0.5f)};
}

}  // namespace app::palette
