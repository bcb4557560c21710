/*
 * Draws UTF-8 text with inline icons through an SDL renderer, using glyph textures made from the
 * DejaVu fonts. Text is parsed into runs_, LayOut turns the runs into lines_ and pieces_ measured
 * at a stepped font size, and DrawLines paints that layout scaled to the size asked for. Measure,
 * Draw and DrawInBox share those three buffers, so a layout lasts only until the next of these
 * calls. Open has to succeed first; without a renderer they return a zero size or draw nothing.
 * Faces and glyphs are made on first use and kept until Close.
 */
#include "app/desktop/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace app {

namespace {

// Font sizes glyphs are rendered at; a request snaps up to the next one and is scaled down to fit.
constexpr std::array<int, 25> kSizeSteps{6,  8,  10, 12, 14, 16, 18, 20,  22,  24,  28,  32, 36,
                                         40, 48, 56, 64, 72, 84, 96, 112, 128, 160, 200, 256};

// Stands in both for malformed UTF-8 and for characters the font lacks.
constexpr std::uint32_t kReplacement = 0xFFFD;

// Tried in order; the first folder holding both the regular and the bold file wins, so the two
// weights come from the same place.
const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu/",
    "/usr/local/share/fonts/dejavu/",
    "/usr/share/fonts/TTF/",
};

// Packs the cache key as code point, then step, then one bold bit. The largest step, 256, shifts
// to 512 and stays within the low 16 bits, so fields cannot overlap: bold 'A' (0x41) at step 24
// gives 0x410031.
std::uint64_t GlyphKey(std::uint32_t codePoint, int step, bool bold) {
  return (static_cast<std::uint64_t>(codePoint) << 16) | (static_cast<std::uint64_t>(step) << 1) |
         (bold ? 1u : 0u);
}

// Testing single bytes is sound in UTF-8, since the bytes of a multi-byte character are all 0x80
// or above. A no-break space is such a character, so it does not split words.
bool IsSpaceByte(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// These buffers are cleared and refilled for every text; reserving here spares short labels the
// first few reallocations.
TextRenderer::TextRenderer() {
  runs_.reserve(64);
  lines_.reserve(16);
  pieces_.reserve(128);
}

TextRenderer::~TextRenderer() { Close(); }

// Returns false with a reason in `error`, which may be null. Closing first lets it be called again
// with another renderer, because textures belong to the renderer that made them.
bool TextRenderer::Open(SDL_Renderer* renderer, std::string* error) {
  Close();
  if (renderer == nullptr) {
    if (error != nullptr) {
      *error = "text renderer: no SDL renderer";
    }
    return false;
  }
  // SDL_ttf may already be running for another user in the process, so it is started only when
  // needed.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    if (error != nullptr) {
      *error = std::string("text renderer: SDL_ttf could not start: ") + TTF_GetError();
    }
    return false;
  }
  for (const char* folder : kFontFolders) {
    const std::filesystem::path regular = std::filesystem::path(folder) / "DejaVuSans.ttf";
    const std::filesystem::path bold = std::filesystem::path(folder) / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (std::filesystem::is_regular_file(regular, ec) && std::filesystem::is_regular_file(bold, ec)) {
      regularPath_ = regular.string();
      boldPath_ = bold.string();
      break;
    }
  }
  if (regularPath_.empty()) {
    if (error != nullptr) {
      *error = "text renderer: DejaVuSans.ttf and DejaVuSans-Bold.ttf not found (install fonts-dejavu-core)";
    }
    return false;
  }
  // Set only once the font files are found, so after an earlier failure Measure and the draw calls
  // still see a null renderer and do nothing.
  renderer_ = renderer;
  // Open the common sizes now so a font problem shows at start, not mid-level.
  if (FaceFor(SizeStep(24.0f), true) == nullptr || FaceFor(SizeStep(24.0f), false) == nullptr) {
    if (error != nullptr) {
      *error = "text renderer: cannot open " + boldPath_ + ": " + TTF_GetError();
    }
    Close();
    return false;
  }
  builtInIcons_.SetRenderer(renderer);
  return true;
}

// The renderer is borrowed, not owned, but the glyph textures depend on it: call this before the
// renderer is destroyed. Calling it twice is harmless, as the caches are then empty.
void TextRenderer::Close() {
  for (auto& [key, glyph] : glyphs_) {
    if (glyph.texture != nullptr) {
      SDL_DestroyTexture(glyph.texture);
    }
  }
  glyphs_.clear();
  for (auto& [key, face] : faces_) {
    if (face.font != nullptr) {
      TTF_CloseFont(face.font);
    }
  }
  faces_.clear();
  renderer_ = nullptr;
}

// Keeps the number of font sizes small. A request for 25 gives 28, which callers scale by 25/28;
// above 256 the last step is used and the glyphs are enlarged instead.
int TextRenderer::SizeStep(float pixelSize) {
  for (const int step : kSizeSteps) {
    if (pixelSize <= static_cast<float>(step)) {
      return step;
    }
  }
  return kSizeSteps.back();
}

// Needs pos < text.size() and moves pos on by at least one byte, which is what ends the callers'
// loops. The bytes E2 82 AC start with 2 from the lead, then become 0x82 and finally 0x20AC, the
// euro sign.
std::uint32_t TextRenderer::NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  // The last continuation byte must lie inside the text. A cut-off sequence consumes just its lead
  // byte, and the bytes left over are then judged on their own.
  if (pos + static_cast<std::size_t>(extra) >= text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(pos + static_cast<std::size_t>(i));
    // Skipping only the lead keeps the next character intact: C3 41 gives a replacement and then
    // 'A'.
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  // Over-long forms, surrogates and values past Unicode's range are not characters.
  static constexpr std::uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
  // The table is indexed by the count of continuation bytes: C0 80 decodes to 0, below the 0x80
  // minimum for two bytes, and is rejected. Here pos has already passed the whole sequence, so it
  // yields one replacement, not several.
  if (cp < kMinForLength[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    return kReplacement;
  }
  return cp;
}

TextRenderer::Face* TextRenderer::FaceFor(int step, bool bold) {
  const int key = step * 2 + (bold ? 1 : 0);
  if (auto it = faces_.find(key); it != faces_.end()) {
    return it->second.font != nullptr ? &it->second : nullptr;
  }
  Face face;
  face.font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), step);
  if (face.font != nullptr) {
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    face.lineSkip = TTF_FontLineSkip(face.font);
    face.height = TTF_FontHeight(face.font);
  }
  // Failures are stored too, with a null font, so a size that cannot be opened is not tried again
  // from disk on every glyph.
  Face& stored = faces_.emplace(key, face).first->second;
  return stored.font != nullptr ? &stored : nullptr;
}

// Null only when the face cannot be opened. A glyph whose texture could not be made is still
// cached and returned, so its advance keeps the spacing right.
const TextRenderer::Glyph* TextRenderer::GlyphFor(std::uint32_t codePoint, int step, bool bold) {
  const std::uint64_t key = GlyphKey(codePoint, step, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    return &it->second;
  }
  Face* face = FaceFor(step, bold);
  if (face == nullptr) {
    return nullptr;
  }
  std::uint32_t shown = codePoint;
  if (TTF_GlyphIsProvided32(face->font, shown) == 0) {
    // The key keeps the code point asked for, so this fallback is chosen once per missing
    // character, size and weight.
    shown = TTF_GlyphIsProvided32(face->font, kReplacement) != 0 ? kReplacement : '?';
  }
  Glyph glyph;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  TTF_GlyphMetrics32(face->font, shown, &minX, &maxX, &minY, &maxY, &glyph.advance);
  if (shown != ' ' && shown != '\t') {
    // Rendered in white because DrawSpan tints by multiplying: one texture then serves every
    // colour and opacity. Spaces and tabs have nothing to paint and need just an advance.
    if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(face->font, shown, SDL_Color{255, 255, 255, 255})) {
      glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      glyph.width = surface->w;
      glyph.height = surface->h;
      SDL_FreeSurface(surface);
      if (glyph.texture != nullptr) {
        SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
      }
    }
  }
  if (shown == '\t') {
    glyph.advance *= 4;
  }
  return &glyphs_.emplace(key, glyph).first->second;
}

// Sums plain advances without kerning. DrawSpan moves its pen by the same advances, so measured
// and drawn widths agree.
float TextRenderer::TextWidth(std::string_view text, int step, bool bold) {
  float width = 0.0f;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (const Glyph* glyph = GlyphFor(NextCodePoint(text, pos), step, bold)) {
      width += static_cast<float>(glyph->advance);
    }
  }
  return width;
}

// Works in unscaled pixels of the font step; callers multiply by their scale. A maxWidth of 0 or
// less turns wrapping off. Given a face it always closes a last line, so lines_ is never empty and
// the callers' `lines_.size() - 1` cannot wrap around; without a face lines_ stays empty, so
// callers check the face first.
void TextRenderer::LayOut(int step, bool bold, float maxWidth) {
  pieces_.clear();
  lines_.clear();
  const Face* face = FaceFor(step, bold);
  if (face == nullptr) {
    return;
  }
  const bool wrap = maxWidth > 0.0f;
  Line line;
  float penX = 0.0f;
  // A line records its pieces as an index range, which stays valid while pieces_ grows. Two line
  // breaks in a row leave an empty range that still takes up a line's height.
  const auto closeLine = [&]() {
    line.endPiece = pieces_.size();
    lines_.push_back(line);
    line = Line{};
    line.firstPiece = pieces_.size();
    penX = 0.0f;
  };
  const float iconAdvance = IconSize(*face) + static_cast<float>(step) * 0.12f;
  for (const engine::TextRun& run : runs_) {
    switch (run.kind) {
      case engine::TextRunKind::LineBreak:
        closeLine();
        break;
      case engine::TextRunKind::Icon:
        // The penX test keeps an icon wider than the box from leaving an empty line before it; it
        // is placed at the line's start and overflows.
        if (wrap && penX > 0.0f && penX + iconAdvance > maxWidth) {
          closeLine();
        }
        pieces_.push_back(Piece{true, run.value, penX});
        penX += iconAdvance;
        line.width = penX;
        break;
      case engine::TextRunKind::Text: {
        if (!wrap) {
          pieces_.push_back(Piece{false, run.value, penX});
          penX += TextWidth(run.value, step, bold);
          line.width = penX;
          break;
        }
        // Word by word: a word keeps the spaces after it, which never count against the width.
        const std::string_view text = run.value;
        std::size_t start = 0;
        while (start < text.size()) {
          std::size_t wordEnd = start;
          while (wordEnd < text.size() && !IsSpaceByte(text[wordEnd])) {
            ++wordEnd;
          }
          std::size_t spaceEnd = wordEnd;
          while (spaceEnd < text.size() && IsSpaceByte(text[spaceEnd])) {
            ++spaceEnd;
          }
          const std::string_view word = text.substr(start, wordEnd - start);
          const float wordWidth = TextWidth(word, step, bold);
          // With a limit of 100, a word ending at 45 and a space of 6 put the pen at 51: a next
          // word of 45 fits at 96, one of 50 would reach 101 and starts a new line. A word too
          // long for any line stays whole and overflows.
          if (penX > 0.0f && penX + wordWidth > maxWidth && !word.empty()) {
            closeLine();
          }
          const std::string_view withSpaces = text.substr(start, spaceEnd - start);
          pieces_.push_back(Piece{false, withSpaces, penX});
          // Measured to the end of the word, not its spaces, so trailing spaces do not push a
          // centred or right-aligned line off its place.
          line.width = std::max(line.width, penX + wordWidth);
          penX += TextWidth(withSpaces, step, bold);
          start = spaceEnd;
        }
        break;
      }
    }
  }
  closeLine();
}

void TextRenderer::DrawSpan(std::string_view text, int step, bool bold, float scale, float& penX, float top,
                            SDL_Color color) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const Glyph* glyph = GlyphFor(NextCodePoint(text, pos), step, bold);
    if (glyph == nullptr) {
      continue;
    }
    if (glyph->texture != nullptr) {
      SDL_SetTextureColorMod(glyph->texture, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(glyph->texture, color.a);
      const SDL_FRect dst{penX, top, static_cast<float>(glyph->width) * scale,
                          static_cast<float>(glyph->height) * scale};
      SDL_RenderCopyF(renderer_, glyph->texture, nullptr, &dst);
    }
    penX += static_cast<float>(glyph->advance) * scale;
  }
}

// Paints the layout currently in lines_, so step and bold must be those given to LayOut. Icons
// receive only the colour's alpha, not its red, green and blue.
void TextRenderer::DrawLines(int step, bool bold, float scale, float left, float top, float boxWidth,
                             float alignX, SDL_Color color) {
  const Face* face = FaceFor(step, bold);
  if (face == nullptr || color.a == 0) {
    return;
  }
  const float lineSkip = static_cast<float>(face->lineSkip) * scale;
  const float iconSize = IconSize(*face) * scale;
  float lineTop = top;
  for (const Line& line : lines_) {
    const float lineLeft = left + (boxWidth - line.width * scale) * alignX;
    for (std::size_t i = line.firstPiece; i < line.endPiece; ++i) {
      const Piece& piece = pieces_[i];
      float penX = lineLeft + piece.x * scale;
      if (piece.isIcon) {
        const float iconTop = lineTop + (static_cast<float>(face->height) * scale - iconSize) * 0.5f;
        iconPainter_->DrawIcon(piece.value, SDL_FRect{penX, iconTop, iconSize, iconSize}, color.a);
      } else {
        DrawSpan(piece.value, step, bold, scale, penX, lineTop, color);
      }
    }
    lineTop += lineSkip;
  }
}

SDL_FPoint TextRenderer::Measure(std::string_view text, float pixelSize, bool bold) {
  if (renderer_ == nullptr || pixelSize <= 0.0f) {
    return SDL_FPoint{0.0f, 0.0f};
  }
  const int step = SizeStep(pixelSize);
  const float scale = pixelSize / static_cast<float>(step);
  engine::RichText::Parse(text, runs_);
  LayOut(step, bold, 0.0f);
  const Face* face = FaceFor(step, bold);
  if (face == nullptr) {
    return SDL_FPoint{0.0f, 0.0f};
  }
  float width = 0.0f;
  for (const Line& line : lines_) {
    width = std::max(width, line.width);
  }
  // The line skip counts between lines and the face height once for the last: three lines with a
  // skip of 30 and a height of 28 make 88 before scaling.
  const float height = static_cast<float>(lines_.size() - 1) * static_cast<float>(face->lineSkip) +
                       static_cast<float>(face->height);
  return SDL_FPoint{width * scale, height * scale};
}

void TextRenderer::Draw(std::string_view text, float x, float y, float pixelSize, SDL_Color color, float anchorX,
                        float anchorY, bool bold) {
  if (renderer_ == nullptr || pixelSize <= 0.0f || text.empty()) {
    return;
  }
  const SDL_FPoint size = Measure(text, pixelSize, bold);  // leaves the layout in lines_
  const int step = SizeStep(pixelSize);
  const float scale = pixelSize / static_cast<float>(step);
  // The anchor is a fraction of the text block: x = 100 with a width of 60 and anchorX 0.5 starts
  // at 70. The same fraction aligns shorter lines within the block.
  const float left = x - size.x * anchorX;
  const float top = y - size.y * anchorY;
  DrawLines(step, bold, scale, left, top, size.x, anchorX, color);
}

void TextRenderer::DrawInBox(std::string_view text, const SDL_FRect& box, const TextBoxStyle& style) {
  if (renderer_ == nullptr || style.pixelSize <= 0.0f || text.empty() || box.w <= 0.0f) {
    return;
  }
  const int step = SizeStep(style.pixelSize);
  const Face* face = FaceFor(step, style.bold);
  if (face == nullptr) {
    return;
  }
  engine::RichText::Parse(text, runs_);
  float scale = style.pixelSize / static_cast<float>(step);
  float width = 0.0f;
  float height = 0.0f;
  // Shrinking and wrapping depend on each other; a few rounds settle it.
  for (int round = 0; round < 6; ++round) {
    // The layout is unscaled, so the box width is converted the other way: a box of 90 at scale
    // 0.5 gives 180 units to fill.
    LayOut(step, style.bold, style.wrap ? box.w / scale : 0.0f);
    width = 0.0f;
    for (const Line& line : lines_) {
      width = std::max(width, line.width);
    }
    height = static_cast<float>(lines_.size() - 1) * static_cast<float>(face->lineSkip) +
             static_cast<float>(face->height);
    if (!style.shrinkToFit) {
      break;
    }
    // The floor of 1 avoids dividing by zero for text without width. A box height of 0 or less
    // puts no limit on the height.
    const float fitX = box.w / std::max(1.0f, width * scale);
    const float fitY = box.h > 0.0f ? box.h / std::max(1.0f, height * scale) : 1.0f;
    const float fit = std::min(fitX, fitY);
    // Text that already fits is left alone, never enlarged; the small tolerance stops rounding
    // from causing another round.
    if (fit >= 0.999f) {
      break;
    }
    // Smaller wrapped text also needs fewer lines, so applying the full ratio at once would shrink
    // too far: a fit of 0.5 scales by 0.85 and lays out again. Unwrapped lines do not change with
    // the scale, so one exact step is enough.
    scale *= style.wrap ? std::max(fit, 0.85f) : fit;
    if (!style.wrap) {
      break;
    }
  }
  const float left = box.x;
  const float top = box.y + (box.h - height * scale) * style.alignY;
  if (style.shadow.a > 0) {
    // Seven percent of the drawn text size, but at least one pixel so that small text keeps a
    // visible shadow.
    const float offset = std::max(1.0f, static_cast<float>(step) * scale * 0.07f);
    SDL_Color shadow = style.shadow;
    // Scaled by the text's own alpha so both fade together: a shadow of 160 under text at 128 is
    // drawn at 80.
    shadow.a = static_cast<Uint8>(static_cast<int>(shadow.a) * style.color.a / 255);
    DrawLines(step, style.bold, scale, left + offset, top + offset, box.w, style.alignX, shadow);
  }
  DrawLines(step, style.bold, scale, left, top, box.w, style.alignX, style.color);
}

// Picks a shape by name: "coin" and "egg" match as prefixes, "ads" and "video" anywhere. The order
// of the tests decides, so "egg_video" draws an egg, and an unknown name gets a plain grey tile
// rather than a gap.
void TextRenderer::BuiltInIcons::DrawIcon(std::string_view name, const SDL_FRect& box, Uint8 alpha) {
  if (shapes_.Renderer() == nullptr) {
    return;
  }
  const float cx = box.x + box.w * 0.5f;
  const float cy = box.y + box.h * 0.5f;
  const float r = std::min(box.w, box.h) * 0.5f;
  const auto withAlpha = [alpha](Uint8 red, Uint8 green, Uint8 blue) { return SDL_Color{red, green, blue, alpha}; };
  if (name.rfind("coin", 0) == 0) {
    shapes_.FillCircle(cx, cy, r, withAlpha(196, 128, 20));
    shapes_.FillCircle(cx, cy, r * 0.82f, withAlpha(255, 200, 48));
    shapes_.StrokeCircle(cx, cy, r * 0.55f, std::max(1.0f, r * 0.12f), withAlpha(226, 156, 30));
  } else if (name.rfind("egg", 0) == 0) {
    // An egg: narrower at the top; a convex outline of points.
    SDL_FPoint points[24];
    // Points run clockwise from the top in steps of 15 degrees; y grows downwards, so subtracting
    // the cosine puts point 0 at the top.
    for (int i = 0; i < 24; ++i) {
      const float a = static_cast<float>(i) / 24.0f * 6.2831853f;
      const float s = std::sin(a);
      const float c = std::cos(a);
      const float rx = r * (c < 0.0f ? 0.66f : 0.78f);
      points[i] = SDL_FPoint{cx + s * (c < 0.0f ? rx : rx * (0.92f + 0.08f * c)), cy + r * 0.08f - c * r * 0.95f};
    }
    shapes_.FillPolygon(points, 24, withAlpha(250, 236, 200));
    shapes_.FillCircle(cx - r * 0.22f, cy - r * 0.25f, r * 0.16f, withAlpha(255, 255, 255));
  } else if (name.find("ads") != std::string_view::npos || name.find("video") != std::string_view::npos) {
    shapes_.FillRoundedRect(box.x, box.y + box.h * 0.15f, box.w, box.h * 0.7f, r * 0.25f, withAlpha(232, 72, 60));
    const SDL_FPoint play[3] = {{cx - r * 0.25f, cy - r * 0.28f}, {cx - r * 0.25f, cy + r * 0.28f},
                                {cx + r * 0.32f, cy}};
    shapes_.FillPolygon(play, 3, withAlpha(255, 255, 255));
  } else {
    shapes_.FillRoundedRect(box.x + box.w * 0.1f, box.y + box.h * 0.1f, box.w * 0.8f, box.h * 0.8f, r * 0.2f,
                            withAlpha(200, 200, 210));
  }
}

}  // namespace app
