// Builds the ability popup, its three reels and the pause screen's list of
// taken abilities under a UI parent (the level's canvas), from the scene
// values. The tree, on a 1920x1080 reference canvas:
//
//   SelectAbilityPopup   full-screen, drawn above the in-level screen; hidden
//     Backdrop           dimmed full-screen image that swallows stray touches
//     Panel              the popup's board
//       Title, AbilityRemaining, SelectAbilityText
//       Reel0..2         frame image + choose button + AbilityController
//         Window         the recycling list (not draggable: the spin decides)
//           Content      cells: AbilityCellView with its Icon
//         NameFrame      the group frame under the reel, tinted by group
//           Name
//       ClaimAllButton   image + button + canvas group (fades in), Label
//   AbilityListUI        the pause list's pool of items; hidden
//
// Cell icons and labels are not raycast targets, so a tap anywhere on a reel
// reaches its frame's button. The caller hands the reels to the ability
// manager (AbilitesSystem::scrollers) and the popup to the screen manager;
// nothing here reaches for a manager, so it can run before they exist.
#pragma once

#include <array>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class AbilityController;
class AbilityListUI;
class SelectAbilityPopup;
struct AbilityPopupSceneValues;

struct AbilityPopupObjects {
  SelectAbilityPopup* popup = nullptr;
  std::array<AbilityController*, 3> scrollers{};
  AbilityListUI* abilityList = nullptr;
  // The popup's board, where the gun strip is laid.
  engine::SceneObject* panel = nullptr;
};

// uiParent must be a UI object (it gets a RectTransform when it has none).
AbilityPopupObjects BuildSelectAbilityPopup(engine::Scene& scene, engine::SceneObject& uiParent,
                                            const AbilityPopupSceneValues& values);

}  // namespace game
