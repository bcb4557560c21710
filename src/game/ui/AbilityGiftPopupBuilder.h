// Builds the station gift popup under a UI parent (the level's canvas) from
// the scene values. The tree, on a 1920x1080 reference canvas:
//
//   AbilityGiftEndCheckpoint  full-screen, canvas group, drawn above the in-level screen; hidden
//     Backdrop                dimmed full-screen image that swallows stray touches
//     Panel                   the popup's board, Title
//       Gift0, Gift1          card image + AbilityGift: Icon, Name, Button (Price, Ads)
//       ChangeGunStrip        the gun strip (ChangeGunStripBuilder)
//       NextCheckpointButton  image + button, Label; shown after the delay
//
// Nothing here reaches for a manager, so it can run before they exist.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class AbilityGiftEndCheckpoint;
struct AbilityGiftSceneValues;
struct ChangeGunStripSceneValues;

AbilityGiftEndCheckpoint& BuildAbilityGiftPopup(engine::Scene& scene, engine::SceneObject& uiParent,
                                                const AbilityGiftSceneValues& values,
                                                const ChangeGunStripSceneValues& strip);

}  // namespace game
