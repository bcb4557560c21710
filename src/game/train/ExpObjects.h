// Builds the experience seeds' objects of a level scene: the three seed
// templates from the scene data (experience, speeds, sprite, a trail shown
// while flying) and the nested pool that shows them, registered as the pool
// holder's expsPooling.
//
// A template's tree:
//   ExpSeed<Colour>   ExpSeed with the colour's values, SpriteRenderer (look)
//     Trail           ParticleEffect in world space, hidden until the seed flies
// Each colour's sub-pool is built at once; its `amount` hidden copies follow
// half a second into the level.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class ExpsPooling;
struct SceneData;

ExpsPooling& BuildExpObjects(engine::Scene& scene, const SceneData& data);

}  // namespace game
