#include "app/desktop/DesktopApp.h"

#include "game/abilities/AbilityGiftEndCheckpoint.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string_view>
#include <vector>

#include "app/Cli.h"
#include "app/GameStart.h"
#include "app/RunOptions.h"
#include "app/desktop/AdCardRenderer.h"
#include "app/Sim.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/PauseKey.h"
#include "app/desktop/ShopInput.h"
#include "app/desktop/ScreenshotMoment.h"
#include "app/desktop/GameHud.h"
#include "app/desktop/PngWriter.h"
#include "app/desktop/Shapes.h"
#include "app/desktop/SoundSynth.h"
#include "app/desktop/TextRenderer.h"
#include "app/desktop/UiRenderer.h"
#include "app/desktop/WorldRenderer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/JsonLinesAnalyticsSink.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SteadyMonotonicClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StorePaths.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/ShippedEnemyKinds.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/Station.h"
#include "game/ui/AimJoystick.h"
#include "game/services/AdsManager.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/Popup.h"
#include "game/ui/Revival.h"
#include "game/ui/ScaleCamera.h"
#include "game/ui/TrainGunProcess.h"
#include "game/ui/WinPopup.h"
#include "game/ui/UiManager.h"

namespace app {

namespace {

constexpr int kMinWindowWidth = 800;
constexpr int kMinWindowHeight = 450;

// SDL is started once per process run of `play` and shut down with the app.
class SdlSession {
 public:
  bool Start(std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      *error = std::string("cannot start SDL video: ") + SDL_GetError();
      return false;
    }
    // Set only after SDL_Init succeeds, so a failed start leaves the destructor nothing to shut
    // down.
    isStarted_ = true;
    return true;
  }
  ~SdlSession() {
    if (isStarted_) {
      if (TTF_WasInit() != 0) {
        TTF_Quit();
      }
      SDL_Quit();
    }
  }

 private:
  bool isStarted_ = false;
};

// The revival offer, the reward bar, the level-end popup or a notice is up.
bool IsLevelEndScreenShown(const game::LevelScene& refs) {
  return (refs.revival != nullptr && refs.revival->IsShowing()) ||
         (refs.trainGunProcess != nullptr && refs.trainGunProcess->IsShowing()) ||
         (refs.winPopup != nullptr && refs.winPopup->IsShowing()) ||
         (refs.noticePopup != nullptr && refs.noticePopup->IsShowing()) ||
         // The station gifts too, so a watcher sees the cards before the bot takes them.
         (refs.abilityGift != nullptr && refs.abilityGift->IsShowing() && !refs.abilityGift->IsUpgrading());
}

}  // namespace

struct DesktopApp::Window {
  SdlSession sdl;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Shapes shapes;
  TextRenderer text;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<GameHud> hud;
  std::unique_ptr<AdCardRenderer> adCard;
  std::unique_ptr<WorldRenderer> world = std::make_unique<WorldRenderer>();
  DesktopInput input;
  DesktopAudio audio;
  int pixelsWidth = 0;
  int pixelsHeight = 0;
  std::vector<std::uint8_t> screenshot;

  ~Window() {
    // Everything holding textures goes before the renderer that made them.
    hud.reset();
    adCard.reset();
    ui.reset();
    world.reset();
    text.Close();
    if (renderer != nullptr) {
      SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
  }

  // Window size is in points and output size in pixels; on a high-DPI display a 1280x720 window
  // may have a 2560x1440 output. Input needs both to turn pointer positions into pixels, so this
  // has to run again after every size change.
  void ReadSizes() {
    int pointsWidth = 0;
    int pointsHeight = 0;
    SDL_GetWindowSize(window, &pointsWidth, &pointsHeight);
    SDL_GetRendererOutputSize(renderer, &pixelsWidth, &pixelsHeight);
    input.SetWindowSize(pointsWidth, pointsHeight, pixelsWidth, pixelsHeight);
  }
};

// What the one game of the run keeps between frames.
struct DesktopApp::Game {
  engine::Scene* scene = nullptr;
  game::LevelScene refs;
  bool isHudPress = false;  // the press went to the HUD; its moves and release stay there
  double endScreenSince = -1.0;  // real time the level-end screen on show opened
  std::optional<SimBot> bot;
  // The game's level counters when last looked at, for the terminal's log.
  int startsSeen = 0;
  int winsSeen = 0;
  int lossesSeen = 0;
};

DesktopApp::DesktopApp(const game::GameData& data, engine::KeyValueStore& store, DesktopSettings settings)
    : data_(data), store_(store), settings_(std::move(settings)) {
  std::string error;
  if (!settings_.analyticsPath.empty()) {
    analytics_ = engine::JsonLinesAnalyticsSink::Open(settings_.analyticsPath, error);
    if (analytics_ == nullptr) {
      engine::Log::Warn("play: analytics stay in this run only: {}", error);
    }
  }
  // A bot in the window watches every advert to its end, as the simulator's does.
  services_ = std::make_unique<RunServices>(settings_.ads, data_.services,
                                            std::make_unique<engine::SteadyMonotonicClock>(), settings_.bot.has_value(),
                                            settings_.notificationsPath);
  services_->analytics = analytics_.get();
  services_->remoteConfig = settings_.remoteConfig;
  if (settings_.screenshotAt) {
    screenshotMoment_.emplace(*settings_.screenshotAt);
  }
}

// Defaulted here and not in the class, because destroying the owned Window needs its full
// definition.
DesktopApp::~DesktopApp() = default;

bool DesktopApp::Open(std::string* error) {
  window_ = std::make_unique<Window>();
  Window& w = *window_;
  if (!w.sdl.Start(error)) {
    return false;
  }
  // Touches reach the game as touches and the mouse as the mouse; no mirrored copies.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings_.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  w.window = SDL_CreateWindow("Railguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings_.windowWidth,
                              settings_.windowHeight, flags);
  if (w.window == nullptr) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(w.window, kMinWindowWidth, kMinWindowHeight);
  w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (w.renderer == nullptr) {
    // No GPU (a virtual display): the software renderer draws the same picture.
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w.renderer == nullptr) {
    *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);
  w.shapes.SetRenderer(w.renderer);
  if (!w.text.Open(w.renderer, error)) {
    return false;
  }
  w.ui = std::make_unique<UiRenderer>(w.shapes, w.text);
  if (!w.ui->LoadLooks(ResolveDataDir(settings_.dataDir), error)) {
    return false;
  }
  w.hud = std::make_unique<GameHud>(w.shapes, w.text);
  w.adCard = std::make_unique<AdCardRenderer>(w.shapes, w.text);
  if (!w.world->Open(w.renderer, w.shapes, w.text, ResolveDataDir(settings_.dataDir), error)) {
    return false;
  }
  DesktopAudioSettings audio;
  audio.staffs = &data_.scene.staffs;
  audio.guns = &data_.guns.gunData;
  audio.bgMusicClip = data_.sounds.bgMusic;
  w.audio = OpenDesktopAudio(audio);
  w.ReadSizes();
  startCounter_ = SDL_GetPerformanceCounter();
  return true;
}

// Seconds since Open finished, running on across levels and unaffected by the game's pauses or
// time scale.
double DesktopApp::RealSeconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void DesktopApp::ApplyScreen(engine::Scene& scene) {
  Window& w = *window_;
  if (w.pixelsWidth <= 0 || w.pixelsHeight <= 0) {
    return;  // nothing is shown; the layout waits for the window to come back
  }
  engine::UiSystem& ui = engine::UiSystem::Of(scene);
  engine::Screen& screen = ui.GetScreen();
  if (screen.Width() != w.pixelsWidth || screen.Height() != w.pixelsHeight) {
    screen.SetSize(w.pixelsWidth, w.pixelsHeight);
  }
  // A desktop window has no notch: the safe area is all of it.
  screen.SetSafeArea(engine::Rect(0.0f, 0.0f, static_cast<float>(w.pixelsWidth), static_cast<float>(w.pixelsHeight)));
  // The game fits its camera, canvases and right border to the shape, as
  // the simulator's 16:9 screen does.
  if (game::ScaleCamera* scaler = game::ScaleCamera::InstanceIfAny()) {
    scaler->Apply();
  }
}

void DesktopApp::Render(Game& level, bool takeScreenshot, std::ostream& err) {
  Window& w = *window_;
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  const SDL_Rect viewport{0, 0, w.pixelsWidth, w.pixelsHeight};
  w.world->Draw(*level.scene, viewport, RealSeconds());
  w.ui->Draw(*level.scene, w.pixelsHeight);
  const engine::Rect safe = engine::UiSystem::Of(*level.scene).GetScreen().SafeArea();
  // The loading screen covers the whole game, the HUD too.
  if (level.refs.loadingUi == nullptr || !level.refs.loadingUi->IsShowing()) {
    w.hud->Draw(w.pixelsWidth, w.pixelsHeight,
                SDL_FRect{safe.x, static_cast<float>(w.pixelsHeight) - safe.YMax(), safe.width, safe.height});
  }
  if (const engine::LocalAdNetwork* network = services_->AdNetwork()) {
    if (network->IsBannerVisible()) {
      w.adCard->DrawBanner(w.pixelsWidth, w.pixelsHeight);
    }
    if (const auto card = network->CurrentCard()) {
      w.adCard->DrawCard(*card, w.pixelsWidth, w.pixelsHeight, RealSeconds());
    }
  }
  if (takeScreenshot && !settings_.screenshot.empty()) {
    // Read before presenting: after the flip the back buffer's contents are undefined.
    w.screenshot.resize(static_cast<std::size_t>(w.pixelsWidth) * static_cast<std::size_t>(w.pixelsHeight) * 3u);
    // The whole output, whatever the current viewport, so the buffer sized above is exactly what is read.
    const SDL_Rect whole{0, 0, w.pixelsWidth, w.pixelsHeight};
    SDL_RenderSetViewport(w.renderer, nullptr);
    if (SDL_RenderReadPixels(w.renderer, &whole, SDL_PIXELFORMAT_RGB24, w.screenshot.data(), w.pixelsWidth * 3) !=
        0) {
      err << "railguard: --screenshot: cannot read the frame: " << SDL_GetError() << "\n";
      exitStatus_ = kExitInternal;
    } else {
      std::string error;
      if (!PngWriter::Write(settings_.screenshot, w.screenshot.data(), w.pixelsWidth, w.pixelsHeight, 3, &error)) {
        err << "railguard: --screenshot: " << error << "\n";
        exitStatus_ = kExitInternal;
      }
    }
  }
  SDL_RenderPresent(w.renderer);
}

void DesktopApp::PlayGame(std::ostream& err) {
  Window& w = *window_;
  // RAILGUARD_PLAY_LEVEL picks the level the save is on; from there the
  // save leads (a win moves on, a loss plays the same level again).
  if (settings_.startLevel > 0) {
    // Before the build: the level manager reads the level to play when it is created.
    store_.SetInt(game::SavedKeyName::CurrentLevel, settings_.startLevel);
  }
  engine::Scene scene(settings_.seed);
  Game level;
  level.scene = &scene;
  // The screen has its shape before the build, so what places itself by it
  // when created (the camera, the station's points) sees the window's.
  ApplyScreen(scene);
  // The game launches on its first frame, through the loading screen.
  level.refs = StartGame(scene, store_, data_, *services_, w.audio.clips.get(), w.audio.backend.get());
  ApplyScreen(scene);
  w.hud->Bind(level.refs);
  if (settings_.bot) {
    level.bot.emplace(*settings_.bot);
    level.bot->BeginGame(level.refs);
  }
  game::LevelManager& levelManager = *level.refs.levelManager;
  game::UiManager& ui = *level.refs.uiManager;
  game::GameManager& gm = *level.refs.gameManager;

  const double frameBudget = 1.0 / static_cast<double>(kTargetFps);
  double last = RealSeconds();
  const double gameStart = last;
  bool isLastFrame = false;
  // What one frame costs (input, the scene's frame and drawing, before any
  // wait for the display), logged when the level ends.
  long frames = 0;
  double stepSeconds = 0.0;
  double workSeconds = 0.0;
  double slowestWork = 0.0;
  while (!quit_) {
    const double frameStart = RealSeconds();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      const DesktopInputAction action = w.input.Translate(event);
      switch (action.command) {
        case DesktopCommand::Quit:
          quit_ = true;
          break;
        case DesktopCommand::TogglePause:
          if (engine::LocalAdNetwork* network = services_->AdNetwork(); network != nullptr && network->CurrentCard()) {
            network->RequestClose();  // a rewarded video closed early earns nothing
            break;
          }
          // The pause button (or, with the pause popup up, its continue), as a finger would press it.
          PressPauseKey(level.refs);
          break;
        case DesktopCommand::ToggleFullscreen: {
          const bool isFull = (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(w.window, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          w.ReadSizes();
          ApplyScreen(scene);
          break;
        }
        case DesktopCommand::Resized:
          w.ReadSizes();
          ApplyScreen(scene);
          break;
        case DesktopCommand::Minimized:
          scene.SendApplicationPause(true);
          break;
        case DesktopCommand::Restored:
          scene.SendApplicationPause(false);
          break;
        case DesktopCommand::None:
          break;
      }
      if (action.wheel != 0.0f) {
        ScrollShopByWheel(level.refs, action.wheel);
      }
      if (action.pointer == PointerPhase::None) {
        continue;
      }
      // A full-screen ad takes every press; its close button closes it when it may be closed.
      if (engine::LocalAdNetwork* network = services_->AdNetwork(); network != nullptr && network->CurrentCard()) {
        const SDL_FRect close = AdCardRenderer::CloseButtonRect(w.pixelsWidth, w.pixelsHeight);
        const SDL_FPoint at{action.screen.x, static_cast<float>(w.pixelsHeight) - action.screen.y};
        if (action.pointer == PointerPhase::Down && network->CurrentCard()->isClosable &&
            SDL_PointInFRect(&at, &close)) {
          network->RequestClose();
        }
        continue;
      }
      // The HUD's own buttons come first; a press they take stays theirs until released.
      if (action.pointer == PointerPhase::Down) {
        const HudHit hit = w.hud->HitTest(action.screen.x, static_cast<float>(w.pixelsHeight) - action.screen.y);
        level.isHudPress = hit.action != HudAction::None;
        w.hud->Press(hit);
      }
      if (!level.isHudPress) {
        DesktopInput::Apply(action, engine::UiSystem::Of(scene).Input());
      }
      if (action.pointer == PointerPhase::Up || action.pointer == PointerPhase::Cancel) {
        level.isHudPress = false;
      }
    }
    if (quit_) {
      break;
    }

    if (levelManager.startCount != level.startsSeen) {
      level.startsSeen = levelManager.startCount;
      if (level.bot) {
        level.bot->BeginLevel();
      }
      engine::Log::Info("play: level {} starts", levelManager.currentLevel);
    }
    if (ui.winPopupShown != level.winsSeen || ui.losePopupShown != level.lossesSeen) {
      const bool isWin = ui.winPopupShown != level.winsSeen;
      level.winsSeen = ui.winPopupShown;
      level.lossesSeen = ui.losePopupShown;
      // A win has already moved the level on; the log names the level played.
      engine::Log::Info("play: level {} {}", isWin ? gm.lastLevelPassed : levelManager.currentLevel,
                        isWin ? "won" : "lost");
    }
    if (level.bot && !services_->isPausedForAd) {
      // In the window the bot lets each level-end screen stand a moment
      // before it answers, so whoever watches (or a screenshot) can read it.
      const bool isEndScreen = IsLevelEndScreenShown(level.refs);
      if (isEndScreen && level.endScreenSince < 0.0) {
        level.endScreenSince = frameStart;
      } else if (!isEndScreen) {
        level.endScreenSince = -1.0;
      }
      // The station gifts stand longer: two cards to read, and the strip.
      const bool isGifts = level.refs.abilityGift != nullptr && level.refs.abilityGift->IsShowing();
      const double stand = isGifts ? kBotGiftScreenPauseSeconds : kBotEndScreenPauseSeconds;
      if (!isEndScreen || frameStart - level.endScreenSince >= stand) {
        level.bot->BeforeFrame();
      }
    }

    const float delta = std::min(static_cast<float>(frameStart - last), kMaxFrameDelta);
    last = frameStart;
    const double stepStart = RealSeconds();
    scene.Frame(delta);
    FollowAdCard(scene, *services_);
    stepSeconds += RealSeconds() - stepStart;

    isLastFrame = settings_.quitAfter > 0.0 && RealSeconds() >= settings_.quitAfter;
    if (screenshotMoment_ && screenshotMoment_->IsDue(level.refs, frameStart)) {
      isLastFrame = true;
    }
    Render(level, isLastFrame, err);
    const double work = RealSeconds() - frameStart;
    ++frames;
    workSeconds += work;
    slowestWork = std::max(slowestWork, work);
    if (isLastFrame) {
      quit_ = true;
      break;
    }
    // Vsync may already have held the frame; sleep off what is left of the budget.
    const double spent = RealSeconds() - frameStart;
    if (spent < frameBudget) {
      SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000.0));
    }
  }
  if (frames > 0) {
    const double seconds = RealSeconds() - gameStart;
    const double perFrame = 1000.0 / static_cast<double>(frames);
    engine::Log::Info(
        "play: {} frames in {:.1f} s ({:.0f} a second); a frame's work {:.2f} ms on average ({:.2f} ms the game's "
        "step, the rest input and drawing), {:.2f} ms at most",
        frames, seconds, static_cast<double>(frames) / std::max(seconds, 1e-6), workSeconds * perFrame,
        stepSeconds * perFrame, slowestWork * 1000.0);
  }
  w.hud->Bind(game::LevelScene{});
  scene.SendApplicationQuit();
  store_.Flush();
}

int DesktopApp::Run(std::ostream& err) {
  if (!window_) {
    err << "railguard: play: the window is not open\n";
    return kExitInternal;
  }
  PlayGame(err);
  return exitStatus_;
}

int RunPlayCommand(const Options& o, const game::GameData& data, std::ostream&, std::ostream& err) {
  // A window run tells its terminal its seed, each level's end and what frames cost.
  engine::Log::SetLevel("info");
  if (!HasDisplay()) {
    err << "railguard: play: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
        << "`railguard sim` plays without one.\n";
    return kExitInternal;
  }
  DesktopSettings settings;
  settings.dataDir = o.dataDir;
  settings.remoteConfig = o.remoteConfig;
  settings.seedGiven = o.seedGiven;
  // Without --seed every run is a new fight; the seed is logged so a run can be replayed.
  settings.seed = o.seedGiven ? o.seed : std::random_device{}();
  settings.fullscreen = o.fullscreen;
  settings.screenshot = o.screenshot;
  settings.quitAfter = o.quitAfter;
  settings.ads = AdsModeFromName(o.ads).value_or(AdsMode::Grant);
  settings.analyticsPath = BesideStore(o.store, "analytics.jsonl");
  settings.notificationsPath = BesideStore(o.store, "notifications.jsonl");
  if (const char* bot = std::getenv("RAILGUARD_PLAY_BOT"); bot != nullptr && *bot != '\0') {
    settings.bot = SimBot::KindFromName(bot);
    if (!settings.bot) {
      err << "railguard: RAILGUARD_PLAY_BOT: '" << bot << "' is not a bot (smart or idle)\n";
      return kExitBadInput;
    }
  }
  // A screenshot of a chosen moment (the station gifts, an upgrade stop, ...), whenever the game reaches it.
  if (const char* at = std::getenv("RAILGUARD_SCREENSHOT_AT"); at != nullptr && *at != '\0') {
    settings.screenshotAt = ScreenshotMoment::FromName(at);
    if (!settings.screenshotAt) {
      err << "railguard: RAILGUARD_SCREENSHOT_AT: '" << at << "' is not a moment (" << ScreenshotMoment::Names()
          << ")\n";
      return kExitBadInput;
    }
  }
  // For demonstrations and screenshots of later levels until the home screen lets a player choose.
  if (const char* level = std::getenv("RAILGUARD_PLAY_LEVEL"); level != nullptr && *level != '\0') {
    char* end = nullptr;
    const long n = std::strtol(level, &end, 10);
    const int maxLevel = data.levels.levelData.MaxLevel();
    if (end == level || *end != '\0' || n < 1 || n > maxLevel) {
      err << "railguard: RAILGUARD_PLAY_LEVEL: '" << level << "' is not a level of the level table (1 to " << maxLevel
          << ")\n";
      return kExitBadInput;
    }
    settings.startLevel = static_cast<int>(n);
  }
  std::string error;
  std::unique_ptr<engine::KeyValueStore> store = OpenRunStore(o.store, err);
  if (store == nullptr) {
    return kExitBadInput;
  }
  const game::ShippedEnemyKinds kinds;
  DesktopApp app(data, *store, settings);
  if (!app.Open(&error)) {
    err << "railguard: play: " << error << "\n";
    return kExitInternal;
  }
  engine::Log::Info("play: seed {}", settings.seed);
  const int status = app.Run(err);
  store->Flush();
  return status;
}

}  // namespace app
