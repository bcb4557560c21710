// The bosses of the level being played, built hidden when the level is set
// up, so that a boss walking in mid-level builds nothing.
//
// One copy per boss entry of the level's turns, in table order. A copy is
// built inside one build scope and hidden before it closes, and takes its
// place among the scene's components only when it is handed out (see
// Scene::PlaceOnFirstUse): none of its hooks runs, and no random number is
// drawn, before the turn brings it out, exactly as if it were built then.
// Copies the level never used are destroyed when the next level is set up.
#pragma once

#include <vector>

namespace engine {
class Scene;
}

namespace game {

class BaseBoss;
class BossData;
struct Level;

class BossReserve {
 public:
  // Destroys what the last level left, then builds this level's bosses hidden.
  void Reserve(engine::Scene& scene, const Level& level, const BossData& bosses);
  // A hidden copy of boss `index` (still hidden: the caller shows it), or nullptr when none is left.
  BaseBoss* Take(int index);
  // Destroys the copies not handed out.
  void Drop(engine::Scene& scene);

 private:
  struct Entry {
    int index = 0;
    BaseBoss* boss = nullptr;
  };
  std::vector<Entry> entries_;
};

}  // namespace game
