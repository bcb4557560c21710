/*
 * Draws the HUD afresh from the bound scene and, in the same pass, lists the boxes that take
 * presses. The order of use is Bind, Draw, HitTest, then Press: HitTest only knows what the last
 * Draw listed, and a hit holds an action and an index rather than a pointer. Press therefore
 * checks the scene again before it acts, since a card may have closed or a button gone in the
 * meantime. Drawing order matters twice, for what covers what on screen and for which box wins a
 * press.
 */
#include "app/desktop/GameHud.h"

#include <algorithm>
#include <cstdio>

#include "app/desktop/Palette.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiText.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/train/TrainController.h"
#include "game/ui/ChangeGunUi.h"
#include "game/ui/ExpProcessUI.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/TopUI.h"
#include "game/ui/UiManager.h"

namespace app {

namespace {

// Colours are red, green, blue, alpha. The panels let the game show through; kCoinOnTopPanel is
// kPanel's colour at full alpha.
constexpr SDL_Color kPanel{26, 28, 44, 190};
constexpr SDL_Color kPanelEdge{255, 255, 255, 60};
constexpr SDL_Color kCoinOnTopPanel{26, 28, 44, 255};
constexpr SDL_Color kText{255, 255, 255, 255};
constexpr SDL_Color kShadowText{16, 18, 30, 170};
constexpr SDL_Color kExpFill{90, 200, 255, 255};
constexpr SDL_Color kHpFill{120, 220, 90, 255};
constexpr SDL_Color kHpLow{240, 80, 60, 255};
constexpr SDL_Color kButton{255, 184, 60, 255};
constexpr SDL_Color kGunButton{70, 96, 140, 235};

// A game object with no image or text below it: its screen is not built yet.
bool HasNoGraphics(const engine::Component* component) {
  // Null gives false, so an absent component is not taken for one without a picture; the callers
  // test the pointer themselves.
  return component != nullptr && component->Object().GetComponentInChildren<engine::UiGraphic>(true) == nullptr;
}

// All four edges count as inside, so a point on an edge shared by two boxes belongs to both and
// the order in HitTest decides.
bool Inside(const SDL_FRect& r, float x, float y) { return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h; }

}  // namespace

GameHud::GameHud(Shapes& shapes, TextRenderer& text) : shapes_(shapes), text_(text) {}

// The bounds test keeps writes inside the fixed array. A box that finds it full is left out, so
// its part would be drawn yet take no presses; enlarge hits_ before adding many more parts.
void GameHud::AddHit(const SDL_FRect& box, HudAction action, int index) {
  if (hitCount_ < hits_.size()) {
    hits_[hitCount_++] = HitBox{box, HudHit{action, index}};
  }
}

// Draw and Press both ask this, so a card can be acted on only under the same conditions that put
// it on screen.
bool GameHud::ShowsAbilityCard() const {
  return scene_.selectAbilityPopup != nullptr && scene_.selectAbilityPopup->IsShowing() &&
         HasNoGraphics(scene_.selectAbilityPopup);
}

bool GameHud::ShowsStationCard() const {
  return scene_.abilityGift != nullptr && scene_.abilityGift->IsShowing() && HasNoGraphics(scene_.abilityGift);
}

void GameHud::Draw(int outputWidth, int outputHeight, const SDL_FRect& safe) {
  // Without this reset, boxes of buttons that are no longer drawn would go on taking presses.
  hitCount_ = 0;
  // Lengths below are written for 1080 rows: at 2160 rows unit is 2 and a 24 pixel margin becomes
  // 48.
  const float unit = static_cast<float>(outputHeight) / 1080.0f;
  DrawTopBar(unit, safe);
  DrawProgress(unit, safe);
  DrawGunButtons(unit, safe);
  // The cards are modal: the last one drawn takes the presses (HitTest looks from the top).
  if (ShowsAbilityCard()) {
    // The ability card comes first and at most one card is drawn; if both are due, the station
    // card appears once the ability card is gone.
    const bool isStart = scene_.selectAbilityPopup->IsStartSelect();
    DrawCard(unit, outputWidth, outputHeight, isStart ? "Choose your first ability" : "Level up!",
             "A new ability for the train gun.", "Take it", HudAction::ChooseAbility);
  } else if (ShowsStationCard()) {
    DrawCard(unit, outputWidth, outputHeight, "Checkpoint reached", "The crew patched up the train.",
             "Roll on", HudAction::LeaveStation);
  }
}

void GameHud::DrawTopBar(float unit, const SDL_FRect& safe) {
  const float pad = 24.0f * unit;
  const float left = safe.x + pad;
  const float top = safe.y + pad;
  // The train's level and experience, with its hit points under them.
  const game::ExpProcessUI* exp = scene_.expProcessUi;
  // Between levels (the home screen, the shop) there is no fight to show.
  const bool isHome = scene_.uiManager != nullptr && scene_.uiManager->IsHomeShown();
  // The hit points sit inside this block, so they disappear together with the experience bar.
  if (exp != nullptr && exp->expFillImg == nullptr && !isHome) {
    const float w = 420.0f * unit;
    const float h = 34.0f * unit;
    shapes_.FillRoundedRect(left, top, w + 150.0f * unit, 96.0f * unit, 18.0f * unit, kPanel);
    text_.Draw(exp->LevelText().empty() ? std::string_view("Lv.1") : std::string_view(exp->LevelText()),
               left + 20.0f * unit, top + 32.0f * unit, 34.0f * unit, kText, 0.0f, 0.5f);
    const float barX = left + 130.0f * unit;
    const float barY = top + 15.0f * unit;
    shapes_.FillRoundedRect(barX, barY, w, h, h * 0.45f, SDL_Color{0, 0, 0, 120});
    const float fill = std::clamp(exp->Fill(), 0.0f, 1.0f);
    if (fill > 0.0f) {
      // The fill is never narrower than the bar is high, which leaves room for its rounded ends.
      // At unit 1 a fill of 0.02 would be 8.4 wide and is drawn 34 wide; an empty bar draws
      // nothing.
      shapes_.FillRoundedRect(barX, barY, std::max(h, w * fill), h, h * 0.45f, kExpFill);
    }
    shapes_.StrokeRoundedRect(barX, barY, w, h, h * 0.45f, 2.0f * unit, kPanelEdge);
    if (const game::TrainController* train = scene_.train) {
      const float hp = std::clamp(train->PercentHp(), 0.0f, 1.0f);
      const float hy = top + 60.0f * unit;
      const float hh = 20.0f * unit;
      text_.Draw("HP", left + 20.0f * unit, hy + hh * 0.5f, 24.0f * unit, kText, 0.0f, 0.5f);
      shapes_.FillRoundedRect(barX, hy, w, hh, hh * 0.45f, SDL_Color{0, 0, 0, 120});
      if (hp > 0.0f) {
        // The same minimum width applies, here 20 at unit 1. The colour changes below 0.3, so
        // exactly 0.3 still shows kHpFill.
        shapes_.FillRoundedRect(barX, hy, std::max(hh, w * hp), hh, hh * 0.45f, hp < 0.3f ? kHpLow : kHpFill);
      }
    }
  }
  // Coins and eggs, top right, until the game's own top bar is built.
  const bool hasTopBar = scene_.topUi != nullptr && !HasNoGraphics(scene_.topUi);
  if (const game::GameManager* gm = scene_.gameManager; gm != nullptr && !hasTopBar) {
    const float right = safe.x + safe.w - pad;
    const float w = 210.0f * unit;
    const float h = 60.0f * unit;
    char buffer[32];
    const int counts[2] = {gm->DisplayedCoin(), gm->DisplayedEgg()};
    const char* icons[2] = {"coin1", "egg"};
    // While a popup sells for coins (the station gifts) the coin counter is
    // lifted above it: drawn solid, so it reads over the popup's backdrop.
    const bool isCoinOnTop = scene_.uiManager != nullptr && scene_.uiManager->IsCoinCounterOnTop();
    for (int i = 0; i < 2; ++i) {
      // The counters run from right to left, coins first. At unit 1 with the right edge at 1896,
      // coins start at 1686 and eggs at 1460.
      const float x = right - w - static_cast<float>(i) * (w + 16.0f * unit);
      shapes_.FillRoundedRect(x, top, w, h, h * 0.45f, i == 0 && isCoinOnTop ? kCoinOnTopPanel : kPanel);
      // The longest text is 20 characters before the number, 11 for the lowest 32-bit int and the
      // closing zero, exactly 32. A longer icon name needs a larger buffer, or snprintf cuts the
      // number short.
      std::snprintf(buffer, sizeof buffer, "<sprite name=%s> %d", icons[i], counts[i]);
      text_.Draw(buffer, x + 16.0f * unit, top + h * 0.5f, 34.0f * unit, kText, 0.0f, 0.5f);
    }
  }
}

void GameHud::DrawProgress(float unit, const SDL_FRect& safe) {
  const float centreX = safe.x + safe.w * 0.5f;
  const float top = safe.y + 24.0f * unit;
  if (const game::LevelManager* level = scene_.levelManager) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Dungeon %d", level->currentLevel);
    TextBoxStyle style;
    style.pixelSize = 34.0f * unit;
    style.shadow = kShadowText;
    text_.DrawInBox(buffer, SDL_FRect{centreX - 200.0f * unit, top, 400.0f * unit, 44.0f * unit}, style);
  }
  // The wave strip, the rail and the experience bar are UI images of the
  // in-game screen: the UI renderer draws them with the rest of the screen.
}

void GameHud::DrawGunButtons(float unit, const SDL_FRect& safe) {
  const game::GameManager* gm = scene_.gameManager;
  if (gm == nullptr) {
    return;
  }
  const float size = 150.0f * unit;
  const float pad = 30.0f * unit;
  // slot counts only the buttons drawn, while i counts every gun. If gun 0 is hidden and guns 1
  // and 2 are shown, they take slots 0 and 1 without a gap, but their hits still carry 1 and 2.
  int slot = 0;
  for (std::size_t i = 0; i < gm->changeGunUis.size(); ++i) {
    game::ChangeGunUi* gun = gm->changeGunUis[i];
    if (gun == nullptr || !gun->IsShown() || gun->changeButton != nullptr) {
      continue;
    }
    // Slot 0 sits in the bottom right corner and later slots go left: with a safe area 1920 wide
    // starting at 0 and unit 1, x is 1740, then 1570.
    const float x = safe.x + safe.w - pad - size - static_cast<float>(slot) * (size + 20.0f * unit);
    const float y = safe.y + safe.h - pad - size;
    ++slot;
    // This changes only the look and the cooldown text. The box is recorded either way, so a press
    // on a grey button still reaches OnTap.
    const bool ready = gun->IsInteractable() && !gun->IsCoolingDown();
    SDL_Color fill = kGunButton;
    if (!ready) {
      fill = SDL_Color{80, 80, 88, 220};
    }
    shapes_.FillRoundedRect(x, y, size, size, 24.0f * unit, fill);
    shapes_.StrokeRoundedRect(x, y, size, size, 24.0f * unit, 3.0f * unit, ready ? kButton : kPanelEdge);
    // A gun silhouette: barrel and body.
    shapes_.FillRoundedRect(x + size * 0.2f, y + size * 0.3f, size * 0.6f, size * 0.16f, size * 0.05f,
                            ready ? palette::kSteel : palette::kSteelDark);
    shapes_.FillRoundedRect(x + size * 0.28f, y + size * 0.42f, size * 0.16f, size * 0.18f, size * 0.04f,
                            ready ? palette::kSteel : palette::kSteelDark);
    TextBoxStyle style;
    style.pixelSize = 24.0f * unit;
    style.shadow = kShadowText;
    text_.DrawInBox(gun->GunName().empty() ? std::string_view("Gun") : std::string_view(gun->GunName()),
                    SDL_FRect{x + 6.0f * unit, y + size * 0.66f, size - 12.0f * unit, size * 0.3f}, style);
    if (!ready && gun->cooldownText != nullptr) {
      // The game writes its count into the button's text even while the button has no picture.
      style.pixelSize = 48.0f * unit;
      // The count fills the upper 0.66 of the button, ending where the gun's name begins.
      text_.DrawInBox(gun->cooldownText->Text(), SDL_FRect{x, y, size, size * 0.66f}, style);
    }
    // The hit needs the index into changeGunUis, not the slot, because Press looks the gun up with
    // it.
    AddHit(SDL_FRect{x, y, size, size}, HudAction::ChangeGun, static_cast<int>(i));
  }
}

void GameHud::DrawCard(float unit, int width, int height, const char* title, const char* body, const char* button,
                       HudAction action) {
  // Modal: what lies under the card takes no presses while it is up.
  hitCount_ = 0;
  shapes_.FillRect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), SDL_Color{10, 12, 24, 140});
  // The backdrop's box must go in before the button's. HitTest starts from the newest box, so in
  // the other order Block would swallow every press on the button.
  AddHit(SDL_FRect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, HudAction::Block);
  const float w = 760.0f * unit;
  const float h = 400.0f * unit;
  // The card is centred in the whole output, not in the safe area. At 1920 x 1080 it starts at
  // (580, 340) and its button at (800, 608).
  const float x = (static_cast<float>(width) - w) * 0.5f;
  const float y = (static_cast<float>(height) - h) * 0.5f;
  shapes_.FillRoundedRect(x, y, w, h, 36.0f * unit, SDL_Color{40, 46, 74, 245});
  shapes_.StrokeRoundedRect(x, y, w, h, 36.0f * unit, 4.0f * unit, palette::kBrass);
  TextBoxStyle style;
  style.pixelSize = 54.0f * unit;
  style.shadow = kShadowText;
  text_.DrawInBox(title, SDL_FRect{x + 30.0f * unit, y + 30.0f * unit, w - 60.0f * unit, 80.0f * unit}, style);
  // One style serves all three texts, so the settings changed for the body have to be put back
  // before the button's label is drawn.
  style.pixelSize = 34.0f * unit;
  style.bold = false;
  style.wrap = true;
  text_.DrawInBox(body, SDL_FRect{x + 40.0f * unit, y + 120.0f * unit, w - 80.0f * unit, 110.0f * unit}, style);
  const float bw = 320.0f * unit;
  const float bh = 96.0f * unit;
  const SDL_FRect buttonBox{x + (w - bw) * 0.5f, y + h - bh - 36.0f * unit, bw, bh};
  shapes_.FillRoundedRect(buttonBox.x, buttonBox.y, bw, bh, 28.0f * unit, kButton);
  shapes_.StrokeRoundedRect(buttonBox.x, buttonBox.y, bw, bh, 28.0f * unit, 3.0f * unit, SDL_Color{150, 90, 20, 255});
  style.pixelSize = 44.0f * unit;
  style.bold = true;
  style.wrap = false;
  text_.DrawInBox(button, buttonBox, style);
  AddHit(buttonBox, action);
}

HudHit GameHud::HitTest(float x, float y) const {
  // i runs one above the index because it is unsigned: a loop testing i >= 0 would never end.
  for (std::size_t i = hitCount_; i > 0; --i) {
    if (Inside(hits_[i - 1].box, x, y)) {
      return hits_[i - 1].hit;
    }
  }
  return {};
}

bool GameHud::Press(const HudHit& hit) {
  switch (hit.action) {
    case HudAction::None:
    case HudAction::Block:
      // Block gives the same false as None, so a caller that must keep a covered press from going
      // further has to look at the hit's action.
      return false;
    case HudAction::ChangeGun: {
      game::GameManager* gm = scene_.gameManager;
      // The index comes from an earlier Draw, so it is tested against the list as it is now before
      // the gun is used.
      if (gm == nullptr || hit.index < 0 || static_cast<std::size_t>(hit.index) >= gm->changeGunUis.size() ||
          gm->changeGunUis[static_cast<std::size_t>(hit.index)] == nullptr) {
        return false;
      }
      gm->changeGunUis[static_cast<std::size_t>(hit.index)]->OnTap();
      return true;
    }
    case HudAction::ChooseAbility:
      // The card may have closed since it was drawn. This test also ensures that the popup pointer
      // is not null for the call below.
      if (!ShowsAbilityCard()) {
        return false;
      }
      scene_.selectAbilityPopup->Choose();
      return true;
    case HudAction::LeaveStation:
      if (!ShowsStationCard()) {
        return false;
      }
      scene_.abilityGift->NextCheckpoint();
      return true;
  }
  return false;
}

}  // namespace app
