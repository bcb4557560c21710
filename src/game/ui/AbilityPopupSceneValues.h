// The ability popup's values as the scene sets them (data/scene.json,
// "abilityPopup"): the layout of the popup on the 1920x1080 canvas, the
// geometry and motion of the three reels, the frame colours of the groups,
// the claim-all button and the pause screen's list of taken abilities.
//
// The reels must come to rest on their last entry, since the roll puts the
// offered ability there. The spin ends offsetPosition past the last entry's
// leading edge (or at the end of the list, whichever comes first) and the
// snap then settles on the cell nearest to the window's snap point, so the
// reader refuses values for which that nearest cell would be another one,
// and reels whose spin would not end after the one before (the third reel's
// stop opens the choice, so it must stop last).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/abilities/AbilityGenType.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

// One reel's spin: how fast and how many passes.
struct AbilityReelSceneValues {
  float speedSpin = 4000.0f;  // scroll units per second
  int loopCount = 2;          // passes from the top to the last entry
};

struct AbilityPopupSceneValues {
  // ---- the popup
  int sortingOrder = 20;  // draws above the in-level screen
  engine::Color backdropColor{0.0f, 0.0f, 0.0f, 0.72f};
  std::string panelSprite = "popup_panel";
  engine::Vector3 panelSize{1560.0f, 940.0f, 0.0f};
  engine::Vector3 titlePosition{0.0f, 380.0f, 0.0f};
  float titleFontSize = 64.0f;
  engine::Vector3 remainingPosition{0.0f, 305.0f, 0.0f};
  float remainingFontSize = 40.0f;
  engine::Vector3 selectAbilityTextPosition{0.0f, -290.0f, 0.0f};
  std::string selectAbilityText = "Tap an ability to take it";
  float selectAbilityFontSize = 36.0f;

  // ---- the reels (positions relative to the panel's centre)
  float reelsY = 30.0f;
  float reelSpacing = 470.0f;  // between the centres of neighbouring reels
  std::string reelFrameSprite = "ability_reel_frame";
  engine::Vector3 reelFrameSize{400.0f, 480.0f, 0.0f};
  engine::Vector3 windowPosition{0.0f, 70.0f, 0.0f};  // the reel's window in its frame
  float windowWidth = 260.0f;
  float windowHeight = 200.0f;
  float windowPadding = 25.0f;  // empty content before the first and after the last cell
  float height = 150.0f;        // one cell
  engine::Vector3 iconSize{130.0f, 130.0f, 0.0f};  // until the sprite's own size is known
  float offsetPosition = -60.0f;
  float snapViewportPoint = 0.5f;
  float snapCellPoint = 0.5f;
  float snapDuration = 0.2f;
  std::array<AbilityReelSceneValues, 3> reels{{{4000.0f, 2}, {4000.0f, 3}, {4000.0f, 4}}};
  engine::Vector3 namePosition{0.0f, -135.0f, 0.0f};
  engine::Vector3 nameFrameSize{340.0f, 96.0f, 0.0f};
  float nameFontSize = 34.0f;
  // The name frame's tint per group (Bullets .. Explosive), over the group's frame sprite.
  std::array<engine::Color, kAbilityGenCount> groupColors{{
      {0.93f, 0.69f, 0.18f, 1.0f},
      {0.85f, 0.27f, 0.22f, 1.0f},
      {0.30f, 0.75f, 0.35f, 1.0f},
      {0.30f, 0.55f, 0.90f, 1.0f},
      {0.62f, 0.36f, 0.85f, 1.0f},
  }};

  // ---- claim all
  engine::Vector3 claimAllPosition{0.0f, -385.0f, 0.0f};
  engine::Vector3 claimAllSize{480.0f, 112.0f, 0.0f};
  std::string claimAllSprite = "button_green";
  std::string claimAllText = "<sprite name=icon_ads> Claim All";
  float claimAllFontSize = 44.0f;
  float claimAllShowTime = 0.3f;  // its fade-in once the last reel has stopped

  // ---- the pause screen's list of taken abilities
  engine::Vector3 abilityListPosition{0.0f, 250.0f, 0.0f};
  int abilityListColumns = 5;
  float abilityListSpacing = 112.0f;  // between item centres, both ways
  engine::Vector3 abilityItemSize{100.0f, 100.0f, 0.0f};
  engine::Vector3 abilityItemIconSize{76.0f, 76.0f, 0.0f};

  // Where a reel's spin ends and which cell its snap then settles on, for a
  // reel of `count` cells; the reader checks that it is the last one.
  float SpinEnd(int count) const;
  int SnappedIndex(int count) const;
  // How long reel i spins, for `count` cells.
  float SpinSeconds(int reel, int count) const;
};

// Reads the "abilityPopup" section (required; strict: every field named,
// messages collected in `errors`; on any problem the caller keeps the old values).
void ReadAbilityPopupSceneValues(JsonFields& root, std::vector<std::string>& errors, AbilityPopupSceneValues& out);
// The popup is drawn from sprites only: it names no skeleton.
void CheckAbilityPopupSceneValuesSkeletons(const AbilityPopupSceneValues& values,
                                           const engine::SkeletonLibrary& skeletons,
                                           std::vector<std::string>& problems);

}  // namespace game
