// Builds the objects of the game scene that the level flow works with: the
// managers, the station and its track points, the train, the in-game bars,
// the ability popup and the station interlude, wired the way the scene data
// wires them. The desktop game, the simulator and the tests all start a level
// from this one set-up, so they run the same flow.
//
// The scene carries its outside services (engine::PlatformServices), each
// starting as its local stand-in; a front end swaps in what its settings ask
// for, e.g. the remote-configuration client of --remote-config, after the
// build and before the first frame (the remote configuration looks the
// service up when analytics starts, on that frame).
#pragma once

#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/combat/ImpostorGunInfo.h"

namespace engine {
class AudioBackend;
class AudioClipLibrary;
class PlatformServices;
class Scene;
class SkeletonLibrary;
}

namespace game {

class AbilityGiftEndCheckpoint;
class BossData;
class EnemyPooling;
class ExpsPooling;
class GameManager;
struct LevelData;
class LevelManager;
class MapData;
struct GameData;
struct SceneData;
class SelectAbilityPopup;
class AbilityListUI;
struct AbilityCatalogue;
struct SoundSceneValues;
class SoundManager;
class Station;
class StationPoint;
class TrainController;
class TrainProcessUi;
class TrainWaveProcess;
class UiManager;
class ExpProcessUI;
class GunData;
struct RemoteConfigDefaults;
struct TrainCatalogue;
struct LevelEndData;
struct ServicesData;
class WinPopup;
class Revival;
class TrainGunProcess;
class Popup;
class InGamePopup;
class Pause;
class CountdownPause;
class SettingPopup;
class TopUI;
class AdsManager;
class GunShop;
class Home;
class LoadingUi;

// The catalogues the game manager equips the train from.
struct LevelSceneCatalogues {
  const GunData* guns = nullptr;
  const TrainCatalogue* trains = nullptr;
  // The remote configuration's built-in defaults (every value 0 without them).
  const RemoteConfigDefaults* remoteConfig = nullptr;
  // The ability catalogue (an empty one: every roll falls through to nothing).
  const AbilityCatalogue* abilities = nullptr;
  // The sounds' settings (null: the built-in ones), their clips (null: every
  // sound silent) and the device (null: none). Clips and device outlive the scene.
  const SoundSceneValues* sounds = nullptr;
  const engine::AudioClipLibrary* clips = nullptr;
  engine::AudioBackend* audioBackend = nullptr;
  // The crew's weapons by ImpostorGunType (null: weak stand-ins).
  const std::vector<ImpostorGunInfo>* crewGuns = nullptr;
  // The level's end (popups, reward bar; null: built-in values and no
  // reward steps) and the outside services' settings (null: built-in).
  const LevelEndData* levelEnd = nullptr;
  const ServicesData* services = nullptr;
};

struct LevelScene {
  engine::PlatformServices* platformServices = nullptr;
  GameManager* gameManager = nullptr;
  LevelManager* levelManager = nullptr;
  UiManager* uiManager = nullptr;
  Station* station = nullptr;
  StationPoint* stationPoint = nullptr;
  TrainController* train = nullptr;
  SelectAbilityPopup* selectAbilityPopup = nullptr;
  // The taken abilities' icons, for the pause screen.
  AbilityListUI* abilityList = nullptr;
  AbilityGiftEndCheckpoint* abilityGift = nullptr;
  TrainProcessUi* trainProcessUi = nullptr;
  TrainWaveProcess* trainWaveProcess = nullptr;
  ExpsPooling* expsPooling = nullptr;
  EnemyPooling* enemyPooling = nullptr;
  SoundManager* soundManager = nullptr;
  ExpProcessUI* expProcessUi = nullptr;
  WinPopup* winPopup = nullptr;
  Revival* revival = nullptr;
  TrainGunProcess* trainGunProcess = nullptr;
  // The confirm popup (its one-button use is the notice of a failed advert).
  Popup* noticePopup = nullptr;
  AdsManager* adsManager = nullptr;
  // The home screen's buttons and the gun shop.
  Home* home = nullptr;
  GunShop* gunShop = nullptr;
  // Screens: the in-level screen's pause button, the pause, the countdown,
  // the settings and the top bar.
  InGamePopup* inGameScreen = nullptr;
  Pause* pausePopup = nullptr;
  CountdownPause* countdownPause = nullptr;
  SettingPopup* settingPopup = nullptr;
  TopUI* topUi = nullptr;
  // Session: the loading screen.
  LoadingUi* loadingUi = nullptr;
};

// `store` is bound to the scene as its saved state; the tables must outlive
// the scene. Without scene data the objects keep their built-in values.
LevelScene BuildLevelScene(engine::Scene& scene, engine::KeyValueStore& store, const LevelData& levels,
                           const BossData* bosses, const SceneData* sceneData = nullptr,
                           const MapData* maps = nullptr, const engine::SkeletonLibrary* skeletons = nullptr,
                           const LevelSceneCatalogues& catalogues = {});
// The same from the tables loaded at start-up.
// The shipped tables; a window passes its synthesised clips and sound device.
LevelScene BuildLevelScene(engine::Scene& scene, engine::KeyValueStore& store, const GameData& data,
                           const engine::AudioClipLibrary* clips = nullptr, engine::AudioBackend* audioBackend = nullptr);

}  // namespace game
