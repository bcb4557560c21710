// Text for the desktop renderer: DejaVu through SDL2_ttf, with the inline
// icon tags of the game's texts ("<sprite name=coin1>") drawn as small
// icons in the line.
//
// Glyphs, not strings, are cached: each (character, size step, weight) is
// rendered once, white, into its own texture, and a text is drawn glyph by
// glyph with the colour as a texture modulation. Counters that change every
// frame ("Lv. 7", coin totals) therefore cost no new textures, and a steady
// frame allocates nothing. Sizes snap up to a short ladder of font sizes and
// the glyph quads are scaled to the exact size asked, so a text punched by a
// scale tween reuses the same glyphs all the way. Icons are drawn by an
// IconPainter: the UI renderer puts in the one that also draws its images;
// the built-in one knows the game's coin, egg and advert icons.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/desktop/Shapes.h"
#include "engine/ui/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace app {

// Draws an inline icon (a sprite name from a <sprite name=...> tag) into a square box.
class IconPainter {
 public:
  virtual ~IconPainter() = default;
  virtual void DrawIcon(std::string_view spriteName, const SDL_FRect& box, Uint8 alpha) = 0;
};

// Where a text goes inside a box and how it flows.
struct TextBoxStyle {
  float pixelSize = 24.0f;
  SDL_Color color{255, 255, 255, 255};
  float alignX = 0.5f;  // 0 left, 0.5 centre, 1 right
  float alignY = 0.5f;  // 0 top, 0.5 middle, 1 bottom
  bool bold = true;
  bool wrap = false;       // break lines at spaces to fit the box's width
  bool shrinkToFit = true;  // scale the text down (never up) when it would not fit
  SDL_Color shadow{0, 0, 0, 0};  // drawn under the text, offset down-right, when alpha > 0
};

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Finds the DejaVu fonts; false (with the reason) when they cannot be opened.
  bool Open(SDL_Renderer* renderer, std::string* error);
  bool IsOpen() const { return renderer_ != nullptr; }
  // Frees every glyph texture and font (also done by the destructor).
  void Close();

  // One line (or several, split at '\n'): pixelSize is the font height in
  // screen pixels; (x, y) is the point the anchor (0..1 of the text's box,
  // 0,0 = top left) lands on. Rich-text colour/size tags are drawn plainly.
  void Draw(std::string_view text, float x, float y, float pixelSize, SDL_Color color, float anchorX = 0.5f,
            float anchorY = 0.5f, bool bold = true);
  // The box the text would take, in pixels.
  SDL_FPoint Measure(std::string_view text, float pixelSize, bool bold = true);
  // A text laid out in a box (UI texts): alignment, optional wrapping at
  // spaces and shrinking to fit, optional drop shadow.
  void DrawInBox(std::string_view text, const SDL_FRect& box, const TextBoxStyle& style);

  // Icons of <sprite name=...> tags; null puts the built-in painter back.
  void SetIconPainter(IconPainter* painter) { iconPainter_ = painter != nullptr ? painter : &builtInIcons_; }

  // How many glyph textures exist (for tests of the cache).
  std::size_t GlyphCount() const { return glyphs_.size(); }

  // The font-size step a requested pixel size is rendered at (the smallest step at least that big).
  static int SizeStep(float pixelSize);

  // UTF-8 decoding of one code point at `pos` (advanced); malformed bytes give U+FFFD.
  static std::uint32_t NextCodePoint(std::string_view text, std::size_t& pos);

 private:
  struct Glyph {
    SDL_Texture* texture = nullptr;  // null for glyphs with nothing to draw (space)
    int width = 0;
    int height = 0;
    int advance = 0;
  };
  struct Face {
    TTF_Font* font = nullptr;
    int lineSkip = 0;
    int height = 0;
  };
  class BuiltInIcons : public IconPainter {
   public:
    void SetRenderer(SDL_Renderer* renderer) { shapes_.SetRenderer(renderer); }
    void DrawIcon(std::string_view spriteName, const SDL_FRect& box, Uint8 alpha) override;

   private:
    Shapes shapes_;
  };
  // A piece of a laid-out line: a span of text or one icon, at a pen offset (step-size pixels).
  struct Piece {
    bool isIcon = false;
    std::string_view value;  // into the text being drawn; valid during one call
    float x = 0.0f;
  };
  struct Line {
    std::size_t firstPiece = 0;
    std::size_t endPiece = 0;
    float width = 0.0f;  // at the step size, trailing spaces left out
  };

  Face* FaceFor(int step, bool bold);
  const Glyph* GlyphFor(std::uint32_t codePoint, int step, bool bold);
  float IconSize(const Face& face) const { return static_cast<float>(face.height) * 0.9f; }
  float TextWidth(std::string_view text, int step, bool bold);
  // Lays the runs out into lines_ (at the step size); maxWidth <= 0: no wrapping.
  void LayOut(int step, bool bold, float maxWidth);
  void DrawLines(int step, bool bold, float scale, float left, float top, float boxWidth, float alignX,
                 SDL_Color color);
  void DrawSpan(std::string_view text, int step, bool bold, float scale, float& penX, float top,
                SDL_Color color);

  SDL_Renderer* renderer_ = nullptr;
  std::string regularPath_;
  std::string boldPath_;
  std::unordered_map<int, Face> faces_;            // key: step * 2 + bold
  std::unordered_map<std::uint64_t, Glyph> glyphs_;  // key: code point, step, bold
  std::vector<engine::TextRun> runs_;
  std::vector<Piece> pieces_;
  std::vector<Line> lines_;
  BuiltInIcons builtInIcons_;
  IconPainter* iconPainter_ = &builtInIcons_;
};

}  // namespace app
