// The one start of a run, which the window and the simulator both take:
// build the game's scene, put the run's outside services in it, read the
// stored remote values (so the first level's ability roll and the
// change-gun buttons see them, not the built-in defaults), and make it a
// game session. On its first frame the session launches: the loading
// screen sets the saved level up behind it, the app-open ad has its chance,
// and it ends on the home screen, or in the first level's tutorial for a
// new player. From then on the scene lives for the whole run, level after
// level; nothing of a level is set up here.
#pragma once

#include "app/RunServices.h"
#include "game/level/LevelScene.h"

namespace engine {
class AudioBackend;
class AudioClipLibrary;
class KeyValueStore;
class Scene;
}  // namespace engine

namespace app {

game::LevelScene StartGame(engine::Scene& scene, engine::KeyValueStore& store, const game::GameData& data,
                           RunServices& services, const engine::AudioClipLibrary* clips = nullptr,
                           engine::AudioBackend* audioBackend = nullptr);

// The home screen's play button: false when the home screen is not up to be pressed.
bool PressPlay(const game::LevelScene& refs);

// Once a frame, after the scene's frame: while a full-screen ad is on screen
// the application is in the background (the game freezes, as under a
// phone's ad), and it comes back when the ad has gone.
void FollowAdCard(engine::Scene& scene, RunServices& services);

}  // namespace app
