// Builds the gun shop under the level's canvas, laid out on the 1920x1080
// reference canvas:
//
//   GunShop:  Backdrop, Panel { Title, GunView (the large UiSkeleton, its
//             MuzzleFxPos and UiChangeGunFx), CurrentGunName, List (rows of
//             GunUIRowView, each with its GunUICellViews: ContainerButton,
//             Icon, Name, ActionButton { Price }), CloseButton },
//             SelectedPannel, SelectingPannel (the markers, moved onto cards)
//
// The grid's numbers and the button images come from the scene values;
// the layout around them is the screens' artwork. It starts hidden. Nothing
// here reaches for a manager.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class GunShop;
struct GunShopSceneValues;

struct GunShopObjects {
  GunShop* gunShop = nullptr;
};

GunShopObjects BuildGunShop(engine::Scene& scene, engine::SceneObject& uiParent, const GunShopSceneValues& values);

}  // namespace game
