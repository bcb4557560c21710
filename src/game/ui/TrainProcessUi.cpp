/*
 * Places the rail's markers and moves the train icon between them. Setup rebuilds allCheckpoints,
 * and the other two methods look places up there by index, so it has to run first. With an empty
 * list MoveToCheckpoint moves nothing and DisRemainPercent gives 0.
 */
#include "game/ui/TrainProcessUi.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game {

void TrainProcessUi::Setup(int checkpointCount) {
  ReturnAllToPool();
  allCheckpoints.clear();
  for (int i = 0; i < checkpointCount; ++i) {
    engine::RectTransform* marker = GetObjPossibleLocal();
    if (marker == nullptr) {
      continue;
    }
    // The end marker is not part of this spacing: 3 checkpoints on the default rail stand at -300,
    // -100 and 100.
    const float x = startPos + lengthRails / static_cast<float>(checkpointCount) * static_cast<float>(i);
    marker->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    allCheckpoints.push_back(&marker->GetTransform());
  }
  if (lastCheckPoint != nullptr) {
    allCheckpoints.push_back(lastCheckPoint);
  }
  // A move still running would pull the icon away from the start again.
  GetScene().Tweens().Kill(kMoveTweenId);
  if (train != nullptr) {
    const engine::Vector3 at = train->LocalPosition();
    train->SetLocalPosition({startPos, at.y, at.z});
    if (engine::RectTransform* icon = engine::RectTransform::Find(train->Object())) {
      icon->SetAsLastSibling();  // drawn above the markers
    }
  }
}

// Marker 0 has no predecessor to measure from, so next starts at 1. Between markers at -100 and
// 100, an icon at 50 has (100 - 50) / 200 = 0.25 of the way left. The result is not clamped: past
// the marker it turns negative.
float TrainProcessUi::DisRemainPercent(int next) const {
  if (train == nullptr || next < 1 || next >= static_cast<int>(allCheckpoints.size())) {
    return 0.0f;
  }
  const float to = allCheckpoints[static_cast<std::size_t>(next)]->Position().x;
  const float from = allCheckpoints[static_cast<std::size_t>(next - 1)]->Position().x;
  if (to == from) {
    return 0.0f;  // two markers in one place: nothing is left between them
  }
  return (to - train->Position().x) / (to - from);
}

void TrainProcessUi::MoveToCheckpoint(int index, float duration) {
  engine::TweenManager& tweens = GetScene().Tweens();
  // Stopped before the index is checked, so an invalid index leaves the icon standing where it is.
  tweens.Kill(kMoveTweenId);
  if (train == nullptr || index < 0 || index >= static_cast<int>(allCheckpoints.size())) {
    return;
  }
  const engine::Vector3 at = train->LocalPosition();
  const float x = allCheckpoints[static_cast<std::size_t>(index)]->LocalPosition().x;
  tweens.MoveLocal(*train, {x, at.y, at.z}, duration).SetEase(engine::Ease::Linear).SetId(kMoveTweenId);
}

}  // namespace game
