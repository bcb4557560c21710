// Draws the scene's UI as the engine lists it (UiSystem::BuildUiDrawList):
// every enabled image and text of every canvas, back to front, over the
// world.
//
// The game names sprites but ships no pictures, so an image is drawn from
// its name: icons (coins, eggs, adverts) as the text renderer's inline icons
// are, round things (joystick bases and handles, dots, circles) as discs, and
// everything else as a rounded panel in the image's colour. Filled images
// show their fill amount (bars left/right/up/down, radial dials as an arc);
// the grayscale effect greys the colour; a button's image looks pressed
// while held and dimmed while not interactable. Masks clip through the
// renderer's clip rect and canvas-group alpha is already in each item's
// alpha. Texts are laid out in their rect with their alignment, wrapping
// and inline icons. Nothing here knows one screen from another: a popup
// built from images, texts and buttons draws as it is built.
//
// Engine screen space has y up; SDL's has y down: every point is flipped
// once, by the renderer's output height.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/Shapes.h"
#include "app/desktop/TextRenderer.h"
#include "app/desktop/UiLooks.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class Scene;
class UiImage;
class UiText;
}  // namespace engine

namespace app {

// How a sprite name is drawn.
enum class SpriteForm { Panel, Disc, Coin, Egg, Advert };

class UiRenderer : public IconPainter {
 public:
  UiRenderer(Shapes& shapes, TextRenderer& text);
  ~UiRenderer() override;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Reads dataDir/ui_looks.json: sprites with a look are drawn from it, the rest as below.
  bool LoadLooks(const std::string& dataDir, std::string* error) { return looks_.Load(dataDir, error); }
  UiLooks& Looks() { return looks_; }

  // Draws the scene's UI into an output of the given pixel height.
  void Draw(engine::Scene& scene, int outputHeight);

  // What a sprite name is drawn as (names are matched without regard to case).
  static SpriteForm FormOf(std::string_view spriteName);
  // The colour an item is drawn in: tint, alpha, grayscale, and a button's pressed or inert look.
  static SDL_Color ItemColor(const engine::UiDrawItem& item);

  // IconPainter: inline icons of texts, and the icon-like sprites of images.
  void DrawIcon(std::string_view spriteName, const SDL_FRect& box, Uint8 alpha) override;

  const std::vector<engine::UiDrawItem>& LastItems() const { return items_; }

 private:
  void DrawImage(const engine::UiDrawItem& item, engine::UiImage& image, const SDL_FRect& box);
  void DrawText(const engine::UiDrawItem& item, engine::UiText& text, const SDL_FRect& box);
  void DrawSprite(std::string_view sprite, const SDL_FRect& box, SDL_Color color);

  Shapes& shapes_;
  TextRenderer& text_;
  UiLooks looks_;
  std::vector<engine::UiDrawItem> items_;
  int outputHeight_ = 0;
};

}  // namespace app
