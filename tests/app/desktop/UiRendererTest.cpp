// The UI renderer drawn into a software surface (no window needed): what
// images, fills, masks, group alpha and texts put on the pixels, the looks of
// buttons, and that a steady frame allocates nothing.
#include "app/desktop/UiRenderer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/UiText.h"
#include "support/AllocationCounter.h"

namespace {

using app::SpriteForm;
using app::UiRenderer;

// Fixture that pairs a scene with a memory surface. SetUp chains surface, software renderer,
// shapes and text, and UiRenderer; a test then builds widgets, calls DrawFrame and reads single
// pixels back with At.
class UiRendererTest : public engine::testing::UiSceneTest {
 protected:
  void SetUp() override {
    // RGBA32 puts the bytes in memory as R, G, B, A whatever the machine's byte order; At relies
    // on this when it reads p[0] to p[3] directly.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    shapes.SetRenderer(renderer);
    std::string error;
    ASSERT_TRUE(text.Open(renderer, &error)) << error;
    ui_ = std::make_unique<UiRenderer>(shapes, text);
  }
  void TearDown() override {
    // The order matters: ui_ was built on shapes and text, text needs its renderer alive while it
    // closes, and the renderer draws into the surface. The null checks cover a SetUp that stopped
    // at a failed assertion, since TearDown still runs then.
    ui_.reset();
    text.Close();
    if (renderer != nullptr) {
      SDL_DestroyRenderer(renderer);
    }
    if (surface != nullptr) {
      SDL_FreeSurface(surface);
    }
  }

  // Clears to opaque black first, so a spot nothing drew on passes IsBlack.
  void DrawFrame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    ui_->Draw(scene, 1080);
    // SDL may batch draw commands; without the flush At could read pixels from before the frame.
    SDL_RenderFlush(renderer);
  }
  // The pixel at engine screen point (x, y up).
  SDL_Color At(float x, float y) const {
    const int px = static_cast<int>(x);
    // Engine y grows upwards and surface rows grow downwards: y 0 is row 1079, and y 540 is row
    // 539. Fractions are cut off and nothing is range-checked, so x must stay within 0 to 1919 and
    // y within 0 to 1079.
    const int py = 1079 - static_cast<int>(y);
    const auto* p = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch + px * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  }
  static bool IsBlack(SDL_Color c) { return c.r < 8 && c.g < 8 && c.b < 8; }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  app::Shapes shapes;
  app::TextRenderer text;
  std::unique_ptr<UiRenderer> ui_;
};

TEST_F(UiRendererTest, ImagesFillsMasksAndGroupAlphaReachThePixels) {
  engine::Canvas& canvas = MakeCanvas();
  engine::UiImage& panel = MakeImage(canvas.Object(), "Panel", {-600.0f, 0.0f}, {200.0f, 200.0f});
  panel.SetSprite("panel");
  panel.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  engine::UiImage& bar = MakeImage(canvas.Object(), "Bar", {0.0f, 0.0f}, {400.0f, 60.0f});
  bar.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  bar.SetType(engine::ImageType::Filled);
  // The bar spans x 760 to 1160, so half a fill ends at 960. The probes at 810 and 1110 sit in the
  // middle of each half.
  bar.SetFillAmount(0.5f);
  engine::UiImage& mask = MakeImage(canvas.Object(), "Mask", {600.0f, 0.0f}, {100.0f, 100.0f});
  mask.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  mask.Object().AddComponent<engine::RectMask>();
  // The child spans x 1360 to 1760 but its mask only 1510 to 1610. The probe at 1680 is thus
  // inside the child and outside the mask; the mask's own image is fully transparent and adds no
  // colour.
  engine::UiImage& clipped = MakeImage(mask.Object(), "Clipped", {0.0f, 0.0f}, {400.0f, 40.0f});
  clipped.SetColor({0.0f, 0.0f, 1.0f, 1.0f});
  engine::UiImage& hidden = MakeImage(canvas.Object(), "Hidden", {0.0f, 300.0f}, {200.0f, 200.0f});
  hidden.Object().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
  DrawFrame();

  const float cx = 960.0f;
  const float cy = 540.0f;
  EXPECT_GT(At(cx - 600.0f, cy).r, 200);
  EXPECT_LT(At(cx - 600.0f, cy).g, 40);
  EXPECT_GT(At(cx - 150.0f, cy).g, 200) << "the filled half of the bar";
  EXPECT_TRUE(IsBlack(At(cx + 150.0f, cy))) << "the empty half of the bar";
  EXPECT_GT(At(cx + 600.0f, cy).b, 200) << "inside the mask";
  EXPECT_TRUE(IsBlack(At(cx + 600.0f + 120.0f, cy))) << "the masked child sticks out but is clipped";
  EXPECT_TRUE(IsBlack(At(cx, cy + 300.0f))) << "a group at alpha 0 hides its subtree";
}

TEST_F(UiRendererTest, TextsDrawInsideTheirRectAndChangingCountersReuseGlyphs) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& rect = MakeRect(canvas.Object(), "Counter", {0.0f, 0.0f}, {400.0f, 100.0f});
  engine::UiText& label = rect.Object().AddComponent<engine::UiText>("Lv.7 <sprite name=coin1> 120");
  label.SetFontSize(60.0f);
  DrawFrame();
  // Samples every second pixel of the label's rect, 200 by 50 points, so the threshold of 200 asks
  // for about 2% of them to be lit.
  int lit = 0;
  for (float x = 760.0f; x < 1160.0f; x += 2.0f) {
    for (float y = 490.0f; y < 590.0f; y += 2.0f) {
      lit += IsBlack(At(x, y)) ? 0 : 1;
    }
  }
  EXPECT_GT(lit, 200) << "the text and its icon are drawn";
  EXPECT_TRUE(IsBlack(At(960.0f, 700.0f))) << "nothing outside the rect";

  // Every digit once, then counters that change each frame: the glyphs are all there.
  label.SetText("Lv.0123456789 <sprite name=coin1> 0123456789");
  DrawFrame();
  // Taken once all ten digits have been drawn. The loop below shows only those digits, from "Lv.0"
  // with 100 to "Lv.9" with 129, in texts shorter than this one, so a higher count would mean a
  // glyph was made twice.
  const std::size_t glyphs = text.GlyphCount();
  DrawFrame();
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 30; ++i) {
    label.SetTextFormatted("Lv.{} <sprite name=coin1> {}", i % 10, 100 + i);
    DrawFrame();
  }
  EXPECT_EQ(text.GlyphCount(), glyphs);
  EXPECT_EQ(counter.Count(), 0u);
}

TEST(UiRendererFormTest, SpriteNamesPickTheirShape) {
  const struct {
    const char* name;
    SpriteForm form;
  } cases[] = {
      {"coin1", SpriteForm::Coin},     {"Icon_Coin", SpriteForm::Coin},   {"egg", SpriteForm::Egg},
      {"icon_ads", SpriteForm::Advert}, {"JoystickBg", SpriteForm::Disc}, {"handle", SpriteForm::Disc},
      {"btn_green", SpriteForm::Panel}, {"", SpriteForm::Panel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UiRenderer::FormOf(c.name), c.form) << c.name;
  }
}

TEST_F(UiRendererTest, ButtonsLookPressedWhileHeldAndGreyWhileInert) {
  engine::Canvas& canvas = MakeCanvas();
  engine::UiButton& button = MakeButton(canvas.Object(), "Button", {}, {200.0f, 100.0f}, nullptr);
  auto& image = *button.Object().GetComponent<engine::UiImage>();
  image.SetColor({1.0f, 0.6f, 0.2f, 1.0f});
  std::vector<engine::UiDrawItem> items;
  // The list is built once and never rebuilt, so the later checks hold only if ItemColor reads the
  // button's and image's state at the time of the call.
  ui.BuildUiDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  const SDL_Color normal = UiRenderer::ItemColor(items[0]);
  EXPECT_EQ(normal.r, 255);

  input.PointerDown(Center());
  const SDL_Color pressed = UiRenderer::ItemColor(items[0]);
  EXPECT_LT(pressed.r, normal.r);
  // The image starts with red 1.0 and blue 0.2; equal channels here would mean the press had
  // turned it grey instead of darker.
  EXPECT_NE(pressed.r, pressed.b) << "pressed keeps its hue";
  input.PointerUp(Center());

  button.SetInteractable(false);
  const SDL_Color inert = UiRenderer::ItemColor(items[0]);
  EXPECT_EQ(inert.r, inert.g);
  EXPECT_EQ(inert.g, inert.b);
  // Made interactable again so that the grey checked next comes from the image's own flag and not
  // from the inert button.
  button.SetInteractable(true);
  image.SetGrayscale(true);
  const SDL_Color grey = UiRenderer::ItemColor(items[0]);
  EXPECT_EQ(grey.r, grey.b);
}

// The tutorial's overlay darkens everything but the ellipse of its parent
// rect (the spotlight), with no seams in the dark, and its hand draws in skin.
TEST_F(UiRendererTest, TheTutorialOverlayIsDarkButForItsSpotlightAndTheHandShows) {
  std::string error;
  ASSERT_TRUE(ui_->LoadLooks(RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
  engine::Canvas& canvas = MakeCanvas();
  engine::UiImage& lit = MakeImage(canvas.Object(), "Scene", {}, {1920.0f, 1080.0f});
  lit.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  engine::RectTransform& frame = MakeRect(canvas.Object(), "Frame", {-300.0f, 100.0f}, {400.0f, 400.0f});
  // The offset cancels the frame's own (-300, 100), which centres the overlay on the screen while
  // its parent stays at the spotlight. At 1380 high it reaches 150 past the top and bottom edges.
  engine::UiImage& overlay = MakeImage(frame.Object(), "Bg", {300.0f, -100.0f}, {1920.0f, 1380.0f});
  overlay.SetSprite("tutorial_overlay");
  // Black at 0.75 over the white scene leaves about 255 * 0.25 = 64, below the limit of 90 used
  // for the dark.
  overlay.SetColor({0.0f, 0.0f, 0.0f, 0.75f});
  engine::UiImage& hand = MakeImage(canvas.Object(), "Hand", {500.0f, -200.0f}, {150.0f, 190.0f});
  hand.SetSprite("tutorial_hand");
  DrawFrame();

  const float cx = 960.0f - 300.0f;
  const float cy = 540.0f + 100.0f;
  EXPECT_GT(At(cx, cy).r, 240) << "the spotlight's centre is clear";
  EXPECT_GT(At(cx + 120.0f, cy - 60.0f).r, 200) << "well inside the spotlight";
  // Outside it, all round and into the screen's corners, the same darkness.
  const int dark = At(30.0f, 30.0f).r;
  EXPECT_LT(dark, 90);
  // The first two points lie inside the 400 by 400 frame but outside its ellipse: 0.95 squared
  // twice is about 1.8, above 1. They would be bright if the hole were the whole rect.
  for (const auto& [x, y] : {std::pair{cx + 190.0f, cy + 190.0f}, {cx - 190.0f, cy - 190.0f}, {1890.0f, 1050.0f},
                             {30.0f, 1050.0f}, {1890.0f, 30.0f}, {cx, cy + 300.0f}, {cx + 400.0f, cy},
                             {cx, 20.0f}}) {
    EXPECT_NEAR(At(x, y).r, dark, 3) << x << ", " << y;
  }
  int seams = 0;
  for (float x = 5.0f; x < 1915.0f; x += 1.0f) {
    // Pieces of the overlay that overlapped would darken a pixel twice, and a gap would let the
    // white through; either moves it more than 3 from the reference.
    seams += std::abs(static_cast<int>(At(x, 60.0f).r) - dark) > 3 ? 1 : 0;
  }
  EXPECT_EQ(seams, 0) << "a row through the dark shows no seam";

  int skin = 0;
  for (float x = 1360.0f; x < 1560.0f; x += 2.0f) {
    for (float y = 150.0f; y < 440.0f; y += 2.0f) {
      const SDL_Color c = At(x, y);
      // The upper bound on blue keeps the white scene from counting as skin, and the lower bounds
      // rule out the dark overlay.
      skin += (c.r > 200 && c.g > 170 && c.b > 120 && c.b < 215) ? 1 : 0;
    }
  }
  EXPECT_GT(skin, 300) << "the hand";
}

}  // namespace
