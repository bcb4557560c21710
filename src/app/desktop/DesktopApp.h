// `railguard play`: the game in an SDL2 window.
//
// It runs the very game the simulator runs (StartGame: one scene for the
// whole run, launched through the loading screen to the home screen, or
// for a new player straight into the first level), stepped by the real
// time between frames instead of a fixed one: vsync where the driver gives
// it, and a sleep that holds the loop near 120 frames per second where it
// does not. A frame's delta is clamped to 1/20 s, so a stall (a window
// drag, a slow first frame) slows the game down rather than teleporting it.
//
// The window is 16:9 by default, resizable and never letterboxed: the
// engine's screen and safe area are the window's drawable pixels, and the
// camera and canvases follow the screen-shape rule of a wider phone (the
// world grows sideways on a wide window, upwards on a narrow one).
//
// The home screen's buttons (play, the gun shop, whose list also takes the
// mouse wheel), the level's end (revival offer, reward bar, win or lose
// popup) and every other popup are answered with the mouse; a level's end
// loads the next level (the same one after a loss) in the same scene.
// Adverts come from the local ad network stand-in (--ads): a
// full-screen card with its countdown for each interstitial, rewarded video
// and app-open ad (the game is in the background meanwhile; its X closes it
// once it may be closed, Escape closes a rewarded video early, for no
// reward), and a banner strip at the bottom. Losing and regaining the
// window's focus is leaving and returning to the game (the app-open ad's
// chance). Analytics go to analytics.jsonl and the reminder schedule to
// notifications.jsonl beside the save. Escape presses the pause button
// and, with the pause popup up, its continue. Closing the window quits at once:
// the store writes on every change, and the scene hears the quit before it
// goes.
//
// RAILGUARD_PLAY_BOT=smart|idle lets the simulator's bot play in the window
// (demos, screenshots of a real fight); the player's input still works.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/RunServices.h"
#include "app/SimBot.h"
#include "app/desktop/ScreenshotMoment.h"
#include "game/level/LevelScene.h"

namespace engine {
class AnalyticsSink;
class KeyValueStore;
class Scene;
}  // namespace engine

namespace game {
struct GameData;
}

namespace app {

struct Options;

struct DesktopSettings {
  std::string dataDir;
  std::string remoteConfig;  // URL, already validated; empty for none
  std::uint64_t seed = 1;
  bool seedGiven = false;    // without --seed each run picks its own
  bool fullscreen = false;
  std::string screenshot;    // PNG path written at the end of a --quit-after run
  double quitAfter = 0.0;    // real seconds; 0 runs until the window closes
  int windowWidth = 1600;
  int windowHeight = 900;
  std::optional<SimBotKind> bot;  // a bot plays when set
  AdsMode ads = AdsMode::Grant;
  std::string analyticsPath;      // where the analytics lines go; empty for nowhere
  std::string notificationsPath;  // where the reminder schedule is recorded; empty for nowhere
  int startLevel = 0;             // the first level played (0: the saved level)
  // The screenshot is taken (and the window closed) at this moment of the
  // game instead of at --quit-after.
  std::optional<ScreenshotMomentKind> screenshotAt;
};

// The longest frame the game is stepped by, in seconds.
constexpr float kMaxFrameDelta = 1.0f / 20.0f;
// How long a bot in the window lets a level-end screen stand before answering it, in real seconds.
constexpr double kBotEndScreenPauseSeconds = 2.0;
// How long it lets the station gift popup stand before taking its gifts.
constexpr double kBotGiftScreenPauseSeconds = 5.0;
// The frame rate the loop holds when vsync does not.
constexpr int kTargetFps = 120;

class DesktopApp {
 public:
  DesktopApp(const game::GameData& data, engine::KeyValueStore& store, DesktopSettings settings);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Opens the window, renderer, fonts, world looks and sound; false with the reason.
  bool Open(std::string* error);
  // Plays until the window closes or --quit-after runs out; returns the exit status.
  int Run(std::ostream& err);

 private:
  struct Game;
  struct Window;

  // The one game of the run, from launch until the window closes or --quit-after runs out.
  void PlayGame(std::ostream& err);
  void ApplyScreen(engine::Scene& scene);
  void Render(Game& level, bool takeScreenshot, std::ostream& err);
  double RealSeconds() const;

  const game::GameData& data_;
  engine::KeyValueStore& store_;
  DesktopSettings settings_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<engine::AnalyticsSink> analytics_;
  std::unique_ptr<RunServices> services_;
  std::optional<ScreenshotMoment> screenshotMoment_;
  std::uint64_t startCounter_ = 0;
  bool quit_ = false;
  int exitStatus_ = 0;
};

// The whole `play` command after the tables have loaded; returns the exit status.
int RunPlayCommand(const Options& options, const game::GameData& data, std::ostream& out, std::ostream& err);

}  // namespace app
