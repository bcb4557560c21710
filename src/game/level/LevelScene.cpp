/*
 * Builds the whole level scene in code: services, camera, canvas and screens, train, enemies,
 * bosses and bullets, station, sound, game manager and level manager. BuildLevelScene creates the
 * objects in dependency order inside one build scope and joins them by setting plain pointers on
 * each other. Small helpers make the effects, the marker points and the train, and one more hands
 * the finished screens to the screen manager. Tuning numbers come from the scene values, while the
 * catalogues are optional and their parts are skipped or defaulted when null. The returned
 * LevelScene gathers pointers to the main objects for the caller. Moving a block means checking
 * which earlier results it reads.
 */
#include "game/level/LevelScene.h"

#include "engine/physics/PhysicsWorld.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "game/ui/GunShopBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/PlatformServices.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilityFxObjects.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/ui/AbilityGiftPopupBuilder.h"
#include "game/ui/ChangeGunStripBuilder.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundObjects.h"
#include "game/combat/BossTemplates.h"
#include "game/combat/BulletObjects.h"
#include "game/combat/Gun.h"
#include "game/combat/GunBuilder.h"
#include "game/combat/BoosterObjects.h"
#include "game/combat/EnemyPooling.h"
#include "game/combat/EnemyTemplates.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameData.h"
#include "game/core/SavedStore.h"
#include "game/flow/SceneData.h"
#include "game/level/CrewObjects.h"
#include "game/level/EnemySpawner.h"
#include "game/level/LevelManager.h"
#include "game/level/MapPrefabs.h"
#include "game/level/ParallaxManager.h"
#include "game/level/StaffObjects.h"
#include "game/level/Station.h"
#include "game/level/StationPoint.h"
#include "game/level/TutorialBuilder.h"
#include "game/rewards/LevelEndData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AppOpenAdsController.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServicesData.h"
#include "game/ui/LevelEndPopupBuilder.h"
#include "game/ui/ScreensBuilder.h"
#include "game/ui/Revival.h"
#include "game/ui/TrainGunProcess.h"
#include "game/ui/WinPopup.h"
#include "game/services/RemoteConfig.h"
#include "game/train/ExpObjects.h"
#include "game/train/ExpsPooling.h"
#include "game/train/TrainController.h"
#include "game/train/TrainMovement.h"
#include "game/train/TrainSceneValues.h"
#include "game/ui/ChangeGunUi.h"
#include "game/ui/ExpProcessUI.h"
#include "game/ui/HealBar.h"
#include "game/ui/LoadingBuilder.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/TrainProcessUi.h"
#include "game/ui/TrainWaveProcess.h"
#include "game/ui/AbilityPopupBuilder.h"
#include "game/ui/AimJoystick.h"
#include "game/ui/ScaleCamera.h"
#include "game/ui/UiManager.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// Makes a particle effect on its own child object, so callers start it by showing the object:
// playOnEnable is set for every effect built here. With loop false it plays through once per
// showing; with loop true it runs until the object is hidden.
engine::ParticleEffect& AddEffect(engine::Scene& scene, engine::SceneObject& parent, const char* name, bool loop,
                                  bool shown) {
  engine::SceneObject& obj = scene.CreateObject(name, &parent);
  engine::ParticleEffect& fx = obj.AddComponent<engine::ParticleEffect>();
  fx.main.loop = loop;
  fx.main.playOnEnable = true;
  fx.ReserveParticles();  // its first showing, in the middle of a level, allocates nothing
  // Comes last, so the effect already has its loop flag and its reserved particles when its
  // visible state is decided.
  obj.SetActive(shown);
  return fx;
}

// Makes an empty object that serves only as a position. With a parent the point is relative to it
// and moves along with it; with a null parent it is a root object, so localPosition is its place
// in the scene.
engine::Transform& AddPoint(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                            const engine::Vector3& localPosition) {
  engine::SceneObject& obj = scene.CreateObject(name, parent);
  obj.GetTransform().SetLocalPosition(localPosition);
  return obj.GetTransform();
}

// The train and what hangs on it: body, driving target, attack point, gun,
// bar, effects, crew stand points and the ladder.
TrainController& BuildTrain(engine::Scene& scene, const TrainSceneValues& values, const GunSceneValues& gunValues,
                            const CrewSceneValues& crew, const engine::SkeletonLibrary* skeletons) {
  engine::SceneObject& train = scene.CreateObject("Train");
  train.SetTag("Train");
  train.AddComponent<engine::SkeletonAnimation>();
  // The collider is a trigger, so it reports overlaps and does not push other bodies away. Size
  // and offset are stored with three components, of which only x and y are used here.
  engine::BoxCollider2D& body = train.AddComponent<engine::BoxCollider2D>(values.colliderSize.XY());
  body.SetTrigger(true);
  body.SetOffset(values.colliderOffset.XY());
  TrainMovement& movement = train.AddComponent<TrainMovement>();
  TrainController& controller = train.AddComponent<TrainController>();
  // The target has no parent on purpose: as a child of the train it would move along with it, and
  // the train could never close the distance to it.
  movement.trainTarget = &AddPoint(scene, nullptr, "TrainTarget", {values.targetX, 0.0f, 0.0f});
  movement.idle1Anim = values.idle1Anim;
  movement.idle2Anim = values.idle2Anim;
  movement.moveState1Anim = values.moveState1Anim;
  movement.moveState2Anim = values.moveState2Anim;
  movement.forceSmokeFx = values.forceSmokeFx;
  // The only train effect visible from the start. The same smoke is given to the movement
  // component, while the other effects below go to the controller.
  movement.smokeTrainFx = &AddEffect(scene, train, "SmokeTrain", true, true);

  controller.attackPoint = &AddPoint(scene, &train, "AttackPoint", values.attackPoint);
  // The handler first: the gun takes him when it is created.
  BuildGunHandler(scene, train, crew, skeletons);
  engine::SceneObject& gun = scene.CreateObject("Gun", &train);
  gun.GetTransform().SetLocalPosition(values.gunPos);
  // The gun is built on the child object created just above, after its position is set, and the
  // controller receives the finished component.
  controller.SetGun(&BuildTrainGun(scene, gun, gunValues, skeletons));
  engine::SceneObject& bar = scene.CreateObject("HealBar", &train);
  controller.healBar = &bar.AddComponent<HealBar>();
  controller.healBar->durrationFillAmount = values.healBarFillTime;
  // This effect and the five after it start hidden. The level-up, boss-break and boss-hit effects
  // play once per showing; the two smoke effects and the gun update loop, so whoever shows one of
  // those must also hide it.
  controller.levelUpFx = &AddEffect(scene, train, "LevelUpFx", false, false);
  controller.bossBreakFx = &AddEffect(scene, train, "BossBreakFx", false, false);
  controller.bossHitFx = &AddEffect(scene, train, "BossHitFx", false, false);
  controller.smoke65Fx = &AddEffect(scene, train, "Smoke65Fx", true, false);
  controller.smoke50Fx = &AddEffect(scene, train, "Smoke50Fx", true, false);
  controller.updateGunFx = &AddEffect(scene, train, "UpdateGunFx", true, false);
  // Crew stand points are told apart by their index in aiPoses, not by name: three poses give
  // objects named "AiPos0", "AiPos" and "AiPos". Keep the order of the values, since it becomes
  // the order of the list. An empty list leaves the train without stand points.
  for (std::size_t i = 0; i < values.aiPoses.size(); ++i) {
    controller.aiPoses.push_back(&AddPoint(scene, &train, i == 0 ? "AiPos0" : "AiPos", values.aiPoses[i]));
  }
  controller.ladder = &AddPoint(scene, &train, "Ladder", values.ladderPos);
  controller.healTopPos = values.healTopPos;
  controller.healBotPos = values.healBotPos;
  controller.dieAnim = values.dieAnim;
  controller.hitNormalAnim = values.hitNormalAnim;
  controller.hitHalfAnim = values.hitHalfAnim;
  controller.damageTextOffsetY = values.damageTextOffsetY;
  controller.levelUpTextOffsetY = values.levelUpTextOffsetY;
  controller.shakeDuration = values.shakeDuration;
  controller.shakeStrength = values.shakeStrength;
  return controller;
}

// The screen manager's own screens, to the references and the manager.
void BindScreens(LevelScene& out, const ScreensObjects& screens) {
  // The screen manager must already be stored in out, because it is dereferenced here without a
  // check.
  UiManager& ui = *out.uiManager;
  // Each chained assignment puts one pointer in two places, the caller's references and the
  // manager, so both name the same screen. The barrier and the four bounds further down go to the
  // manager only.
  out.home = ui.homePage = screens.home;
  out.inGameScreen = ui.inGameScreen = screens.inGame;
  out.topUi = ui.topUi = screens.topUi;
  out.pausePopup = ui.pausePopup = screens.pause;
  out.countdownPause = ui.countdownPause = screens.countdown;
  out.settingPopup = ui.settingPopup = screens.setting;
  out.noticePopup = ui.confirmPopup = screens.confirm;
  ui.barrier = screens.barrier;
  ui.rightBound = screens.rightBound;
  ui.leftBound = screens.leftBound;
  ui.topBound = screens.topBound;
  ui.botBound = screens.botBound;
}

}  // namespace

// Creates and wires every object of the level. A null sceneData means default values; null maps or
// bosses mean that their prefabs are not registered. Several tables are kept by pointer (the maps
// by the parallax manager, the guns, trains and rewards by the game manager), so the caller must
// keep them alive as long as the scene uses them.
LevelScene BuildLevelScene(engine::Scene& scene, engine::KeyValueStore& store, const LevelData& levels,
                           const BossData* bosses, const SceneData* sceneData, const MapData* maps,
                           const engine::SkeletonLibrary* skeletons, const LevelSceneCatalogues& catalogues) {
  // Declared at function level so that values can refer to it until the build is finished; in a
  // narrower scope the reference would dangle.
  const SceneData defaults;
  const SceneData& values = sceneData != nullptr ? *sceneData : defaults;
  // Bound ahead of all object creation, so that anything in the build that goes through SavedStore
  // works on the caller's store.
  SavedStore::Bind(store);
  LevelScene out;
  // Everything is wired before any OnCreate runs, as a loaded scene would be.
  engine::Scene::BuildScope build(scene);
  // Room for tweens and routines is made up front, so that play within these counts need not grow
  // the storage. The counts are cast to std::size_t and must not be negative: -1 would turn into
  // the largest possible size.
  scene.Tweens().Reserve(static_cast<std::size_t>(values.capacity.tweens));
  scene.Routines().Reserve(static_cast<std::size_t>(values.capacity.routines));

  // The physics settings come first: templates put their objects on layers by name.
  engine::PhysicsWorld& physics = engine::PhysicsWorld::For(scene);
  // Layer numbers come from the scene values and the names are fixed here, so code that looks a
  // layer up by name does not depend on its number.
  const std::pair<int, const char*> layers[] = {{values.physics.enemyLayer, "Enemy"},
                                                {values.physics.bulletLayer, "Bullet"},
                                                {values.physics.abilityFxLayer, "AbilityFx"}};
  for (const auto& [layer, name] : layers) {
    // Zero means that no layer was configured, and layer 0 is not renamed. With an enemy layer of
    // 8 and a bullet layer of 0, layer 8 becomes "Enemy" and no layer is named "Bullet".
    if (layer != 0) {
      physics.SetLayerName(layer, name);
    }
  }
  // Pairs are given by number, so this also works for layers that got no name above.
  for (const auto& [a, b] : values.physics.ignoredLayerPairs) {
    physics.SetLayerCollision(a, b, false);
  }

  // The services first: the analytics start loads the remote values that
  // later objects read on their first frame, and fetches through the
  // outside services.
  out.platformServices = &scene.CreateObject("PlatformServices").AddComponent<engine::PlatformServices>();
  RemoteConfig& remote = scene.CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
  // The defaults go in before the analytics object is set up, because its start loads the remote
  // values on top of them. Without a catalogue no defaults are set here.
  if (catalogues.remoteConfig != nullptr) {
    remote.SetDefaults(*catalogues.remoteConfig);
  }
  const ServicesData defaultServices;
  // With no services catalogue the default-built data stands in, so the set-up calls below need no
  // null checks.
  const ServicesData& services = catalogues.services != nullptr ? *catalogues.services : defaultServices;
  AnalyticsEvents& analytics = scene.CreateObject("AnalyticsEvents").AddComponent<AnalyticsEvents>();
  analytics.Setup(AnalyticsEvents::BuildVersion(), services.analytics);
  out.adsManager = &scene.CreateObject("AdsManager").AddComponent<AdsManager>();
  out.adsManager->Setup(services.adsUnitInfo, nullptr);
  scene.CreateObject("AppOpenAdsController").AddComponent<AppOpenAdsController>().adUnitId =
      services.adsUnitInfo.AndroidOpenAdUnitId;
  scene.CreateObject("NotificationManager").AddComponent<NotificationManager>().noticeCalendar =
      services.noticeCalendar;

  // The camera precedes the canvas, which needs it as its world camera in ScreenSpaceCamera mode.
  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition(values.camera.position);
  engine::Camera2D& camera = cameraObject.AddComponent<engine::Camera2D>();
  camera.SetOrthographicSize(values.camera.orthographicSize);
  // Fits the camera to the screen's shape (and sets the right border) when created.
  cameraObject.AddComponent<ScaleCamera>().originOrthor = values.camera.orthographicSize;

  engine::SceneObject& ui = scene.CreateObject("UiManager");
  engine::Canvas& canvas = ui.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(&camera);
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution(values.camera.referenceResolution.XY());
  canvas.SetMatchWidthOrHeight(values.camera.matchWidthOrHeight);
  out.uiManager = &ui.AddComponent<UiManager>();
  // Built early because later steps read its parts: the gun strip needs its panel, the other
  // screens its ability list, and the ability system its scrollers.
  const AbilityPopupObjects abilityPopup = BuildSelectAbilityPopup(scene, ui, values.abilityPopup);
  out.selectAbilityPopup = abilityPopup.popup;
  out.abilityList = abilityPopup.abilityList;
  out.abilityGift = &BuildAbilityGiftPopup(scene, ui, values.abilityGift, values.changeGunStrip);
  // Without a panel there is nothing to hang the strip on, and the popup's changeGunController is
  // not set here. The gift popup is built from the same strip values, but the position and width
  // used here are the ones meant for the ability popup.
  if (abilityPopup.panel != nullptr) {
    const ChangeGunStripSceneValues& strip = values.changeGunStrip;
    out.selectAbilityPopup->changeGunController = &BuildChangeGunStrip(
        scene, *abilityPopup.panel, strip, strip.abilityPopupPosition.XY(), strip.abilityPopupWidth);
  }
  // The in-level screen covers the canvas, so the joystick's touch area inside it has room.
  engine::RectTransform& inGameRect = engine::RectTransform::Create(scene, "InGamePopup", &ui);
  inGameRect.Stretch();
  engine::SceneObject& inGame = inGameRect.Object();
  const HudObjects hud = BuildHud(scene, inGame, values.hud);
  out.trainProcessUi = hud.trainProcessUi;
  out.trainWaveProcess = hud.trainWaveProcess;
  out.uiManager->selectAbilityPopup = out.selectAbilityPopup;
  out.uiManager->abilityGiftEndCheckpoint = out.abilityGift;
  const LevelEndData defaultLevelEnd;
  // The default covers building the popups only. It ends with this function, so the game manager
  // further down takes its reward data from the catalogue alone and never from this local.
  const LevelEndData& levelEnd = catalogues.levelEnd != nullptr ? *catalogues.levelEnd : defaultLevelEnd;
  const LevelEndPopups popups = BuildLevelEndPopups(scene, ui, levelEnd);
  out.winPopup = popups.winPopup;
  out.revival = popups.revival;
  out.trainGunProcess = popups.trainGunProcess;
  out.uiManager->winPopup = popups.winPopup;
  out.uiManager->revival = popups.revival;
  out.uiManager->trainGunProcess = popups.trainGunProcess;
  out.uiManager->adLoadingPanel = popups.adLoadingPanel;
  const GunShopObjects shop = BuildGunShop(scene, ui, values.gunShop);
  out.gunShop = out.uiManager->gunShop = shop.gunShop;
  out.uiManager->inGamePopup = &inGame;
  // Runs after the manager, the in-level screen and the ability list exist, since it uses all
  // three.
  BindScreens(out, BuildScreens(scene, ui, inGame, values.screens, out.abilityList));
  // Last of the screens: the loading screen covers all of them.
  LoadingUi& loading = BuildLoadingUi(scene, ui, values.loading);
  out.uiManager->loadingUi = &loading;
  out.loadingUi = &loading;

  // The gun's joystick is in the in-level screen and the gun takes it at
  // creation, so it exists before the train.
  out.uiManager->joystick = &BuildAimJoystick(scene, inGame, values.gun.joystick);
  out.train = &BuildTrain(scene, values.train, values.gun, values.crew, skeletons);
  RegisterCrewPrefabs(scene, values.crew, values.tunnel, skeletons, catalogues.crewGuns);
  RegisterTutorialPrefab(scene, values.tutorial, skeletons);

  // The map table is stored even when null, whereas registering its prefabs needs a real table and
  // is therefore guarded.
  ParallaxManager& parallax = scene.CreateObject("ParallaxManager").AddComponent<ParallaxManager>();
  parallax.speedMove = values.parallax.speedMove;
  parallax.mapData = maps;
  if (maps != nullptr) {
    RegisterMapPrefabs(scene, *maps);
  }
  out.enemyPooling = BuildEnemyObjects(scene, values, skeletons).enemyPooling;
  if (bosses != nullptr) {
    RegisterBossPrefabs(scene, *bosses, skeletons);
  }
  BuildBulletObjects(scene, values, skeletons, catalogues.guns);
  BuildAbilityFxObjects(scene, values);
  AbilitesSystem& abilities = scene.CreateObject("AbilitesSystem").AddComponent<AbilitesSystem>();
  if (catalogues.abilities != nullptr) {
    abilities.SetCatalogue(*catalogues.abilities);
  }
  // The scrollers belong to the ability popup built earlier, so the ability system and the popup
  // work on the same objects.
  abilities.scrollers = abilityPopup.scrollers;
  // The hit-point threshold for offering the boost is kept with the gift popup's values but
  // applied by the ability system, so tune it there.
  abilities.gifts.minHpPercentShowHpBoost = values.abilityGift.minHpPercentShowHpBoost;
  out.soundManager =
      BuildSoundObjects(scene, SoundSetup{catalogues.sounds, catalogues.clips, catalogues.audioBackend}).soundManager;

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
  // Both gates are children of the station and are made even without a skeleton library; they then
  // simply have no skeleton data. The first letter of the name picks the field: "LeftGate" goes to
  // leftGate, anything else to rightGate. Renaming the gates therefore needs care.
  for (const char* side : {"LeftGate", "RightGate"}) {
    auto& gate = scene.CreateObject(side, &out.station->Object()).AddComponent<engine::SkeletonAnimation>();
    if (skeletons != nullptr) {
      gate.SetSkeletonData(skeletons->Find("StationGate"));
    }
    (side[0] == 'L' ? out.station->leftGate : out.station->rightGate) = &gate;
  }
  out.station->staffs = BuildStaffs(scene, values.staffs, skeletons);

  // The HUD must have supplied the experience bar, as it is dereferenced unchecked. The caller and
  // the game manager get the same one.
  ExpProcessUI& expBar = *hud.expProcessUi;
  out.expProcessUi = &expBar;
  BuildBoosterObjects(scene, values.boosters);
  GameManager& gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
  out.gameManager = &gm;
  gm.expProcessUi = &expBar;
  // Each catalogue is optional by itself: a null one leaves the manager's own pointer as it was
  // instead of overwriting it with null.
  if (catalogues.guns != nullptr) {
    gm.gunData = catalogues.guns;
  }
  // A pointer into the catalogue is stored, not a copy, so the catalogue must outlive the manager.
  if (catalogues.levelEnd != nullptr) {
    gm.rewardProcessData = &catalogues.levelEnd->rewardData;
  }
  if (catalogues.trains != nullptr) {
    gm.trainData = &catalogues.trains->trainData;
    gm.trainExpData = &catalogues.trains->trainExpData;
  }
  // The buttons sit in the in-level screen and start hidden. They are added in name order, so
  // changeGunUis[0] is "ChangeGunUi1" and changeGunUis[1] is "ChangeGunUi2".
  for (const char* name : {"ChangeGunUi1", "ChangeGunUi2"}) {
    ChangeGunUi& button = scene.CreateObject(name, &inGame).AddComponent<ChangeGunUi>();
    button.Object().SetActive(false);
    gm.changeGunUis.push_back(&button);
  }

  // Created near the end because it takes references to the station, its points and the progress
  // bars, all of which must exist by now.
  engine::SceneObject& levelObject = scene.CreateObject("LevelManager");
  LevelManager& level = levelObject.AddComponent<LevelManager>();
  // The tables must be in place before the manager's OnCreate. AddComponent comes first here, and
  // that works only because the build scope holds the hook back until the wiring is done.
  level.SetTables(&levels, bosses);
  // Replaces the default of 2 seconds from the class with the scene's own value.
  level.delayWarning = values.levelManager.delayWarning;
  level.station = out.station;
  level.stationPoint = out.stationPoint;
  level.trainProcessUi = out.trainProcessUi;
  level.trainWaveProcess = out.trainWaveProcess;
  // The experience pool is built here and handed over at once, since the level manager pulls the
  // seeds to the train at the end of a wave.
  out.expsPooling = &BuildExpObjects(scene, values);
  level.expsPooling = out.expsPooling;
  out.levelManager = &level;
  return out;
}

// Unpacks the loaded game data for the function above. Every table passed from data is the address
// of a member and so never null, which means that bosses, maps and the catalogues are all set up
// on this path; only clips and audioBackend may be null. The scene keeps pointers into data, so
// data must outlive it.
LevelScene BuildLevelScene(engine::Scene& scene, engine::KeyValueStore& store, const GameData& data,
                           const engine::AudioClipLibrary* clips, engine::AudioBackend* audioBackend) {
  return BuildLevelScene(scene, store, data.levels.levelData, &data.levels.bossData, &data.scene,
                         &data.levels.mapData, &data.skeletons,
                         LevelSceneCatalogues{&data.guns.gunData, &data.trains, &data.remoteConfig, &data.abilities,
                                              &data.sounds, clips, audioBackend, &data.guns.impostorGuns,
                                              &data.levelEnd, &data.services});
}

}  // namespace game
