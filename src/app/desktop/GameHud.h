// The in-level heads-up display for what the game keeps as plain values
// rather than UI objects: the train's experience bar and level, the coin and
// egg counters, the checkpoint and wave progress, the level's name, the
// change-gun buttons, and stand-in cards for the choices that have no
// screen of their own yet (the ability choice, the station interlude).
//
// Each part steps aside as soon as the game gives it real UI: the bar when
// the experience bar has its fill image, a change-gun button when it has its
// button, a card when its popup has graphics. So the game's own screens,
// once built, are drawn by the UI renderer and never twice.
//
// Sizes follow the output's height (the game is laid out for 1080 rows) and
// keep clear of the safe area's edges. Draw records the boxes of the parts a
// press can reach; Press looks a point up among them and runs its action.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>

#include "app/desktop/Shapes.h"
#include "app/desktop/TextRenderer.h"
#include "game/level/LevelScene.h"

namespace app {

// Block: the press lands on the HUD (a modal card's backdrop) and goes no further.
enum class HudAction { None, Block, ChangeGun, ChooseAbility, LeaveStation };

struct HudHit {
  HudAction action = HudAction::None;
  int index = 0;  // which change-gun button
};

class GameHud {
 public:
  GameHud(Shapes& shapes, TextRenderer& text);

  // The level's objects (a fresh scene each level); null members are skipped.
  void Bind(const game::LevelScene& scene) { scene_ = scene; }

  // Draws into an output of the given pixel size; `safe` is the safe area in SDL pixels (y down).
  void Draw(int outputWidth, int outputHeight, const SDL_FRect& safe);

  // What a press at an SDL pixel point (y down) reaches, as of the last Draw.
  HudHit HitTest(float x, float y) const;
  // Runs the action of a hit; false when there was nothing to do.
  bool Press(const HudHit& hit);

  // Whether the part stands in for missing game UI right now (for tests).
  bool ShowsAbilityCard() const;
  bool ShowsStationCard() const;

 private:
  struct HitBox {
    SDL_FRect box{};
    HudHit hit;
  };
  void AddHit(const SDL_FRect& box, HudAction action, int index = 0);
  void DrawTopBar(float unit, const SDL_FRect& safe);
  void DrawProgress(float unit, const SDL_FRect& safe);
  void DrawGunButtons(float unit, const SDL_FRect& safe);
  void DrawCard(float unit, int width, int height, const char* title, const char* body, const char* button,
                HudAction action);

  Shapes& shapes_;
  TextRenderer& text_;
  game::LevelScene scene_;
  std::array<HitBox, 8> hits_{};  // a few buttons at most
  std::size_t hitCount_ = 0;
};

}  // namespace app
