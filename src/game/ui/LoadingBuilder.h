// Builds the loading screen: the component that runs the loadings and,
// under it, the panel that covers the whole canvas (the backdrop, the
// "Loading" label, the progress bar and the two chasing figures).
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class LoadingUi;
struct LoadingSceneValues;

LoadingUi& BuildLoadingUi(engine::Scene& scene, engine::SceneObject& uiParent, const LoadingSceneValues& values);

}  // namespace game
