/*
 * Flattens a level into one row of markers and walks along it with currentPoint. SetUp fills
 * waveUIs in playing order, and NextPoint changes the sprites of the marker left and the marker
 * reached, then sends the arrow on. Placing and sliding the arrow exclude each other: PlaceArrow
 * kills a running slide, and a new slide stops a placement still waiting for its frame.
 */
#include "game/ui/TrainWaveProcess.h"

#include "engine/anim/UiAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"

namespace game {

namespace {
constexpr const char* kIdle = "Idle";
constexpr const char* kMove = "Move";
}  // namespace

void TrainWaveProcess::SetUp() {
  const LevelManager* level = LevelManager::InstanceIfAny();
  // Without a level the strip keeps the markers it had.
  if (level == nullptr || level->currentData == nullptr) {
    engine::Log::Warn("wave strip: no level to show");
    return;
  }
  SetUp(*level->currentData);
}

void TrainWaveProcess::SetUp(const Level& level) {
  waveUIs.clear();
  currentPoint = 0;
  ReturnAllToPool();
  // Checkpoints of 2 and 3 waves give six markers: waves at 0 and 1, the station at 2, waves at 3
  // to 5.
  for (std::size_t c = 0; c < level.checkpointStations.size(); ++c) {
    if (c > 0) {
      AddMarker(checkpointHeight, thunderSprite);
    }
    for (const Wave& wave : level.checkpointStations[c].waves) {
      AddMarker(waveHeight, wave.HasBoss() ? bossSprite : std::string());
    }
  }
  // Placed in a second pass because MarkerX centres the row and needs the final count.
  const int count = static_cast<int>(waveUIs.size());
  for (int i = 0; i < count; ++i) {
    const engine::Vector3 at = waveUIs[static_cast<std::size_t>(i)]->GetTransform().LocalPosition();
    waveUIs[static_cast<std::size_t>(i)]->GetTransform().SetLocalPosition({MarkerX(i), at.y, at.z});
  }
  if (!waveUIs.empty()) {
    waveUIs.front()->ChangeState(playingSprite);
  }
  if (rect != nullptr) {
    // Three markers add 3 * 40 - 20 = 100 to originSize; an empty row adds 0, not -20.
    const float markers = count > 0 ? static_cast<float>(count) * kMarkerStep - kMarkerGap : 0.0f;
    rect->SetSize({originSize + markers, rect->Size().y});
  }
  StopRoutine(arrowRoutine_);
  if (Object().ActiveInScene()) {
    // The markers settle in this frame; the arrow joins them in the next.
    arrowRoutine_ = StartRoutine(PlaceArrowNextFrame());
  } else {
    PlaceArrow();
  }
}

// Half the row is taken off to centre it, then half a marker's width is added to reach the first
// centre. For three markers the row is 100 wide, so they stand at -40, 0 and 40.
float TrainWaveProcess::MarkerX(int index) const {
  const int count = static_cast<int>(waveUIs.size());
  const float row = static_cast<float>(count) * kMarkerStep - kMarkerGap;
  return -row * 0.5f + (kMarkerStep - kMarkerGap) * 0.5f + static_cast<float>(index) * kMarkerStep;
}

WaveUI* TrainWaveProcess::AddMarker(float height, const std::string& icon) {
  WaveUI* marker = GetObjPossibleLocal();
  // If the pool has no marker to give, the row is simply one shorter.
  if (marker == nullptr) {
    return nullptr;
  }
  if (parent != nullptr && marker->Object().Parent() != parent) {
    marker->Object().SetParent(parent, false);
  }
  marker->SetData(height, notPassSprite, icon);
  waveUIs.push_back(marker);
  return marker;
}

void TrainWaveProcess::NextPoint() {
  // After the last marker currentPoint equals the count, and further calls do nothing.
  if (currentPoint >= static_cast<int>(waveUIs.size())) {
    return;
  }
  waveUIs[static_cast<std::size_t>(currentPoint)]->ChangeState(passedSprite);
  currentPoint += 1;
  if (currentPoint >= static_cast<int>(waveUIs.size())) {
    return;
  }
  WaveUI* next = waveUIs[static_cast<std::size_t>(currentPoint)];
  next->ChangeState(playingSprite);
  if (arrow == nullptr) {
    return;
  }
  // A placement still pending from SetUp would kill the slide in the next frame and snap the arrow
  // to its goal.
  StopRoutine(arrowRoutine_);
  arrow->Play(kMove);
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(arrow->Object());
  tweens.MoveX(arrow->GetTransform(), next->GetTransform().Position().x, arrowMoveDur)
      .SetTarget(&arrow->Object())
      .OnComplete([this] {
        if (arrow != nullptr) {
          arrow->Play(kIdle);
        }
      });
}

// Puts the arrow over the current marker without a slide. World x is used, so the two need not
// share a parent; the arrow's own y and z are kept.
void TrainWaveProcess::PlaceArrow() {
  if (arrow == nullptr || waveUIs.empty()) {
    return;
  }
  GetScene().Tweens().Kill(arrow->Object());
  engine::Transform& t = arrow->GetTransform();
  const engine::Vector3 at = t.Position();
  t.SetPosition({waveUIs[static_cast<std::size_t>(currentPoint)]->GetTransform().Position().x, at.y, at.z});
  arrow->Play(kIdle);
}

engine::Routine TrainWaveProcess::PlaceArrowNextFrame() {
  co_await engine::NextFrame{};
  PlaceArrow();
}

}  // namespace game
