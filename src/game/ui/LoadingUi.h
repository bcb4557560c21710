// The loading screen. It covers the one game scene while a level is set up
// behind it: at launch (ShowLoadingFirstTime, once), between levels
// (ShowLoadingLevel(true) from the level-end popup: the level starts when it
// ends) and when the player leaves a level (ShowLoadingLevel(false): it ends
// on the home screen).
//
//   start: level set up, bar at 0, figures chase, "Loading...." label
//   -> first phase: bar to 0.9 (the launch's app-open ad may show meanwhile)
//   -> second phase: bar to 1, then home (unless playing at once)
//   -> 0.7 s: sound back; launch: crew at the train and music, or a new
//      player straight into level 1's tutorial; later: the level starts at
//      once, or the home screen with banner, music and crew
//
// Every wait of a loading is a routine or tween of this component, so a new
// loading (leaving for home while another one runs) cancels what the old one
// had still to do: without that, the old one would start its level behind
// the home screen. All waits run on real time: a loading is not game time.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class LoadingUi : public engine::Component {
 public:
  // The chase: the crew figure and the monster run from these x to these x.
  static constexpr float kImpostorStartX = -1.5f;
  static constexpr float kSpiderStartX = -2.4f;
  static constexpr float kImpostorEndX = 2.9f;
  static constexpr float kSpiderEndX = 1.3f;
  // After the bar is full, the wait before the loading hands over.
  static constexpr float kHandOverDelay = 0.7f;
  // The whole game's volume fades out over this when a loading between levels starts.
  static constexpr float kVolumeFadeSeconds = 0.5f;
  // The label's dots step this often (real seconds).
  static constexpr float kLabelStepSeconds = 0.15f;

  void ShowLoadingFirstTime();
  void ShowLoadingLevel(bool playImmediate);
  // The loading screen is up (from its start until it hands over).
  bool IsShowing() const;
  float BarFill() const { return fill_; }
  const std::string& LabelText() const { return label_; }

  engine::UiImage* processFillImg = nullptr;
  engine::UiText* loadingText = nullptr;
  // The panel that covers the screen; the component's own object stays on so its waits run.
  engine::SceneObject* panel = nullptr;
  float fadingTime = 0.3f;
  float defaultFirstLoadingTime = 3.0f;
  float fastFirstLoadingTime = 1.0f;
  float firstLoadingTime = 1.0f;
  float lastLoadingTime = 0.5f;
  bool isFirstTimeLoaded = false;
  // The chasing figures; their x runs in chase units, `chaseUnit` canvas units each.
  engine::RectTransform* impostor = nullptr;
  engine::RectTransform* spider = nullptr;
  float chaseUnit = 200.0f;
  engine::RoutineHandle delayShowOpenAds;
  bool isPlayImmediate = false;
  bool isLoading = true;

 private:
  // What a loading had still to do is dropped: its waits, its bar and chase tweens.
  void CancelRunning();
  // The screen comes up empty: bar at 0, the figures set off, the label runs.
  void ShowScreen();
  void FillTo(float target, float seconds);
  void StartChase();
  engine::Routine LabelRoutine();
  engine::Routine OpenAdRoutine();
  engine::Routine LoadingRoutine(bool isLaunch);
  void HandOverLaunch();
  void HandOverLevel();
  void SetLabel(int dots);
  void SetFill(float fill);

  float fill_ = 0.0f;
  std::string label_;
};

}  // namespace game
