/*
 * Turns the scene's HUD values into objects under the in-game screen, one private builder for each
 * of the three parts. Each builder places a root rect, adds the part's component and hands it the
 * rects, images and numbers it will work with later. The wave strip and the rail also register a
 * marker prefab and look it up at once, so the registration has to come before the component is
 * filled in. BuildHud returns plain pointers to the three components, which belong to their scene
 * objects.
 */
#include "game/ui/HudBuilder.h"

#include <string>

#include "engine/anim/UiAnimator.h"
#include "engine/core/Prefab.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/ExpProcessUI.h"
#include "game/ui/HudSceneValues.h"
#include "game/ui/TrainProcessUi.h"
#include "game/ui/TrainWaveProcess.h"
#include "game/ui/UiBuildHelpers.h"
#include "game/ui/WaveUI.h"

namespace game {

namespace {

// Anchors are fractions of the parent with y upwards, so 1 is the top edge and the negative y
// positions of the scene values lead down from it.
constexpr engine::Vector2 kTopCentre{0.5f, 1.0f};
constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};

engine::Vector2 XY(const engine::Vector3& v) { return {v.x, v.y}; }

// Both anchors are the same point, so the size delta is the rect's real size and doesn't stretch
// with the parent.
engine::RectTransform& AnchoredRect(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                    engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 at,
                                    engine::Vector2 size) {
  engine::RectTransform& rect = engine::RectTransform::Create(scene, name, &parent);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

engine::UiImage& Image(engine::RectTransform& rect, const std::string& sprite) {
  engine::UiImage& image = rect.Object().AddComponent<engine::UiImage>(sprite);
  // The HUD's pictures only display; as raycast targets they could take taps meant for controls
  // they overlap.
  image.SetRaycastTarget(false);
  return image;
}

ExpProcessUI& BuildExpBar(engine::Scene& scene, engine::SceneObject& inGame, const ExpBarSceneValues& v) {
  engine::RectTransform& bar =
      AnchoredRect(scene, inGame, "ExpProcessUI", kTopLeft, {0.0f, 0.5f}, XY(v.position), XY(v.size));
  ExpProcessUI& exp = bar.Object().AddComponent<ExpProcessUI>();
  Image(bar, v.backSprite);
  engine::RectTransform& fillRect = UiRect(scene, bar.Object(), "Fill", {}, XY(v.size));
  engine::UiImage& fill = Image(fillRect, v.fillSprite);
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetFillAmount(0.0f);
  exp.expFillImg = &fill;
  // The level sits left of the bar, in the room its position leaves.
  const float labelWidth = v.position.x - 20.0f;
  // With the default x of 160 and width of 420 the label is 140 wide and centred at -210 - 10 - 70
  // = -290 from the bar's middle, which leaves 10 units free on each side of it. The bar's x has
  // to be above 20 for the label to have any width.
  exp.levelText = &UiLabel(scene, bar.Object(), "LevelText", {-v.size.x * 0.5f - 10.0f - labelWidth * 0.5f, 0.0f},
                           {labelWidth, v.size.y * 1.6f}, v.levelFontSize, "Lv.1");
  return exp;
}

TrainWaveProcess& BuildWaveStrip(engine::Scene& scene, engine::SceneObject& inGame, const WaveStripSceneValues& v) {
  // A marker is one step wide less the gap, so markers placed a step apart keep that gap between
  // them.
  const float markerWidth = TrainWaveProcess::kMarkerStep - TrainWaveProcess::kMarkerGap;
  engine::UiSystem::Of(scene).Sprites().RegisterCentered(v.thunderSprite, v.iconSize.x, v.iconSize.y);
  engine::UiSystem::Of(scene).Sprites().RegisterCentered(v.bossSprite, v.iconSize.x, v.iconSize.y);
  // The values are captured by copy because the lambda is stored with the prefab and may run after
  // this function's references are gone.
  scene.Prefabs().Register("WaveUI", [v, markerWidth](engine::SceneObject& root) {
    engine::Scene& s = root.GetScene();
    engine::RectTransform& rect = engine::RectTransform::Of(root);
    rect.SetSizeDelta({markerWidth, v.waveHeight});
    WaveUI& marker = root.AddComponent<WaveUI>();
    marker.rect = &rect;
    marker.img = &Image(rect, v.notPassSprite);
    marker.checkpointOrBossImg = &Image(UiRect(s, root, "Icon", {}, XY(v.iconSize)), v.bossSprite);
    // A new marker looks like a plain wave; the icon is there to be switched on for a checkpoint
    // or a boss.
    marker.checkpointOrBossImg->Object().SetActive(false);
  });

  engine::RectTransform& strip =
      AnchoredRect(scene, inGame, "TrainWaveProcess", kTopCentre, {0.5f, 0.5f}, XY(v.position), {v.originSize, v.height});
  Image(strip, v.stripSprite);
  TrainWaveProcess& waves = strip.Object().AddComponent<TrainWaveProcess>();
  waves.templateObj = scene.Prefabs().Find("WaveUI");
  waves.rect = &strip;
  waves.originSize = v.originSize;
  waves.parent = &UiRect(scene, strip.Object(), "Markers", {}, {0.0f, 0.0f}).Object();
  waves.passedSprite = v.passedSprite;
  waves.playingSprite = v.playingSprite;
  waves.notPassSprite = v.notPassSprite;
  waves.waveHeight = v.waveHeight;
  waves.checkpointHeight = v.checkpointHeight;
  waves.thunderSprite = v.thunderSprite;
  waves.bossSprite = v.bossSprite;
  waves.arrowMoveDur = v.arrowMoveDur;
  // The arrow points down at the current marker from above the strip.
  engine::RectTransform& arrowRect =
      UiRect(scene, strip.Object(), "Arrow", {0.0f, v.height * 0.5f + v.arrowSize.y * 0.5f}, XY(v.arrowSize));
  Image(arrowRect, v.arrowSprite);
  engine::UiAnimator& arrow = arrowRect.Object().AddComponent<engine::UiAnimator>();
  // The last value of a clip tells whether it loops: Idle repeats, Move plays through once.
  arrow.SetClips({{"Idle", v.arrowIdleLength, true}, {"Move", v.arrowMoveLength, false}});
  waves.arrow = &arrow;
  return waves;
}

TrainProcessUi& BuildRail(engine::Scene& scene, engine::SceneObject& inGame, const RailSceneValues& v) {
  scene.Prefabs().Register("RailCheckpoint", [v](engine::SceneObject& root) {
    engine::RectTransform& rect = engine::RectTransform::Of(root);
    rect.SetSizeDelta(XY(v.markerSize));
    Image(rect, v.markerSprite);
  });
  engine::RectTransform& rail =
      AnchoredRect(scene, inGame, "TrainProcessUi", kTopCentre, {0.5f, 0.5f}, XY(v.position),
                   {v.lengthRails + v.lastCheckPointSize.x, v.lastCheckPointSize.y});
  TrainProcessUi& process = rail.Object().AddComponent<TrainProcessUi>();
  process.templateObj = scene.Prefabs().Find("RailCheckpoint");
  process.startPos = v.startPos;
  process.lengthRails = v.lengthRails;
  // The picture is placed by its middle, so half the length is added to have it run from startPos
  // to startPos + lengthRails, here -300 to 300.
  Image(UiRect(scene, rail.Object(), "Rail", {v.startPos + v.lengthRails * 0.5f, 0.0f}, {v.lengthRails, v.railHeight}),
        v.railSprite);
  engine::RectTransform& last =
      UiRect(scene, rail.Object(), "LastCheckPoint", {v.startPos + v.lengthRails, 0.0f}, XY(v.lastCheckPointSize));
  Image(last, v.lastCheckPointSprite);
  process.lastCheckPoint = &last.GetTransform();
  // Raised by half its height, the train stands on the rail's centre line.
  engine::RectTransform& train = UiRect(scene, rail.Object(), "Train", {v.startPos, v.trainSize.y * 0.5f}, XY(v.trainSize));
  Image(train, v.trainSprite);
  process.train = &train.GetTransform();
  return process;
}

}  // namespace

HudObjects BuildHud(engine::Scene& scene, engine::SceneObject& inGame, const HudSceneValues& values) {
  HudObjects out;
  out.expProcessUi = &BuildExpBar(scene, inGame, values.expBar);
  out.trainWaveProcess = &BuildWaveStrip(scene, inGame, values.waveStrip);
  out.trainProcessUi = &BuildRail(scene, inGame, values.rail);
  return out;
}

}  // namespace game
