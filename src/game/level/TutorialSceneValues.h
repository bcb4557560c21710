// The first level's tutorial as the scene sets it (data/scene.json,
// "tutorial"): the spotlight's growth, the overlay's margin, when the
// demonstration starts, the hand's path, size and travel time, and the
// skeleton and animator names it plays. Points and sizes are canvas units
// on the 1920x1080 reference canvas; the hand's path is measured from the
// spotlight's centre, which sits on the train gun, so the hand moves round
// the gun whatever the screen's shape.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

struct TutorialSceneValues {
  // The spotlight frame grows from nothing to this size.
  engine::Vector2 frameSize{450.0f, 450.0f};
  float frameGrowDuration = 0.5f;
  // The overlay covers the screen area and this much more in height.
  float bgExtraHeight = 300.0f;
  // Seconds before the demonstration begins (a tap before then is not taken).
  float demonstrationDelay = 0.2f;
  // The two ends of the hand's path, from the spotlight's centre.
  engine::Vector2 top{-150.0f, 130.0f};
  engine::Vector2 bot{-185.0f, -40.0f};
  // Seconds for one pass of the hand from top to bot (it then comes back).
  float moveDuration = 1.1f;
  // The hand's rect; its pivot is the fingertip (shares of the rect from its bottom left).
  engine::Vector2 handSize{150.0f, 190.0f};
  engine::Vector2 handPivot{0.36f, 0.97f};
  // The overlay's darkness (its alpha).
  float bgAlpha = 0.72f;
  // The hand's press ("Touch") is a skeleton; its animator's states come from a second one.
  std::string handSkeleton = "TutorialHand";
  std::string touchAnim = "Touch";
  std::string handAnimator = "UiTutorialHand";
  std::string idleState = "Idle";
  std::string moveState = "Move";
  // Sprite names the window draws the overlay and the hand by.
  std::string bgSprite = "tutorial_overlay";
  std::string handSprite = "tutorial_hand";
};

// Reads the "tutorial" section (required; strict; on any problem `out` keeps its values).
void ReadTutorialSceneValues(JsonFields& root, std::vector<std::string>& errors, TutorialSceneValues& out);
// The hand's skeleton must have the press, and its animator skeleton both states.
void CheckTutorialSceneSkeletons(const TutorialSceneValues& values, const engine::SkeletonLibrary& skeletons,
                                 std::vector<std::string>& problems);

}  // namespace game
