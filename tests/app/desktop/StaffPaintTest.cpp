// The repair crew in a painted world frame: the shipped level at its home
// moment (set up, play not yet pressed), every member at work, drawn by the
// window's world renderer into a software surface. Each member changes the
// pixels where he stands, in every pose of his work cycle. With
// RAILGUARD_PICTURE_DIR set the frame is also written there as
// repair-crew.png (how docs/repair-crew.png is made).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/PngWriter.h"
#include "app/desktop/Shapes.h"
#include "app/desktop/TextRenderer.h"
#include "app/desktop/WorldRenderer.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/BaseStaff.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/Station.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

struct Frame {
  Frame()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
        renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer) {
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
  }
  // Sum of colour differences with `other` over a box of pixels.
  long DifferenceIn(const Frame& other, SDL_Rect box) const {
    long sum = 0;
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, kHeight); ++y) {
      const auto* a = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      const auto* b = static_cast<const Uint8*>(other.surface->pixels) + y * other.surface->pitch;
      for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, kWidth); ++x) {
        for (int c = 0; c < 3; ++c) sum += std::abs(a[x * 4 + c] - b[x * 4 + c]);
      }
    }
    return sum;
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
};

struct HomeMoment {
  HomeMoment() {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    store.SetInt(game::SavedKeyName::CurrentLevel, 2);
    refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
    refs.levelManager->SetupNewLevel();
    // The loading screen ends on the home screen: the crew at the train, the repair crew at work.
    refs.station->ShowStaffImmediate();
  }

  void Paint(Frame& frame) {
    Shapes shapes(frame.renderer.get());
    TextRenderer text;  // not opened: world texts are skipped
    WorldRenderer world;
    std::string error;
    ASSERT_TRUE(world.Open(frame.renderer.get(), shapes, text, RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
    world.Draw(scene, SDL_Rect{0, 0, kWidth, kHeight}, driver.Seconds());
    SDL_RenderFlush(frame.renderer.get());
    view = world.View();
  }

  testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene{9};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
  WorldView view;
};

TEST(StaffPaint, EachMembersDrawItemCarriesThePoseOfHisAnimation) {
  HomeMoment home;
  home.driver.StepSeconds(0.5);
  WorldRenderer world;
  std::string error;
  ASSERT_TRUE(world.LoadLooks(RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
  const std::vector<WorldDrawItem>& items = world.Collect(home.scene, SDL_Rect{0, 0, kWidth, kHeight}, 0.0);
  for (const game::BaseStaff* staff : home.refs.station->staffs) {
    const WorldDrawItem* drawn = nullptr;
    for (const WorldDrawItem& item : items) {
      if (item.object == &staff->skeleton->Object()) drawn = &item;
    }
    ASSERT_NE(drawn, nullptr) << staff->Object().Name();
    ASSERT_NE(drawn->look, nullptr);
    EXPECT_EQ(drawn->look->shape, LookShape::Staff);
    EXPECT_EQ(drawn->pose, staff->fixAnim) << staff->Object().Name();
  }
}

TEST(StaffPaint, EveryMemberAtWorkIsDrawnWhereHeStandsThroughHisWorkCycle) {
  HomeMoment home;
  const std::vector<game::BaseStaff*>& staffs = home.refs.station->staffs;
  ASSERT_FALSE(staffs.empty());
  // Through a whole work cycle (0.8 s) in steps, so the swing's every pose is drawn.
  for (int step = 0; step < 4; ++step) {
    home.driver.StepSeconds(0.2);
    Frame shown;
    home.Paint(shown);
    for (game::BaseStaff* staff : staffs) staff->Object().SetActive(false);
    Frame hidden;
    home.Paint(hidden);
    for (game::BaseStaff* staff : staffs) staff->Object().SetActive(true);
    for (game::BaseStaff* staff : staffs) {
      ASSERT_EQ(staff->CurrentAnimation(), staff->fixAnim);
      const engine::Vector3 p = staff->GetTransform().Position();
      const SDL_FPoint c = home.view.ToScreen(p.x, p.y);
      const int half = static_cast<int>(home.view.pixelsPerUnit * 0.4f);
      const SDL_Rect box{static_cast<int>(c.x) - half, static_cast<int>(c.y) - 2 * half, 2 * half, 4 * half};
      // Well above the noise of a soft edge or a drifting smoke puff.
      EXPECT_GT(shown.DifferenceIn(hidden, box), 255L * 3 * box.w * box.h / 30)
          << staff->Object().Name() << " at step " << step;
    }
  }
  if (const char* dir = std::getenv("RAILGUARD_PICTURE_DIR")) {
    // A moment with most of the sparks flying.
    const auto sparking = [&] {
      int n = 0;
      for (const game::BaseStaff* staff : staffs) n += staff->fixFx != nullptr && staff->fixFx->IsPlaying() ? 1 : 0;
      return n;
    };
    home.driver.StepUntil([&] { return sparking() >= 3; }, 10.0);
    Frame picture;
    home.Paint(picture);
    std::string error;
    SDL_Surface* s = picture.surface.get();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
      std::memcpy(&rgba[static_cast<std::size_t>(y) * kWidth * 4], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                  static_cast<std::size_t>(kWidth) * 4);
    }
    EXPECT_TRUE(PngWriter::Write(std::string(dir) + "/repair-crew.png", rgba.data(), kWidth, kHeight, 4, &error))
        << error;
  }
}

}  // namespace
}  // namespace app
