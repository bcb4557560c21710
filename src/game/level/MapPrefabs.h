// The map scenes as loadable assets: one prefab "Map_<index>" per map of the
// map table, whose root carries the map's scrolling layers (a tiled sprite
// one art-repeat wide at the layer's height and draw order, moved by its
// Paralax component).
#pragma once

namespace engine {
class Scene;
}

namespace game {

class MapData;

void RegisterMapPrefabs(engine::Scene& scene, const MapData& maps);

}  // namespace game
