/*
 * Registers one builder per map under the key that ParallaxManager later loads and instantiates,
 * so prefix and index must match on both sides.
 */
#include "game/level/MapPrefabs.h"

#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/level/MapData.h"
#include "game/level/Paralax.h"
#include "game/level/ParallaxManager.h"

namespace game {

void RegisterMapPrefabs(engine::Scene& scene, const MapData& maps) {
  for (const MapInfo& map : maps.maps) {
    // The builder captures its own copy of the layers, so it can run after the loop and its map
    // entry are gone.
    scene.Prefabs().Register(ParallaxManager::kMapKeyPrefix + std::to_string(map.index),
                             [layers = map.layers](engine::SceneObject& root) {
                               engine::Scene& s = root.GetScene();
                               for (const MapLayer& layer : layers) {
                                 engine::SceneObject& object = s.CreateObject(layer.sprite, &root);
                                 object.GetTransform().SetLocalPosition({0.0f, layer.y, 0.0f});
                                 auto& sprite = object.AddComponent<engine::SpriteRenderer>(layer.sprite);
                                 // Tiled: the art repeats across its width, which is what the layer measures.
                                 sprite.SetDrawMode(engine::SpriteDrawMode::Tiled);
                                 // The size has to be set before Paralax is added, because its
                                 // OnCreate measures the wrap length from this sprite.
                                 sprite.SetSize({layer.length, 1.0f});
                                 sprite.SetSortingOrder(layer.order);
                                 object.AddComponent<Paralax>().parallaxEffect = layer.parallaxEffect;
                               }
                             });
  }
}

}  // namespace game
