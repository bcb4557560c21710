// The one start-up path of a level, which the window and the simulator both
// take: build the level's scene, put the run's outside services in it, read
// the stored remote values (so the level's first ability roll and the
// change-gun buttons see them, not the built-in defaults), give the launch
// its adverts (banner, first interstitial, the app-open chance), then set the
// level up and start it as the loading screen does.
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

game::LevelScene StartLevel(engine::Scene& scene, engine::KeyValueStore& store, const game::GameData& data,
                            RunServices& services, const engine::AudioClipLibrary* clips = nullptr,
                            engine::AudioBackend* audioBackend = nullptr);

// Once a frame, after the scene's frame: while a full-screen ad is on screen
// the application is in the background (the game freezes, as under a
// phone's ad), and it comes back when the ad has gone.
void FollowAdCard(engine::Scene& scene, RunServices& services);

}  // namespace app
