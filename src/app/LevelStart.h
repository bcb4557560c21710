// The one start-up path of a level, which the window and the simulator both
// take: build the level's scene, put the run's outside services in it, read
// the stored remote values (so the level's first ability roll and the
// change-gun buttons see them, not the built-in defaults), give the launch
// its adverts (banner, first interstitial, the app-open chance), then set the
// level up as the loading screen does. SetUpLevel leaves it resting on the
// home screen, where the gun shop can be opened, until the home screen's
// play is pressed; StartLevel presses play at once (for callers that have
// no home moment, such as tools and tests of the fight).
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

game::LevelScene SetUpLevel(engine::Scene& scene, engine::KeyValueStore& store, const game::GameData& data,
                            RunServices& services, const engine::AudioClipLibrary* clips = nullptr,
                            engine::AudioBackend* audioBackend = nullptr);

// The home screen's play button: false when there is no home screen to leave.
bool PressPlay(const game::LevelScene& refs);

game::LevelScene StartLevel(engine::Scene& scene, engine::KeyValueStore& store, const game::GameData& data,
                            RunServices& services, const engine::AudioClipLibrary* clips = nullptr,
                            engine::AudioBackend* audioBackend = nullptr);

// Once a frame, after the scene's frame: while a full-screen ad is on screen
// the application is in the background (the game freezes, as under a
// phone's ad), and it comes back when the ad has gone.
void FollowAdCard(engine::Scene& scene, RunServices& services);

}  // namespace app
