// `railguard play` for real: a window on a virtual display (xvfb-run), the
// dummy audio driver, a few seconds of the level, and the last frame saved
// as PNG. The frame must be a picture of the game, not a blank or a test
// pattern: many colours, no colour covering nearly everything, and the
// train's own colour where the train is at that moment on that screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "desktop/PngDecode.h"
#include "app/desktop/Looks.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/train/TrainController.h"
#include "support/ScratchDir.h"
#include "support/ShippedGame.h"

namespace {

bool HasXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v timeout >/dev/null 2>&1") == 0; }

int RunPlay(const std::string& screenshot, const std::string& log, double seconds) {
  // The display's system libraries (D-Bus, X) keep some allocations until exit, which a
  // sanitizer build would report as leaks of the child; the app's own code is leak-checked in process.
  // A window that never closes must fail the test, not hang the suite: the run gets a
  // generous limit (a sanitizer build starts slowly), then its whole process group is killed.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout -k 10 " +
                              std::to_string(static_cast<int>(seconds) + 90) +
                              " xvfb-run -a -s '-screen 0 1920x1080x24' '" +
                              std::string(RAILGUARD_BINARY) + "' play --store :memory: --seed 3 --screenshot '" +
                              screenshot + "' --quit-after " + std::to_string(seconds) + " >'" + log + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlayTest, AFewSecondsInAWindowSaveARealFrameWithTheTrainInIt) {
  // tools/install-deps.sh installs xvfb: without it the test fails rather than pass by skipping.
  ASSERT_TRUE(HasXvfbRun()) << "xvfb-run is not installed (tools/install-deps.sh installs it)";
  testsupport::ScratchDir dir;
  const std::string shot = (dir.path() / "frame.png").string();
  const std::string log = (dir.path() / "play.log").string();
  // Past the launch's loading screen (a few seconds, longer on a loaded machine), into the first level.
  ASSERT_EQ(RunPlay(shot, log, 8.0), 0) << "see " << log << " (124: killed, it did not quit in time)";
  const auto image = testsupport::DecodePng(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 1600);
  ASSERT_EQ(image->height, 900);
  ASSERT_EQ(image->channels, 3);

  std::set<std::uint32_t> colours;
  std::size_t mostCommon = 0;
  std::map<std::uint32_t, std::size_t> counts;
  for (std::size_t i = 0; i + 2 < image->pixels.size(); i += 3 * 7) {
    const std::uint32_t c = (image->pixels[i] << 16) | (image->pixels[i + 1] << 8) | image->pixels[i + 2];
    colours.insert(c);
    mostCommon = std::max(mostCommon, ++counts[c]);
  }
  EXPECT_GT(colours.size(), 40u) << "a game frame has many colours";
  EXPECT_LT(mostCommon, image->pixels.size() / 21 * 6 / 10) << "no colour covers most of the frame";

  // Where the train stands at the start of the first level (a new player's
  // tutorial holds it at the station), on a 1600x900 screen, from the same flow run headlessly.
  const testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene(3);
  const game::LevelScene refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
  engine::UiSystem::Of(scene).GetScreen().SetSize(1600, 900);
  refs.levelManager->SetupNewLevel();
  refs.levelManager->StartLevel();
  engine::HeadlessDriver(scene).StepSeconds(3.0);
  const engine::Camera2D* camera = engine::UiSystem::Of(scene).MainCamera();
  ASSERT_NE(camera, nullptr);
  const engine::Vector2 train = camera->WorldToScreen(refs.train->Object().GetTransform().Position());

  app::Looks looks;
  std::string error;
  ASSERT_TRUE(looks.Load(RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
  const app::Look* look = looks.Find("Train_");
  ASSERT_NE(look, nullptr);
  int matches = 0;
  const int cx = static_cast<int>(train.x);
  const int cy = 900 - static_cast<int>(train.y);
  for (int y = std::max(0, cy - 200); y < std::min(900, cy + 200); ++y) {
    for (int x = std::max(0, cx - 300); x < std::min(1600, cx + 300); ++x) {
      const std::uint8_t* p = &image->pixels[static_cast<std::size_t>((y * 1600 + x) * 3)];
      if (std::abs(p[0] - look->fill.r) < 12 && std::abs(p[1] - look->fill.g) < 12 &&
          std::abs(p[2] - look->fill.b) < 12) {
        ++matches;
      }
    }
  }
  EXPECT_GT(matches, 2000) << "the train's colour around screen point " << cx << "," << cy;
}

TEST(PlayTest, WithoutADisplayPlaySaysSoAndFails) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(RAILGUARD_BINARY) +
                              "' play --store :memory: 2>&1 | grep -q 'no display'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
