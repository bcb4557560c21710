// What the UI's sprites look like. The game names sprites but ships no
// pictures, so each UI sprite name ("popup_panel", "Border*", "AbilityHeal")
// maps to a form (a panel, a slot-machine reel, a button, an ability badge,
// ...) with a fill and a rim colour from Palette.h, a corner radius as a
// share of the shorter side and, for ability icons, the symbol to draw. Keys
// ending in '*' cover every name starting with what precedes them; an exact
// name wins, then the longest prefix.
//
// The look's colours are multiplied by the image's own colour when drawn, so
// a tinted name frame takes its group colour, a fading popup fades and a
// non-interactable button greys, exactly as a plain image would. Names with
// no look are drawn as before by UiRenderer.
//
// data/ui_looks.json holds the table. Loading is all or nothing: the first
// bad field gives one message naming the file, the line and the field, and
// the table already held stays as it was.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/AbilityIcons.h"
#include "app/desktop/LookTableText.h"
#include "app/desktop/Shapes.h"

namespace app {

enum class UiForm {
  Plain,   // a flat rect of the fill (dimmers, barriers)
  Panel,   // a rounded panel with a rim and a soft top sheen
  Frame,   // a rounded frame: a rim band around a lighter fill (name frames)
  Button,  // a raised button: a darker lip under a bright face with a sheen
  Slot,    // a slot-machine reel: a body with a recessed window (see window)
  Disc,    // a round thing with a rim (joystick parts)
  Icon,    // an ability badge with its symbol
  Coin,    // the built-in coin, egg and advert icons
  Egg,
  Advert,
  Gun,     // a gun seen from the side (the shop's cards and large view); see GunIconPaint.h
  // the train HUD's signs (see HudIconPaint.h)
  Arrow,       // pointing down
  Bolt,        // a thunder bolt
  Skull,       // a horned skull (accent: the horns)
  Locomotive,  // a small engine facing right (accent: windows and hubs)
  Cutout,  // a dark overlay with a spotlight where its parent rect is (the tutorial); see TutorialPainter.h
  Hand,    // the tutorial's pointing hand, its fingertip at the rect's pivot
};

std::optional<UiForm> UiFormFromName(std::string_view name);

struct UiLook {
  std::string name;
  UiForm form = UiForm::Panel;
  SDL_Color fill{255, 255, 255, 255};
  SDL_Color rim{26, 28, 44, 255};
  SDL_Color accent{255, 255, 255, 255};  // a slot's window, an icon's symbol
  float radius = 0.18f;                  // corner radius as a share of the shorter side
  float rimWidth = 0.04f;                // rim thickness as a share of the shorter side
  SDL_FRect window{0.0f, 0.0f, 0.0f, 0.0f};  // a slot's window as shares of the box (x, y from the top left)
  std::optional<AbilitySymbol> symbol;       // icons only
};

inline constexpr std::string_view kUiLooksFileName = "ui_looks.json";

class UiLooks {
 public:
  // Reads dataDir/ui_looks.json.
  bool Load(const std::string& dataDir, std::string* error);
  // The same from text; fileName names it in messages.
  bool LoadFromText(std::string_view text, std::string_view fileName, std::string* error);

  // Exact name, else the longest matching prefix key, else nullptr. Never allocates.
  const UiLook* Find(std::string_view name) const { return index_.Find(name); }
  std::size_t Count() const { return index_.Count(); }

 private:
  LookIndex<UiLook> index_;  // prefix names without the '*'
};

// The colour c multiplied channel by channel by tint (alpha included).
SDL_Color Multiply(SDL_Color c, SDL_Color tint);

// Paints a look into the box (screen pixels, y down) with every colour
// multiplied by tint. The coin, egg and advert forms are the UI renderer's
// own built-in icons: for them nothing is drawn and false comes back.
bool PaintUiLook(Shapes& shapes, const UiLook& look, const SDL_FRect& box, SDL_Color tint);

}  // namespace app
