// The one long-lived game of a run: the scene a front end builds once and
// plays from launch through the loading screen, the home screen and level
// after level. It keeps what belongs to the run rather than to a level:
// the run's seed, and how many levels the loading screen has set up so far.
// A scene without a session (a test rig, a tool) is a level scene only: it
// does not launch, and its level is set up by hand.
//
// Each level set-up starts the scene's generator on the level's own stream
// (LevelSeed of the run's seed and the set-up's index), so a replayed lost
// level is a new fight, not the same one again, while the first level of a
// run plays with the run's seed itself, exactly as a one-level run does.
#pragma once

#include <cstdint>

#include "game/core/Singleton.h"

namespace game {

class GameSession : public Singleton<GameSession> {
 public:
  // The seed of the `setUpIndex`-th level set-up of a run (0 is the run's seed).
  static std::uint64_t LevelSeed(std::uint64_t runSeed, int setUpIndex);

  // Called by the loading screen just before each level set-up.
  void BeginLevelSetUp();
  std::uint64_t RunSeed() const { return runSeed_; }
  int LevelsSetUp() const { return levelsSetUp_; }

 protected:
  void OnCreate() override;
  // The launch, on the first frame, once every object of the scene exists.
  void OnStart() override;

 private:
  // Tells the save how many keys the game may write (from the gun and train tables).
  void ReserveSaveRoom();

  std::uint64_t runSeed_ = 1;
  int levelsSetUp_ = 0;
};

}  // namespace game
