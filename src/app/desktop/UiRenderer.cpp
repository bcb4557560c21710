/*
 * Draws a scene's UI in the order of the list that UiSystem builds. Draw turns each item's y-up
 * corners into a y-down pixel box, sets the clip and hands the item to DrawImage or DrawText, both
 * of which take their colour from ItemColor. A sprite is painted by its entry in looks_ if it has
 * one, and otherwise by a form guessed from its name. The renderer also registers itself as the
 * text renderer's icon painter, so DrawIcon serves both sprites and icons inside text. The item
 * list is a member, so its memory is reused from frame to frame.
 */
#include "app/desktop/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/desktop/TutorialPainter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"

namespace app {

namespace {

// Only text is lowered, so part must already be lower case to match. An empty part matches
// everything.
bool ContainsNoCase(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) {
    return false;
  }
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < part.size() && same; ++j) {
      // The cast matters because tolower is undefined for negative values, which a plain char can
      // hold for bytes above 127.
      same = std::tolower(static_cast<unsigned char>(text[i + j])) == part[j];
    }
    if (same) {
      return true;
    }
  }
  return false;
}

// Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 becomes 128. The clamp keeps
// out-of-range colours from wrapping round.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Lightens or darkens the colour and leaves alpha alone. Channels stop at 255: with a factor of
// 1.18, 200 becomes 236 and 230 is capped.
SDL_Color Scaled(SDL_Color c, float factor) {
  return SDL_Color{static_cast<Uint8>(std::min(255.0f, static_cast<float>(c.r) * factor)),
                   static_cast<Uint8>(std::min(255.0f, static_cast<float>(c.g) * factor)),
                   static_cast<Uint8>(std::min(255.0f, static_cast<float>(c.b) * factor)), c.a};
}

// Where a text alignment puts the text in its box.
void AlignmentFractions(engine::TextAlignment alignment, float& x, float& y) {
  // Relies on the enum running row by row through a 3 by 3 grid from the top left: index 5 is
  // column 2 of row 1, giving x 1 and y 0.5, the middle of the right side.
  const int index = static_cast<int>(alignment);
  x = static_cast<float>(index % 3) * 0.5f;
  y = static_cast<float>(index / 3) * 0.5f;
}

// The start angle (degrees counter-clockwise from +x, y up) of a radial fill's origin.
float RadialStart(engine::FillMethod method, int origin) {
  static constexpr float k360[4] = {-90.0f, 0.0f, 90.0f, 180.0f};    // bottom, right, top, left
  static constexpr float k180[4] = {180.0f, 90.0f, 0.0f, -90.0f};    // bottom, left, top, right edges
  static constexpr float k90[4] = {90.0f, 0.0f, -90.0f, 180.0f};     // corner starts
  // The clamp keeps an unexpected origin inside the four-entry tables.
  const int i = std::clamp(origin, 0, 3);
  switch (method) {
    case engine::FillMethod::Radial180:
      return k180[i];
    case engine::FillMethod::Radial90:
      return k90[i];
    default:
      return k360[i];
  }
}

// The built-in icon a look asks for, if it asks for one.
bool BuiltinIconForm(const UiLook* look, SpriteForm& form) {
  if (look == nullptr) return false;
  switch (look->form) {
    case UiForm::Coin:
      form = SpriteForm::Coin;
      return true;
    case UiForm::Egg:
      form = SpriteForm::Egg;
      return true;
    case UiForm::Advert:
      form = SpriteForm::Advert;
      return true;
    default:
      return false;
  }
}

}  // namespace

// The text renderer keeps being used with this object as its painter until the destructor clears
// it, so text must outlive the renderer.
UiRenderer::UiRenderer(Shapes& shapes, TextRenderer& text) : shapes_(shapes), text_(text) {
  items_.reserve(256);
  text_.SetIconPainter(this);
}

UiRenderer::~UiRenderer() { text_.SetIconPainter(nullptr); }

// Guesses a form from words inside the name, and the order decides when several fit: "EggRing" is
// an egg, not a disc. Short words also match inside longer ones, as "ring" does in "spring". A
// name with none of them, the empty one included, is a panel.
SpriteForm UiRenderer::FormOf(std::string_view name) {
  if (ContainsNoCase(name, "coin")) {
    return SpriteForm::Coin;
  }
  if (ContainsNoCase(name, "egg")) {
    return SpriteForm::Egg;
  }
  if (ContainsNoCase(name, "icon_ads") || ContainsNoCase(name, "video")) {
    return SpriteForm::Advert;
  }
  for (const std::string_view round : {"circle", "joystick", "handle", "knob", "dot", "round", "ring", "dial"}) {
    if (ContainsNoCase(name, round)) {
      return SpriteForm::Disc;
    }
  }
  return SpriteForm::Panel;
}

SDL_Color UiRenderer::ItemColor(const engine::UiDrawItem& item) {
  const engine::Color& c = item.graphic->GetColor();
  // The opacity comes from the draw list's item, not from the graphic's own colour.
  SDL_Color color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(item.alpha)};
  const auto* image = item.graphic->Kind() == engine::UiGraphicKind::Image
                          ? static_cast<const engine::UiImage*>(item.graphic)
                          : nullptr;
  bool grey = image != nullptr && image->IsGrayscale();
  // Only a button on the graphic's own object counts. A disabled one is dimmed and greyed whether
  // or not it is pressed.
  if (const engine::UiButton* button = item.graphic->Object().GetComponent<engine::UiButton>()) {
    if (!button->IsInteractable()) {
      grey = true;
      color = Scaled(color, 0.7f);
    } else if (button->IsPressed()) {
      color = Scaled(color, 0.78f);
    }
  }
  if (grey) {
    // The weights add up to 1, so grey keeps the perceived brightness. A disabled (200, 100, 50)
    // is first dimmed to (140, 70, 35) and then becomes 87 in all three channels.
    const auto lum = static_cast<Uint8>(0.30f * color.r + 0.59f * color.g + 0.11f * color.b);
    color.r = color.g = color.b = lum;
  }
  return color;
}

void UiRenderer::Draw(engine::Scene& scene, int outputHeight) {
  engine::UiSystem* system = engine::UiSystem::Find(scene);
  if (system == nullptr) {
    return;
  }
  // Kept for DrawImage, which passes it to the tutorial painters for their own flip of y.
  outputHeight_ = outputHeight;
  // The canvases are brought up to date first, so that the list is built from their current state.
  system->SyncCanvases();
  system->BuildUiDrawList(items_);
  SDL_Renderer* renderer = shapes_.Renderer();
  bool clipped = false;
  const float h = static_cast<float>(outputHeight);
  for (const engine::UiDrawItem& item : items_) {
    // Such an alpha is about one step of 255 at most, so the item would hardly show.
    if (item.alpha <= 0.004f || item.graphic == nullptr) {
      continue;
    }
    // The box is the upright rectangle round all four corners, so a rotated item is painted
    // unrotated within its bounds.
    float minX = item.corners[0].x;
    float maxX = minX;
    float minY = item.corners[0].y;
    float maxY = minY;
    for (const engine::Vector2& p : item.corners) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    // The largest y becomes the top edge: corners from y 100 to 300 in a 1080 high output give a
    // box at 780, 200 high.
    const SDL_FRect box{minX, h - maxY, maxX - minX, maxY - minY};
    if (item.isClipped) {
      const SDL_Rect clip{static_cast<int>(std::floor(item.clip.x)),
                          static_cast<int>(std::floor(h - item.clip.YMax())),
                          static_cast<int>(std::ceil(item.clip.width)), static_cast<int>(std::ceil(item.clip.height))};
      // An empty clip hides the item. The renderer's clip isn't touched, so clipped still tells
      // whether an earlier one is set.
      if (clip.w <= 0 || clip.h <= 0) {
        continue;
      }
      SDL_RenderSetClipRect(renderer, &clip);
      clipped = true;
    } else if (clipped) {
      SDL_RenderSetClipRect(renderer, nullptr);
      clipped = false;
    }
    if (item.graphic->Kind() == engine::UiGraphicKind::Image) {
      DrawImage(item, *static_cast<engine::UiImage*>(item.graphic), box);
    } else {
      DrawText(item, *static_cast<engine::UiText*>(item.graphic), box);
    }
  }
  // The last item may have left its clip set, and it would cut whatever is drawn next.
  if (clipped) {
    SDL_RenderSetClipRect(renderer, nullptr);
  }
}

void UiRenderer::DrawImage(const engine::UiDrawItem& item, engine::UiImage& image, const SDL_FRect& box) {
  const SDL_Color color = ItemColor(item);
  if (color.a == 0 || box.w <= 0.0f || box.h <= 0.0f) {
    return;
  }
  // Filled images skip the looks altogether: below they are plain bars or arcs in the item's
  // colour.
  if (image.Type() != engine::ImageType::Filled) {
    // The tutorial's overlay and hand read more than their box: the spotlight, the press.
    if (const UiLook* look = image.Sprite().empty() ? nullptr : looks_.Find(image.Sprite())) {
      if (look->form == UiForm::Cutout) {
        TutorialPainter::PaintCutoutImage(shapes_, image, box, Multiply(look->fill, color), outputHeight_);
        return;
      }
      if (look->form == UiForm::Hand) {
        TutorialPainter::PaintHandImage(shapes_, image, box, color, outputHeight_);
        return;
      }
    }
    DrawSprite(image.Sprite(), box, color);
    return;
  }
  const float fill = image.FillAmount();
  if (fill <= 0.0f) {
    return;
  }
  switch (image.GetFillMethod()) {
    case engine::FillMethod::Horizontal: {
      const float w = box.w * fill;
      // Origin 1 fills from the right. At a fill of 0.25, a 200 wide bar at x 10 is 50 wide and
      // starts at 160.
      const float x = image.FillOrigin() == 1 ? box.x + box.w - w : box.x;
      shapes_.FillRoundedRect(x, box.y, w, box.h, std::min(w, box.h) * 0.3f, color);
      break;
    }
    case engine::FillMethod::Vertical: {
      const float fh = box.h * fill;
      // Origin 1 grows down from the top and the others up from the bottom, which is the larger y
      // here.
      const float y = image.FillOrigin() == 1 ? box.y : box.y + box.h - fh;
      shapes_.FillRoundedRect(box.x, y, box.w, fh, std::min(box.w, fh) * 0.3f, color);
      break;
    }
    default: {
      const float range = image.GetFillMethod() == engine::FillMethod::Radial90
                              ? 90.0f
                              : (image.GetFillMethod() == engine::FillMethod::Radial180 ? 180.0f : 360.0f);
      // Angles count counter-clockwise, so a clockwise fill sweeps negative: a quarter of a full
      // circle is -90 degrees.
      const float sweep = range * fill * (image.FillClockwise() ? -1.0f : 1.0f);
      const float r = std::min(box.w, box.h) * 0.5f;
      shapes_.FillArc(box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0.0f, r,
                      RadialStart(image.GetFillMethod(), image.FillOrigin()), sweep, color);
      break;
    }
  }
}

void UiRenderer::DrawSprite(std::string_view sprite, const SDL_FRect& box, SDL_Color color) {
  SpriteForm form = FormOf(sprite);
  const UiLook* look = sprite.empty() ? nullptr : looks_.Find(sprite);
  // The call also sets form. A look for a coin, egg or advert fails this test on purpose and goes
  // on to the switch, since PaintUiLook draws nothing for those.
  if (look != nullptr && !BuiltinIconForm(look, form)) {
    PaintUiLook(shapes_, *look, box, color);
    return;
  }
  switch (form) {
    case SpriteForm::Coin:
    case SpriteForm::Egg:
    case SpriteForm::Advert: {
      // The icon is a centred square: a 60 by 40 box gives a side of 40, moved in by 10. Only the
      // alpha of the colour is passed on, so tints don't reach these icons.
      const float side = std::min(box.w, box.h);
      DrawIcon(sprite, SDL_FRect{box.x + (box.w - side) * 0.5f, box.y + (box.h - side) * 0.5f, side, side},
               color.a);
      return;
    }
    case SpriteForm::Disc: {
      const float r = std::min(box.w, box.h) * 0.5f;
      shapes_.FillCircle(box.x + box.w * 0.5f, box.y + box.h * 0.5f, r, color);
      if (r > 12.0f) {
        shapes_.StrokeCircle(box.x + box.w * 0.5f, box.y + box.h * 0.5f, r, std::max(1.5f, r * 0.05f),
                             Scaled(color, 0.6f));
      }
      return;
    }
    case SpriteForm::Panel:
      break;
  }
  if (sprite.empty()) {
    // No picture: the image is its colour (backdrops, dimmers, barriers).
    shapes_.FillRect(box.x, box.y, box.w, box.h, color);
    return;
  }
  const float radius = std::min(box.w, box.h) * 0.18f;
  shapes_.FillRoundedRect(box.x, box.y, box.w, box.h, radius, color);
  if (std::min(box.w, box.h) > 16.0f) {
    // A lighter top band and a darker rim give panels and buttons some depth.
    SDL_Color top = Scaled(color, 1.18f);
    // A third of the alpha lets the panel's own colour show through the lighter band.
    top.a = static_cast<Uint8>(color.a / 3);
    shapes_.FillRoundedRect(box.x + 2.0f, box.y + 2.0f, box.w - 4.0f, box.h * 0.42f, radius * 0.8f, top);
    shapes_.StrokeRoundedRect(box.x, box.y, box.w, box.h, radius, std::max(1.5f, std::min(box.w, box.h) * 0.04f),
                              Scaled(color, 0.55f));
  }
}

void UiRenderer::DrawText(const engine::UiDrawItem& item, engine::UiText& text, const SDL_FRect& box) {
  if (text.Text().empty()) {
    return;
  }
  // Font sizes are in layout units. The box height over the rect's height gives pixels per unit:
  // 50 units drawn 75 pixels high make 1.5, so size 24 becomes 36. A rect without height falls
  // back to the canvas scale, or to 1 without a canvas.
  const engine::Vector2 size = text.GetRectTransform().Size();
  const float unitToPixel =
      size.y > 0.0f ? box.h / size.y : (item.canvas != nullptr ? item.canvas->ScaleFactor() : 1.0f);
  TextBoxStyle style;
  style.pixelSize = text.FontSize() * unitToPixel;
  style.color = ItemColor(item);
  AlignmentFractions(text.Alignment(), style.alignX, style.alignY);
  style.wrap = text.WordWrap();
  style.shadow = SDL_Color{20, 22, 36, 150};
  text_.DrawInBox(text.Text(), box, style);
}

// Draws an icon in fixed colours, with alpha as the one thing the caller can vary. A look is
// tinted with white, which leaves its colours as they are.
void UiRenderer::DrawIcon(std::string_view spriteName, const SDL_FRect& box, Uint8 alpha) {
  const float cx = box.x + box.w * 0.5f;
  const float cy = box.y + box.h * 0.5f;
  const float r = std::min(box.w, box.h) * 0.5f;
  const auto rgb = [alpha](Uint8 red, Uint8 green, Uint8 blue) { return SDL_Color{red, green, blue, alpha}; };
  SpriteForm form = FormOf(spriteName);
  const UiLook* look = looks_.Find(spriteName);
  if (look != nullptr && !BuiltinIconForm(look, form)) {
    // An inline ability icon (or any other look) in a text.
    PaintUiLook(shapes_, *look, box, rgb(255, 255, 255));
    return;
  }
  switch (form) {
    case SpriteForm::Coin:
      shapes_.FillCircle(cx, cy, r, rgb(176, 112, 16));
      shapes_.FillCircle(cx, cy - r * 0.06f, r * 0.84f, rgb(255, 200, 48));
      shapes_.StrokeCircle(cx, cy - r * 0.06f, r * 0.56f, std::max(1.0f, r * 0.12f), rgb(222, 150, 28));
      shapes_.FillCircle(cx - r * 0.32f, cy - r * 0.38f, r * 0.14f, rgb(255, 244, 190));
      return;
    case SpriteForm::Egg: {
      SDL_FPoint points[28];
      for (int i = 0; i < 28; ++i) {
        const float a = static_cast<float>(i) / 28.0f * 6.2831853f;
        const float up = -std::cos(a);  // -1 at the bottom, +1 at the top (screen y down)
        // The upper half is narrower than the lower one: its width factor falls from 0.68 to 0.60
        // at the top, against 0.74 below.
        const float widthHere = r * (up > 0.0f ? 0.68f - 0.08f * up : 0.74f);
        points[i] = SDL_FPoint{cx + std::sin(a) * widthHere, cy + r * 0.05f - up * r * 0.95f};
      }
      shapes_.FillPolygon(points, 28, rgb(120, 96, 70));
      // The same points are pulled in towards the egg's centre and filled again, so the first
      // polygon stays visible as a dark outline.
      for (SDL_FPoint& p : points) {
        p.x = cx + (p.x - cx) * 0.86f;
        p.y = cy + r * 0.05f + (p.y - cy - r * 0.05f) * 0.88f;
      }
      shapes_.FillPolygon(points, 28, rgb(250, 238, 206));
      shapes_.FillCircle(cx + r * 0.18f, cy + r * 0.2f, r * 0.12f, rgb(120, 190, 120));
      shapes_.FillCircle(cx - r * 0.2f, cy - r * 0.3f, r * 0.14f, rgb(255, 255, 255));
      return;
    }
    case SpriteForm::Advert: {
      shapes_.FillRoundedRect(box.x, box.y + box.h * 0.14f, box.w, box.h * 0.72f, r * 0.25f, rgb(226, 66, 58));
      const SDL_FPoint play[3] = {{cx - r * 0.24f, cy - r * 0.3f}, {cx - r * 0.24f, cy + r * 0.3f},
                                  {cx + r * 0.34f, cy}};
      shapes_.FillPolygon(play, 3, rgb(255, 255, 255));
      return;
    }
    case SpriteForm::Disc:
      shapes_.FillCircle(cx, cy, r * 0.8f, rgb(230, 230, 236));
      return;
    case SpriteForm::Panel:
      shapes_.FillRoundedRect(box.x + box.w * 0.1f, box.y + box.h * 0.1f, box.w * 0.8f, box.h * 0.8f, r * 0.2f,
                              rgb(200, 200, 210));
      return;
  }
}

}  // namespace app
