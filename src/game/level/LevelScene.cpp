#include "game/level/LevelScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/GameManager.h"
#include "game/core/GameData.h"
#include "game/core/SavedStore.h"
#include "game/core/SceneData.h"
#include "game/level/EnemySpawner.h"
#include "game/level/LevelManager.h"
#include "game/level/ParallaxManager.h"
#include "game/level/Station.h"
#include "game/level/StationPoint.h"
#include "game/train/ExpsPooling.h"
#include "game/train/TrainController.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/TrainProcessUi.h"
#include "game/ui/TrainWaveProcess.h"
#include "game/ui/UiManager.h"

namespace game {

LevelScene BuildLevelScene(engine::Scene& scene, engine::KeyValueStore& store, const LevelData& levels,
                           const BossData* bosses, const SceneData* sceneData, const MapData* maps,
                           const engine::SkeletonLibrary* skeletons) {
  const SceneData defaults;
  const SceneData& values = sceneData != nullptr ? *sceneData : defaults;
  SavedStore::Bind(store);
  LevelScene out;
  // Everything is wired before any OnCreate runs, as a loaded scene would be.
  engine::Scene::BuildScope build(scene);

  engine::SceneObject& ui = scene.CreateObject("UiManager");
  out.uiManager = &ui.AddComponent<UiManager>();
  out.selectAbilityPopup = &scene.CreateObject("SelectAbilityPopup", &ui).AddComponent<SelectAbilityPopup>();
  out.abilityGift = &scene.CreateObject("AbilityGiftEndCheckpoint", &ui).AddComponent<AbilityGiftEndCheckpoint>();
  LoadingUi& loading = scene.CreateObject("LoadingUi", &ui).AddComponent<LoadingUi>();
  engine::SceneObject& inGame = scene.CreateObject("InGamePopup", &ui);
  out.trainProcessUi = &scene.CreateObject("TrainProcessUi", &inGame).AddComponent<TrainProcessUi>();
  out.trainWaveProcess = &scene.CreateObject("TrainWaveProcess", &inGame).AddComponent<TrainWaveProcess>();
  out.uiManager->selectAbilityPopup = out.selectAbilityPopup;
  out.uiManager->abilityGiftEndCheckpoint = out.abilityGift;
  out.uiManager->loadingUi = &loading;

  engine::SceneObject& train = scene.CreateObject("Train");
  train.SetTag("Train");
  out.train = &train.AddComponent<TrainController>();

  ParallaxManager& parallax = scene.CreateObject("ParallaxManager").AddComponent<ParallaxManager>();
  parallax.speedMove = values.parallax.speedMove;
  parallax.mapData = maps;
  scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
  scene.CreateObject("AbilitesSystem").AddComponent<AbilitesSystem>();
  out.enemyPooling = &scene.CreateObject("EnemyPooling").AddComponent<EnemyPooling>();
  out.soundManager = &scene.CreateObject("SoundManager").AddComponent<SoundManager>();

  engine::SceneObject& points = scene.CreateObject("StationPoint");
  out.stationPoint = &points.AddComponent<StationPoint>();
  points.GetTransform().SetPosition(values.stationPoint.position);
  out.stationPoint->startPoint = values.stationPoint.startPoint;
  out.stationPoint->beforeBarierPoint = values.stationPoint.beforeBarierPoint;
  out.stationPoint->endPoint = values.stationPoint.endPoint;
  out.station = &scene.CreateObject("Station").AddComponent<Station>();
  out.station->checkpointGateX = values.station.checkpointGateX;
  out.station->stationGateX = values.station.stationGateX;
  out.station->delayUpgradeTime = values.station.delayUpgradeTime;
  for (const char* side : {"LeftGate", "RightGate"}) {
    auto& gate = scene.CreateObject(side, &out.station->Object()).AddComponent<engine::SkeletonAnimation>();
    if (skeletons != nullptr) {
      gate.SetSkeletonData(skeletons->Find("StationGate"));
    }
    (side[0] == 'L' ? out.station->leftGate : out.station->rightGate) = &gate;
  }

  out.gameManager = &scene.CreateObject("GameManager").AddComponent<GameManager>();

  engine::SceneObject& levelObject = scene.CreateObject("LevelManager");
  LevelManager& level = levelObject.AddComponent<LevelManager>();
  level.SetTables(&levels, bosses);
  level.delayWarning = values.levelManager.delayWarning;
  level.station = out.station;
  level.stationPoint = out.stationPoint;
  level.trainProcessUi = out.trainProcessUi;
  level.trainWaveProcess = out.trainWaveProcess;
  out.expsPooling = &scene.CreateObject("ExpsPooling").AddComponent<ExpsPooling>();
  level.expsPooling = out.expsPooling;
  out.levelManager = &level;
  return out;
}

LevelScene BuildLevelScene(engine::Scene& scene, engine::KeyValueStore& store, const GameData& data) {
  return BuildLevelScene(scene, store, data.levels.levelData, &data.levels.bossData, &data.scene,
                         &data.levels.mapData, &data.skeletons);
}

}  // namespace game
