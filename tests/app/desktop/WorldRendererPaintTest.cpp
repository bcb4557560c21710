// Pixels: the vector shapes and a painted world frame, drawn by SDL's
// software renderer into a plain surface (no window, no display).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/desktop/Palette.h"
#include "app/desktop/Shapes.h"
#include "app/desktop/TextRenderer.h"
#include "app/desktop/WorldRenderer.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/Tunnel.h"
#include "game/train/TrainController.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

// A black, memory-backed drawing target for one test. Unlike the engine's world, its coordinates
// are plain pixels with y growing downwards.
struct Canvas {
  Canvas(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
        renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer) {
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
  }
  SDL_Color At(int x, int y) const {
    // Queued draw commands have to reach the surface before its memory is read. The coordinates
    // are not range-checked.
    SDL_RenderFlush(renderer.get());
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), surface->format, &r, &g, &b, &a);
    return SDL_Color{r, g, b, a};
  }
  // Must stay declared before renderer: the constructor makes the renderer from this surface, and
  // members are destroyed in reverse order, so the renderer goes first.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
};

// Compares each colour channel on its own and ignores alpha. With the default tolerance (220, 40,
// 40) and (210, 50, 40) are near, while one channel off by 13 is enough to fail.
bool Near(SDL_Color a, SDL_Color b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(WorldRendererShapes, FilledShapesCoverTheirInsideOnlyWhicheverTheWinding) {
  Canvas canvas(200, 100);
  ASSERT_NE(canvas.renderer, nullptr);
  Shapes shapes(canvas.renderer.get());
  const SDL_Color red{220, 40, 40, 255};
  const SDL_Color green{40, 200, 40, 255};
  // The circle reaches from 20 to 80 on both axes. The probes below lie 28 from its centre
  // (filled), 33 (background) and exactly 30, on the rim.
  shapes.FillCircle(50.0f, 50.0f, 30.0f, red);
  // The same square given clockwise and counter-clockwise.
  const SDL_FPoint cw[4] = {{110, 20}, {150, 20}, {150, 60}, {110, 60}};
  // With y growing downwards, the first list runs right and then down, which is clockwise on
  // screen; this one runs down and then right. The gap from x 150 to 160 between the two must stay
  // black.
  const SDL_FPoint ccw[4] = {{160, 20}, {160, 60}, {195, 60}, {195, 20}};
  shapes.FillPolygon(cw, 4, green);
  shapes.FillPolygon(ccw, 4, green);
  shapes.FillRotatedRect(130.0f, 85.0f, 40.0f, 6.0f, 0.0f, red);

  EXPECT_TRUE(Near(canvas.At(50, 50), red));
  EXPECT_TRUE(Near(canvas.At(50, 22), red));       // just inside the rim
  EXPECT_TRUE(Near(canvas.At(50, 17), {0, 0, 0, 255}));  // past the soft edge
  EXPECT_TRUE(Near(canvas.At(130, 40), green));
  EXPECT_TRUE(Near(canvas.At(177, 40), green));
  EXPECT_TRUE(Near(canvas.At(155, 40), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(canvas.At(130, 85), red));
  EXPECT_TRUE(Near(canvas.At(130, 92), {0, 0, 0, 255}));
  // The edge is soft: a pixel on the rim is a blend, neither colour.
  const SDL_Color rim = canvas.At(80, 50);
  // The tolerance is tightened to 4 so that even a slight mix with the black behind counts as
  // different from red.
  EXPECT_FALSE(Near(rim, red, 4));
}

TEST(WorldRendererShapes, AnArcSweepsCounterClockwiseFromItsStart) {
  Canvas canvas(100, 100);
  Shapes shapes(canvas.renderer.get());
  const SDL_Color white{255, 255, 255, 255};
  // A quarter ring from 0 degrees (right) up to 90 degrees (top).
  shapes.FillArc(50.0f, 50.0f, 20.0f, 40.0f, 0.0f, 90.0f, white);
  EXPECT_TRUE(Near(canvas.At(70, 40), white));  // upper right
  EXPECT_TRUE(Near(canvas.At(30, 40), {0, 0, 0, 255}));  // upper left
  EXPECT_TRUE(Near(canvas.At(70, 60), {0, 0, 0, 255}));  // lower right
  EXPECT_TRUE(Near(canvas.At(55, 45), {0, 0, 0, 255}));  // inside the hole
}

TEST(WorldRendererPaint, AFrameShowsSkyAboveGroundBelowAndTheTrainWhereItStands) {
  testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  // Saved before the scene is built from this store, so the level finds the tutorial already
  // marked as shown.
  store.SetInt(game::SavedKeyName::TutorialShowed, 1);
  engine::Scene scene(9);
  const game::LevelScene refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
  refs.levelManager->SetupNewLevel();
  engine::HeadlessDriver driver(scene);
  driver.Step(5);

  Canvas canvas(640, 360);
  Shapes shapes(canvas.renderer.get());
  TextRenderer text;  // not opened: world texts are skipped
  WorldRenderer world;
  std::string error;
  ASSERT_TRUE(world.Open(canvas.renderer.get(), shapes, text, RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
  const SDL_Rect viewport{0, 0, 640, 360};
  world.Draw(scene, viewport, driver.Seconds());

  // Read after Draw, so it is the mapping that frame used. The probes are chosen in world units
  // from the view's edges and then turned into pixels, which keeps them valid if the camera's size
  // changes.
  const WorldView& view = world.View();
  const SDL_FPoint sky = view.ToScreen(view.Left() + 0.3f, view.Top() - 0.2f);
  EXPECT_TRUE(Near(canvas.At(static_cast<int>(sky.x), static_cast<int>(sky.y)), palette::kSkyTop, 24));
  const SDL_FPoint ground = view.ToScreen(view.Left() + 0.3f, view.Bottom() + 0.3f);
  const SDL_Color g = canvas.At(static_cast<int>(ground.x), static_cast<int>(ground.y));
  // The ground is painted in two tones, and the probe may land on either.
  EXPECT_TRUE(Near(g, palette::kGround, 24) || Near(g, palette::kGroundDark, 24));
  // The cab of the train, a little behind and above its origin, is train-coloured.
  const engine::Vector3 train = refs.train->GetTransform().Position();
  const SDL_FPoint cab = view.ToScreen(train.x - 1.9f, train.y + 0.6f);
  const SDL_Color c = canvas.At(static_cast<int>(cab.x), static_cast<int>(cab.y));
  // The train is checked by exclusion: its pixel must differ by more than 30 in some channel from
  // the lower sky and from the near hills, the colours that could show there without it.
  EXPECT_FALSE(Near(c, palette::kSkyBottom, 30));
  EXPECT_FALSE(Near(c, palette::kHillNear, 30));
}

TEST(WorldRendererPaint, ATunnelOverTheTrainShadesWhatIsInsideAndCarriesItsRoof) {
  testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  store.SetInt(game::SavedKeyName::TutorialShowed, 1);
  engine::Scene scene(9);
  const game::LevelScene refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
  refs.levelManager->SetupNewLevel();
  engine::HeadlessDriver driver(scene);
  driver.Step(5);

  Canvas canvas(640, 360);
  Shapes shapes(canvas.renderer.get());
  TextRenderer text;
  WorldRenderer world;
  std::string error;
  ASSERT_TRUE(world.Open(canvas.renderer.get(), shapes, text, RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
  const SDL_Rect viewport{0, 0, 640, 360};
  world.Draw(scene, viewport, driver.Seconds());
  const WorldView& view = world.View();
  // A patch of open sky ahead of the train, below where the roof will be.
  const SDL_FPoint open = view.ToScreen(view.Right() - 1.0f, 1.8f);
  const SDL_FPoint high = view.ToScreen(view.Right() - 1.0f, 3.3f);
  const SDL_Color skyBefore = canvas.At(static_cast<int>(open.x), static_cast<int>(open.y));
  const SDL_Color highBefore = canvas.At(static_cast<int>(high.x), static_cast<int>(high.y));

  engine::SceneObject* object = scene.Instantiate(*scene.Prefabs().Find("Tunnel"));
  game::Tunnel& tunnel = *object->GetComponent<game::Tunnel>();
  // One long enough to reach past both edges.
  for (int i = 0; i < 50 && tunnel.tunelLength < 2.0f * view.Right() + 2.0f; ++i) {
    // Each call sets the tunnel up again, and the loop stops once it is longer than the visible
    // width plus 2. With a right edge at 9.2 that means at least 20.4. If 50 tries are not enough,
    // the length check below ends the test.
    ASSERT_TRUE(tunnel.SetInitData(200.0f, true, 0.0f));
  }
  // Only the place along the track is moved; the height the tunnel already had is kept.
  tunnel.GetTransform().SetPosition({0.0f, tunnel.GetTransform().Position().y, 0.0f});
  ASSERT_GT(tunnel.tunelLength, 2.0f * view.Right());
  SDL_SetRenderDrawColor(canvas.renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(canvas.renderer.get());
  // The driver has not stepped since the first frame and the time passed is the same, so the
  // difference between the two frames comes from the tunnel and not from moving scenery.
  world.Draw(scene, viewport, driver.Seconds());
  const SDL_Color skyInside = canvas.At(static_cast<int>(open.x), static_cast<int>(open.y));
  const SDL_Color roof = canvas.At(static_cast<int>(high.x), static_cast<int>(high.y));
  // The three channels are added up, so the shade must take off more than 30 in total, or about 10
  // for each.
  EXPECT_LT(skyInside.r + skyInside.g + skyInside.b, skyBefore.r + skyBefore.g + skyBefore.b - 30);
  EXPECT_FALSE(Near(roof, highBefore, 30));
}

}  // namespace
}  // namespace app
