// Draws the local ad network's screen in the window: the bottom banner strip
// while a banner is shown, and the full-screen card of an interstitial,
// rewarded video or app-open ad with its countdown and, once it may be
// closed, its close button (a rewarded video's can be pressed early, and
// then says the reward is lost). Everything is in SDL's pixel space (y down).
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/platform/LocalAdNetwork.h"

namespace app {

class Shapes;
class TextRenderer;

class AdCardRenderer {
 public:
  AdCardRenderer(Shapes& shapes, TextRenderer& text) : shapes_(shapes), text_(text) {}

  // The card's close button for an output of this size.
  static SDL_FRect CloseButtonRect(int width, int height);
  // The banner strip's height for an output of this height.
  static float BannerHeight(int height);

  void DrawBanner(int width, int height);
  void DrawCard(const engine::LocalAdCard& card, int width, int height, double realSeconds);

 private:
  Shapes& shapes_;
  TextRenderer& text_;
};

}  // namespace app
