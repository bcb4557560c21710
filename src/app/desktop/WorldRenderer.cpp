// WorldRenderer: Collect walks the game's own components (no names guessed
// from strings where a type says it better), fills WorldDrawItems with what
// the painters need, and sorts them; Paint turns each item into shapes in
// the look's local frame (x towards the thing's facing, y up, world units)
// mapped to the screen by WorldView. Looks come from data/looks.json, by the
// skeleton's data name, the sprite's name or the pooled object's name.
#include "app/desktop/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/desktop/BackdropPainter.h"
#include "app/desktop/CosmeticHash.h"
#include "app/desktop/Palette.h"
#include "app/desktop/Shapes.h"
#include "app/desktop/StaffPainter.h"
#include "app/desktop/TextRenderer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/BaseGun.h"
#include "game/combat/EnemyBullet.h"
#include "game/flow/GameManager.h"
#include "game/level/Paralax.h"
#include "game/level/ParallaxManager.h"
#include "game/level/Station.h"
#include "game/level/Tunnel.h"
#include "game/train/ExpSeed.h"
#include "game/train/TrainController.h"
#include "game/ui/HealBar.h"
#include "game/ui/UiManager.h"

namespace app {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// One full turn in radians. Painters multiply a 0..1 cycle by it before taking a sine, so an
// animation that has run once round ends where it began and loops without a jump.
constexpr float kTau = 2.0f * kPi;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Quick at the start and slow at the end: 0.5 in gives 0.75 out. It is meant for 0..1 only,
// because past 1 the curve turns back (2 gives 0), which is why callers that speed time up wrap it
// in std::min(p * 3.0f, 1.0f) or the like first.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// Packs two sort numbers into one so a single comparison settles both. Adding 0x80000000 moves a
// signed order into 0..4294967295, so a negative order never borrows from the layer above it.
// Layer 0 with order -5 becomes 2147483643, and the highest order of layer 0 still sorts below the
// lowest order of layer 1.
std::int64_t LayerAndOrder(int layer, int order) {
  return (static_cast<std::int64_t>(layer) << 32) + (static_cast<std::int64_t>(order) + 0x80000000LL);
}

SDL_Color ToSdl(const engine::Color& c) {
  // The added half rounds to the nearest step instead of cutting down: 0.5 becomes 128. Clamping
  // first matters because a colour above 1 would not fit in a Uint8.
  auto k = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  return SDL_Color{k(c.r), k(c.g), k(c.b), k(c.a)};
}

// Track 0's place in its animation: the name and 0..1 through the cycle.
struct AnimPose {
  std::string_view name;
  float cycle = 0.0f;
};

// Reads track 0 only, so an animation mixed in on another track changes nothing in the picture. A
// null skeleton or an empty track gives an empty name and cycle 0, and the collectors then see
// neither moving, attacking nor dying, because their name tests fail on an empty name.
AnimPose PoseOf(const engine::SkeletonAnimation* skeleton) {
  AnimPose pose;
  if (skeleton == nullptr) return pose;
  if (const engine::TrackEntry* entry = skeleton->State().GetCurrent(0)) {
    pose.name = entry->AnimationName();
    pose.cycle = Clamp01(entry->NormalizedTime());
  }
  return pose;
}

bool Contains(std::string_view text, std::string_view part) {
  // std::string_view::find reports an empty part at position 0 of any text, so the first test is
  // what stops an empty pattern from matching everything.
  return !part.empty() && text.find(part) != std::string_view::npos;
}

// Looks at the object and then exactly one level up. A component on a grandparent is not found, so
// a skeleton or sprite nested two levels below its enemy is not seen as belonging to it by the
// passes that use this.
template <typename T>
T* OnSelfOrParent(const engine::SceneObject& object) {
  if (T* own = object.GetComponent<T>()) return own;
  return object.Parent() != nullptr ? object.Parent()->GetComponent<T>() : nullptr;
}

// Shapes in a look's local frame: x along the facing, y up, in world units
// around an origin; everything is scaled to pixels on the way out.
class Local {
 public:
  // The origin is turned into pixels once, here, and every later point is an offset from it. Scale
  // is folded into the pixel factor, so lengths given to the shape methods grow with the thing,
  // while ink widths are passed in pixels and do not.
  Local(Shapes& shapes, const WorldView& view, float x, float y, float scale, bool isFacingRight,
        float angleDegrees = 0.0f)
      : shapes_(shapes), origin_(view.ToScreen(x, y)), k_(view.pixelsPerUnit * scale),
        face_(isFacingRight ? 1.0f : -1.0f), angle_(angleDegrees), c_(std::cos(angleDegrees * kPi / 180.0f)),
        s_(std::sin(angleDegrees * kPi / 180.0f)) {}

  // Mirrors first, then rotates, then scales and flips y, in that order: mirroring after the
  // rotation would turn a left-facing thing the wrong way round. With no rotation and 50 pixels
  // per unit, local (1, 0) lands 50 pixels right of the origin when facing right and 50 pixels
  // left when facing left. The y term is subtracted because the local frame has y up and the
  // screen has y down.
  SDL_FPoint P(float lx, float ly) const {
    const float fx = lx * face_;
    const float rx = fx * c_ - ly * s_;
    const float ry = fx * s_ + ly * c_;
    return SDL_FPoint{origin_.x + rx * k_, origin_.y - ry * k_};
  }
  float Px(float units) const { return units * k_; }
  // Angles in the local frame, made screen angles (facing mirrors them).
  float Deg(float localDegrees) const { return (face_ > 0.0f ? localDegrees : 180.0f - localDegrees) + angle_; }

  // The outline is a larger ellipse in ink laid under the fill, so the border grows outwards and
  // the coloured part keeps its stated size. An inkPx of 0 skips the under-layer, which is how
  // shadows and highlights are drawn without a border.
  void Ellipse(float lx, float ly, float rx, float ry, float deg, SDL_Color fill, SDL_Color ink, float inkPx) const {
    const SDL_FPoint c = P(lx, ly);
    if (inkPx > 0.0f) shapes_.FillEllipse(c.x, c.y, Px(rx) + inkPx, Px(ry) + inkPx, Deg(deg), ink);
    shapes_.FillEllipse(c.x, c.y, Px(rx), Px(ry), Deg(deg), fill);
  }
  void Circle(float lx, float ly, float r, SDL_Color fill, SDL_Color ink, float inkPx) const {
    const SDL_FPoint c = P(lx, ly);
    if (inkPx > 0.0f) shapes_.FillCircle(c.x, c.y, Px(r) + inkPx, ink);
    shapes_.FillCircle(c.x, c.y, Px(r), fill);
  }
  // The minimum thickness keeps thin lines visible when the view is zoomed out: 0.03 units at 20
  // pixels per unit would be 0.6 pixels and is raised to 1.5.
  void Segment(float x0, float y0, float x1, float y1, float thicknessUnits, SDL_Color color, float minPx = 1.5f) const {
    const SDL_FPoint a = P(x0, y0);
    const SDL_FPoint b = P(x1, y1);
    shapes_.Line(a.x, a.y, b.x, b.y, std::max(Px(thicknessUnits), minPx), color);
  }
  // A rect given by its local corners (x0, y0)-(x1, y1), with an ink border.
  void Box(float x0, float y0, float x1, float y1, SDL_Color fill, SDL_Color ink, float inkPx) const {
    SDL_FPoint q[4] = {P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)};
    if (inkPx > 0.0f) {
      SDL_FPoint o[4];
      // The ink width is in pixels but the border has to follow the box's rotation, so it is
      // turned back into local units and sent through P like the corners. At 50 pixels per unit, 2
      // pixels of ink become 0.04 units. The floor of 1e-3 avoids a division by zero for a scale
      // of nothing.
      const float ex = inkPx / std::max(k_, 1e-3f);
      // Corners may be given in either order, so they are sorted before growing. Without this, a
      // box passed with x0 greater than x1 would have its border shrink inwards and vanish beneath
      // the fill.
      const float lx0 = std::min(x0, x1) - ex, lx1 = std::max(x0, x1) + ex;
      const float ly0 = std::min(y0, y1) - ex, ly1 = std::max(y0, y1) + ex;
      o[0] = P(lx0, ly0);
      o[1] = P(lx1, ly0);
      o[2] = P(lx1, ly1);
      o[3] = P(lx0, ly1);
      shapes_.FillPolygon(o, 4, ink);
    }
    shapes_.FillPolygon(q, 4, fill);
  }
  // Holds at most 12 points, and further ones are dropped silently. Raise both the array size and
  // the test together if a shape needs more.
  void Poly(std::initializer_list<SDL_FPoint> localPoints, SDL_Color fill) const {
    SDL_FPoint pts[12];
    int n = 0;
    for (const SDL_FPoint& p : localPoints) {
      if (n < 12) pts[n++] = P(p.x, p.y);
    }
    shapes_.FillPolygon(pts, n, fill);
  }
  void PolyOutlined(std::initializer_list<SDL_FPoint> localPoints, SDL_Color fill, SDL_Color ink, float inkPx) const {
    SDL_FPoint pts[12];
    int n = 0;
    for (const SDL_FPoint& p : localPoints) {
      if (n < 12) pts[n++] = P(p.x, p.y);
    }
    shapes_.FillPolygon(pts, n, fill);
    // Here the ink is stroked on top of the fill, unlike Box, Circle and Ellipse, which put it
    // underneath. Growing a free polygon outwards is not as simple as growing a box, and the
    // stroke works for any outline.
    if (inkPx > 0.0f) shapes_.StrokePolygon(pts, n, inkPx, ink);
  }
  Shapes& S() const { return shapes_; }

 private:
  Shapes& shapes_;
  SDL_FPoint origin_;
  // Pixels per local unit: the view's zoom times the thing's own scale.
  float k_;
  // Either 1 or -1, multiplied into every local x, so painters draw everything as if facing right
  // and never test the facing themselves.
  float face_;
  float angle_;
  float c_;
  float s_;
};

// Even at the full strength of 1 the mix towards white is only 0.75, so a thing that has just been
// hit still shows some of its own colour.
SDL_Color Flashed(SDL_Color c, float flash) { return palette::Mix(c, palette::kWhite, flash * 0.75f); }

// Outline width follows the zoom but stays within bounds. At 50 pixels per unit it is 1.75 pixels,
// at 20 it would be 0.7 and is raised to 1.2, and from about 115 upwards it stays at 4.
float InkPx(const WorldView& view) { return std::clamp(view.pixelsPerUnit * 0.035f, 1.2f, 4.0f); }

}  // namespace

// ---------------------------------------------------------------- WorldView

WorldView WorldView::Fit(float centreX, float centreY, float orthographicSize, const SDL_Rect& viewport) {
  // Builds the mapping that ToScreen, ToWorld and the edge methods share. Both viewport sides are
  // kept at 1 or more, so pixelsPerUnit cannot become zero through an empty window, and a size of
  // zero or less falls back to the camera default. Either would otherwise end in a division by
  // zero in this function or in ToWorld.
  WorldView view;
  view.centreX = centreX;
  view.centreY = centreY;
  view.viewport = SDL_FRect{static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                            static_cast<float>(std::max(viewport.w, 1)), static_cast<float>(std::max(viewport.h, 1))};
  const float size = orthographicSize > 0.0f ? orthographicSize : engine::Camera2D::kDefaultOrthographicSize;
  // The orthographic size is half the visible height, hence the 2. A viewport 720 pixels high with
  // size 5 shows 10 units, so 72 pixels per unit. Width is not fitted: a wider window simply shows
  // more of the world to each side.
  view.pixelsPerUnit = view.viewport.h / (2.0f * size);
  return view;
}

WorldView WorldView::FromCamera(const engine::Camera2D& camera, const SDL_Rect& viewport) {
  const engine::Vector3 centre = camera.ViewPosition();
  return Fit(centre.x, centre.y, camera.OrthographicSize(), viewport);
}

// The camera centre lands in the middle of the viewport, whose own offset is added so the world
// can be drawn into part of a window. In a 1280 by 720 viewport at the window's corner, with the
// centre at (0, 0) and 72 pixels per unit, world (1, 1) goes to (712, 288).
SDL_FPoint WorldView::ToScreen(float worldX, float worldY) const {
  return SDL_FPoint{viewport.x + viewport.w * 0.5f + (worldX - centreX) * pixelsPerUnit,
                    viewport.y + viewport.h * 0.5f - (worldY - centreY) * pixelsPerUnit};
}

// The exact reverse of ToScreen, and the two must be changed together. Continuing its example,
// (712, 288) gives (712 - 640) / 72 = 1 across and 0 - (288 - 360) / 72 = 1 up.
SDL_FPoint WorldView::ToWorld(float screenX, float screenY) const {
  return SDL_FPoint{centreX + (screenX - viewport.x - viewport.w * 0.5f) / pixelsPerUnit,
                    centreY - (screenY - viewport.y - viewport.h * 0.5f) / pixelsPerUnit};
}

// The four edges are the centre plus or minus half the viewport measured in world units.
// PaintGround uses them to decide how many tufts and sleepers it needs to cover the screen.
float WorldView::Left() const { return centreX - viewport.w * 0.5f / pixelsPerUnit; }
float WorldView::Right() const { return centreX + viewport.w * 0.5f / pixelsPerUnit; }
float WorldView::Bottom() const { return centreY - viewport.h * 0.5f / pixelsPerUnit; }
float WorldView::Top() const { return centreY + viewport.h * 0.5f / pixelsPerUnit; }

std::string_view WorldItemKindName(WorldItemKind kind) {
  switch (kind) {
    case WorldItemKind::Sky: return "Sky";
    case WorldItemKind::Layer: return "Layer";
    case WorldItemKind::Ground: return "Ground";
    case WorldItemKind::Station: return "Station";
    case WorldItemKind::Gate: return "Gate";
    case WorldItemKind::Seed: return "Seed";
    case WorldItemKind::Enemy: return "Enemy";
    case WorldItemKind::Boss: return "Boss";
    case WorldItemKind::Crew: return "Crew";
    case WorldItemKind::Sprite: return "Sprite";
    case WorldItemKind::Tunnel: return "Tunnel";
    case WorldItemKind::Train: return "Train";
    case WorldItemKind::Gun: return "Gun";
    case WorldItemKind::Bullet: return "Bullet";
    case WorldItemKind::EnemyBullet: return "EnemyBullet";
    case WorldItemKind::Effect: return "Effect";
    case WorldItemKind::HealthBar: return "HealthBar";
    case WorldItemKind::Text: return "Text";
  }
  // Reached only by a value outside the enumerators handled above. The switch has no default on
  // purpose of checking: a compiler that warns about unhandled enumerators can then point out a
  // newly added kind.
  return "";
}

// ---------------------------------------------------------------- set-up

WorldRenderer::WorldRenderer() {
  // Each frame empties these lists with clear(), which keeps their capacity, so after this a
  // normal frame can fill them without allocating. The numbers are starting sizes and not limits,
  // and a busier scene just grows the vectors.
  items_.reserve(1024);
  memo_.reserve(4096);
  for (auto* list : {&enemies_}) list->reserve(256);
  bullets_.reserve(512);
  effects_.reserve(512);
  seeds_.reserve(256);
  bars_.reserve(256);
  texts_.reserve(128);
  skeletons_.reserve(256);
  sprites_.reserve(512);
  trains_.reserve(2);
  bosses_.reserve(8);
  stations_.reserve(2);
}

WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::LoadLooks(const std::string& dataDir, std::string* error) { return looks_.Load(dataDir, error); }

// Looks are loaded before anything is stored, so a failed load returns false with the renderer,
// shapes and text pointers as they were. The three are kept as plain pointers and not owned, so
// they have to outlive this object or at least its last Draw.
bool WorldRenderer::Open(SDL_Renderer* renderer, Shapes& shapes, TextRenderer& text, const std::string& dataDir,
                         std::string* error) {
  if (!LoadLooks(dataDir, error)) return false;
  renderer_ = renderer;
  shapes_ = &shapes;
  text_ = &text;
  // A Shapes that already has a renderer keeps it. Only an unset one is given the renderer passed
  // in here.
  if (shapes.Renderer() == nullptr) shapes.SetRenderer(renderer);
  return true;
}

// Tries three steps in order: a described look for the name, a described look for the fallback,
// and last whatever Find gives for the name. The fallback therefore wins over an undescribed match
// of the name itself. Callers allow for a null result: the tunnel and effect passes skip the item,
// and Paint draws nothing for it.
const Look* WorldRenderer::LookFor(std::string_view name, std::string_view fallback) const {
  if (const Look* look = looks_.FindDescribed(name)) return look;
  if (!fallback.empty()) {
    if (const Look* look = looks_.FindDescribed(fallback)) return look;
  }
  return looks_.Find(name);
}

// Appends an item and fills in what is common to all kinds: position and scale from the object's
// transform. Passes that pass no object, such as sky and ground, get the item's defaults and set
// what they need. The caller then fills the rest through the returned reference.
WorldDrawItem& WorldRenderer::Add(WorldItemKind kind, WorldBand band, const engine::SceneObject* object) {
  items_.emplace_back();
  WorldDrawItem& item = items_.back();
  item.kind = kind;
  item.band = band;
  item.object = object;
  if (object != nullptr) {
    const engine::Vector3 p = object->GetTransform().Position();
    item.x = p.x;
    item.y = p.y;
    // The sign is dropped because a negative x scale only means the thing is mirrored, and facing
    // is carried separately in isFacingRight. A scale of -2 is drawn at size 2. Zero is replaced
    // by 1 below, so a thing scaled flat is still drawn.
    item.scale = std::fabs(object->GetTransform().LossyScale().x);
    if (item.scale <= 0.0f) item.scale = 1.0f;
  }
  return item;
}

// The game's rule for moving actors: lower on the screen draws in front.
void WorldRenderer::OrderByHeight(WorldDrawItem& item) const {
  // The first key holds the height order on layer 0. The second breaks ties with the instance id,
  // so two actors at the same height do not swap places from one frame to the next, which
  // std::sort alone would not promise. The large base of 2^40 lies above any 32-bit id.
  item.order[0] = LayerAndOrder(0, engine::Renderer2D::SortingOrderForHeight(item.y));
  item.order[1] = (std::int64_t{1} << 40) + (item.object != nullptr ? item.object->GetInstanceID() : 0);
  item.order[2] = 0;
  item.order[3] = item.order[1];
}

float WorldRenderer::FlashFor(const engine::SceneObject& object, int hp) {
  // Notices a hit by comparing hp with the value stored under the same instance id at the previous
  // call, then returns a strength that falls from 1 to 0 over kFlashSeconds. Halfway through it
  // returns 0.5. It runs on scene time, so a flash holds still while the scene clock stands. An
  // object needs to be passed here each frame, because a drop is only seen against the last stored
  // value.
  const int id = object.GetInstanceID();
  if (id < 0) return 0.0f;
  const std::size_t index = static_cast<std::size_t>(id);
  // The memory is a plain vector indexed by instance id, so it grows to the largest id seen.
  // Growing has to come before the reference below is taken.
  if (index >= memo_.size()) memo_.resize(index + 1);
  Memo& memo = memo_[index];
  // Only a drop from a stored value of zero or more counts, so healing never flashes, and a new
  // hit during a flash starts it again at full strength.
  if (memo.hp >= 0 && hp < memo.hp) memo.flashStart = sceneTime_;
  // Stored on every call, rise or fall. Were it updated only on damage, a heal followed by a small
  // hit could go unnoticed.
  memo.hp = hp;
  if (memo.flashStart < 0.0) return 0.0f;
  const double since = sceneTime_ - memo.flashStart;
  return since < 0.0 || since > kFlashSeconds ? 0.0f : 1.0f - static_cast<float>(since / kFlashSeconds);
}

// ---------------------------------------------------------------- collect

const std::vector<WorldDrawItem>& WorldRenderer::Collect(engine::Scene& scene, const SDL_Rect& viewport,
                                                         double /*realSeconds*/) {
  items_.clear();
  // A scene's clock never runs back, so a clock behind the last one seen is a
  // new scene even at the old one's address (the front end builds each
  // level's scene in the same place).
  const double now = scene.GetTime().TimeSinceStart();
  if (lastScene_ != &scene || now < lastSceneTime_) {
    // A new scene: its objects are new, and so is the memory of them.
    lastScene_ = &scene;
    // Without this, a new object that got the same instance id as an old one would be compared
    // with the old one's hp and could flash on its first frame.
    memo_.clear();
    scroll_ = 0.0f;
    // A negative time marks that there is no previous frame, so the scroll step below is skipped
    // once and the ground does not jump by the new scene's whole elapsed time.
    lastSceneTime_ = -1.0;
  }
  // The view is rebuilt from the main camera each frame, so camera moves and window resizes take
  // effect at once. A scene without a camera is shown around the world's origin at the default
  // size.
  const engine::Camera2D* camera = engine::Camera2D::Main(scene);
  view_ = camera != nullptr ? WorldView::FromCamera(*camera, viewport)
                            : WorldView::Fit(0.0f, 0.0f, engine::Camera2D::kDefaultOrthographicSize, viewport);
  sceneTime_ = scene.GetTime().TimeSinceStart();

  // The ground moves by the travel speed over scaled time, and stands with
  // the travel pause, like the game's own background layers.
  groundSpeed_ = 0.0f;
  if (const auto* parallax = scene.FindObjectOfType<game::ParallaxManager>()) {
    if (parallax->isCanParallax && !game::GameManager::IsPauseGame()) groundSpeed_ = parallax->currentSpeedMove;
  }
  // Distance is speed times the scene time since the last frame: 5 units per second over 0.02
  // seconds adds 0.1. Scene time that has not advanced adds nothing, so calling Collect twice in
  // the same scene frame does not move the ground twice.
  if (lastSceneTime_ >= 0.0 && sceneTime_ > lastSceneTime_) {
    scroll_ += groundSpeed_ * static_cast<float>(sceneTime_ - lastSceneTime_);
    // Keep the float precise over a long run; every repeating pattern divides this.
    constexpr float kWrap = 7200.0f;
    if (scroll_ > kWrap) scroll_ -= kWrap;
  }
  lastSceneTime_ = sceneTime_;

  // The scroll and ground speed have to be settled before these passes, because the scenery and
  // train passes copy them into their items. The order of the passes does not decide what covers
  // what, as the sort below does that.
  CollectScenery(scene);
  CollectStation(scene);
  CollectSeeds(scene);
  CollectEnemies(scene);
  CollectOtherSkeletons(scene);
  CollectTrain(scene);
  CollectTunnel(scene);
  CollectBullets(scene);
  CollectEffects(scene);
  CollectBars(scene);
  CollectTexts(scene);

  // The band decides first, and within a band the four keys are compared from the first to the
  // last until two differ. Items equal in all of them compare false both ways, as std::sort
  // requires, and may then come out in either order, which is why the passes put an instance id
  // into one of the keys where they have no other tie-break.
  std::sort(items_.begin(), items_.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
    if (a.band != b.band) return a.band < b.band;
    for (int i = 0; i < 4; ++i) {
      if (a.order[i] != b.order[i]) return a.order[i] < b.order[i];
    }
    return false;
  });
  return items_;
}

void WorldRenderer::CollectScenery(engine::Scene& scene) {
  const game::UiManager* ui = game::UiManager::InstanceIfAny();
  // The sky follows the background image the game's UI has chosen. With no UI manager, an empty
  // name, or a look whose shape is not a sky, the pointer stays null. The sky item is still added,
  // since Paint hands its look on before the test that drops items without one.
  const Look* sky = ui != nullptr && !ui->bgImg.empty() ? looks_.FindDescribed(ui->bgImg) : nullptr;
  if (sky != nullptr && sky->shape != LookShape::Sky) sky = nullptr;
  WorldDrawItem& skyItem = Add(WorldItemKind::Sky, WorldBand::Sky, nullptr);
  skyItem.look = sky;
  skyItem.speed = groundSpeed_;
  // Behind every layer, whatever their draw orders.
  skyItem.order[0] = std::numeric_limits<std::int64_t>::min();
  layers_.clear();
  scene.FindObjectsOfType(layers_);
  for (const game::Paralax* layer : layers_) {
    const engine::SceneObject& object = layer->Object();
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (!object.ActiveInScene() || sprite == nullptr || !sprite->IsEnabled()) continue;
    const Look* look = looks_.FindDescribed(sprite->Sprite());
    // This test must stay: Paint dereferences the look of a Layer item without checking it.
    if (look == nullptr) continue;
    WorldDrawItem& item = Add(WorldItemKind::Layer, WorldBand::Sky, &object);
    item.look = look;
    const engine::Vector3 at = object.GetTransform().Position();
    item.x = at.x;
    item.y = at.y;
    item.width = layer->length;
    // Layers keep the sort key of their own sprite, so they overlap each other as they are ordered
    // in the scene.
    sprite->SortKey(item.order);
  }
  WorldDrawItem& ground = Add(WorldItemKind::Ground, WorldBand::Ground, nullptr);
  ground.scroll = scroll_;
  ground.speed = groundSpeed_;
  ground.y = looks_.GetScenery().railY;
  // The ground takes its colour from the sky's look, so both change together when the background
  // does.
  ground.color = BackdropGround(sky);
}

void WorldRenderer::CollectTrain(engine::Scene& scene) {
  trains_.clear();
  scene.FindObjectsOfType(trains_);
  for (game::TrainController* train : trains_) {
    const engine::SceneObject& object = train->Object();
    const auto* skeleton = object.GetComponent<engine::SkeletonAnimation>();
    const engine::SkeletonData* data = skeleton != nullptr ? skeleton->GetSkeletonData() : nullptr;
    WorldDrawItem& item = Add(WorldItemKind::Train, WorldBand::Train, &object);
    // The look is found by the name of the skeleton's data, not by the object's name, so trains
    // that share a data name are drawn alike. Without a skeleton the name is empty and the
    // fallback is tried.
    item.look = LookFor(data != nullptr ? std::string_view(data->Name()) : std::string_view(), "Train_");
    const AnimPose pose = PoseOf(skeleton);
    item.cycle = pose.cycle;
    // Animation states are told by a part of the name, so any animation with "Move" in its name
    // turns on the bob. Renaming an animation in the game data can therefore change the drawing
    // without any error.
    item.isMoving = Contains(pose.name, "Move");
    item.isDying = Contains(pose.name, "Die");
    // Below half health the train gets darker paint and cracks. At exactly 0.5 it still looks
    // whole.
    item.isDamaged = train->PercentHp() < 0.5f;
    item.flash = FlashFor(object, train->CurrentHp());
    item.speed = groundSpeed_;
    item.scroll = scroll_;
    item.isFacingRight = true;
    OrderByHeight(item);

    game::BaseGun* gun = train->Gun();
    if (gun == nullptr || !gun->Object().ActiveInScene()) continue;
    const auto* gunSkeleton = gun->Object().GetComponent<engine::SkeletonAnimation>();
    const engine::SkeletonData* gunData = gunSkeleton != nullptr ? gunSkeleton->GetSkeletonData() : nullptr;
    WorldDrawItem& g = Add(WorldItemKind::Gun, WorldBand::Train, &gun->Object());
    g.look = LookFor(gunData != nullptr ? std::string_view(gunData->Name()) : std::string_view(), "Gun_");
    // The gun is drawn around its pivot and takes its angle from it, so it turns about the mount.
    // Without a pivot it stays at the gun object's own position.
    if (const engine::Transform* pivot = gun->Pivot()) {
      const engine::Vector3 p = pivot->Position();
      g.x = p.x;
      g.y = p.y;
      g.angle = pivot->EulerAngles().z;
    }
    const AnimPose gunPose = PoseOf(gunSkeleton);
    // The animation has to match the gun's own shooting animation in full. The test for an empty
    // name keeps a gun that plays nothing from counting as shooting when its shootAnim is empty as
    // well.
    g.isAttacking = !gunPose.name.empty() && gunPose.name == gun->shootAnim;
    g.cycle = gunPose.cycle;
    g.isFacingRight = true;
    // Over the train body.
    g.order[0] = item.order[0];
    g.order[1] = item.order[1] + 1;
    g.order[3] = item.order[3] + 1;
  }
}

void WorldRenderer::CollectEnemies(engine::Scene& scene) {
  enemies_.clear();
  scene.FindObjectsOfType(enemies_);
  // Looked up afresh: the train list is filled later in the frame, so it
  // still holds the last frame's train, which a rebuilt scene has freed.
  const game::TrainController* train = scene.FindObjectOfType<game::TrainController>();
  const float trainX = train != nullptr ? train->GetTransform().Position().x : 0.0f;
  for (game::BaseEnemy* enemy : enemies_) {
    const engine::SceneObject& object = enemy->Object();
    WorldDrawItem& item = Add(WorldItemKind::Enemy, WorldBand::Enemies, &object);
    const engine::SkeletonData* data = enemy->skeleton != nullptr ? enemy->skeleton->GetSkeletonData() : nullptr;
    const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(enemy->mesh);
    std::string_view spriteName = sprite != nullptr ? std::string_view(sprite->Sprite()) : std::string_view();
    // With skeleton data its name is looked up first and the sprite's name is the fallback.
    // Without it, the sprite's name serves as both.
    item.look = LookFor(data != nullptr ? std::string_view(data->Name()) : spriteName, spriteName);
    const AnimPose pose = PoseOf(enemy->skeleton);
    item.cycle = pose.cycle;
    item.isMoving = !pose.name.empty() && pose.name == enemy->moveAnim;
    item.isAttacking = !pose.name.empty() && pose.name.find("Attack") != std::string_view::npos;
    item.isDying = enemy->isDeath;
    // Enemies are turned towards the train whatever their own transform says: one at x = -3 faces
    // right when the train is at 0. With no train in the scene they face the world's x = 0.
    item.isFacingRight = item.x < trainX;
    item.flash = FlashFor(object, enemy->currentHp);
    // An enemy with a mesh keeps that mesh's sort key, so its overlap matches the one the game
    // gives it. The height rule is used only when there is no mesh to ask.
    if (enemy->mesh != nullptr) {
      enemy->mesh->SortKey(item.order);
      item.alpha = enemy->mesh->Alpha();
    } else {
      OrderByHeight(item);
    }
  }
  bosses_.clear();
  scene.FindObjectsOfType(bosses_);
  for (game::BaseBoss* boss : bosses_) {
    const engine::SceneObject& object = boss->Object();
    if (boss->mesh != nullptr && !boss->mesh->Object().ActiveInScene()) {
      continue;  // its body is gone (the small Vorrlok's smoke death)
    }
    // A boss may carry its skeleton on a child object, so the search goes below the boss itself,
    // unlike the one for trains.
    const auto* skeleton = object.GetComponentInChildren<engine::SkeletonAnimation>();
    const engine::SkeletonData* data = skeleton != nullptr ? skeleton->GetSkeletonData() : nullptr;
    WorldDrawItem& item = Add(WorldItemKind::Boss, WorldBand::Enemies, &object);
    item.look = LookFor(data != nullptr ? std::string_view(data->Name()) : std::string_view(object.Name()), "Boss_");
    const AnimPose pose = PoseOf(skeleton);
    item.cycle = pose.cycle;
    item.isMoving = Contains(pose.name, "Move");
    item.isAttacking = Contains(pose.name, "Attack");
    // Either sign is enough: the game's own flag, or a death animation that is already playing.
    item.isDying = boss->IsDeath() || Contains(pose.name, "Death");
    item.isFacingRight = item.x < trainX;
    item.flash = FlashFor(object, boss->currentHp);
    OrderByHeight(item);
  }
}

void WorldRenderer::CollectStation(engine::Scene& scene) {
  stations_.clear();
  scene.FindObjectsOfType(stations_);
  for (game::Station* station : stations_) {
    WorldDrawItem& item = Add(WorldItemKind::Station, WorldBand::Station, &station->Object());
    // PaintStation takes no look, but Paint drops items of this kind when their look is null. The
    // gate's look is looked up here so that the item gets through.
    item.look = LookFor("StationGate", "");
    item.isDamaged = station->isCheckpointLook;  // the small checkpoint: no platform
    item.width = 2.0f * station->offset;
    // Stations and their gates are stood on the rail, whatever height their objects have in the
    // scene. Their painters draw upwards from y = 0, so this y is the bottom edge.
    item.y = looks_.GetScenery().railY;
    for (engine::SkeletonAnimation* gate : {station->leftGate, station->rightGate}) {
      if (gate == nullptr || !gate->Object().ActiveInScene()) continue;
      const bool isOpen = gate == station->leftGate ? station->isLeftGateOpen : station->isRightGateOpen;
      WorldDrawItem& g = Add(WorldItemKind::Gate, WorldBand::Station, &gate->Object());
      const engine::SkeletonData* data = gate->GetSkeletonData();
      g.look = LookFor(data != nullptr ? std::string_view(data->Name()) : std::string_view(), "StationGate");
      g.y = looks_.GetScenery().railY;
      const AnimPose pose = PoseOf(gate);
      // How far the panel is up: rising while opening, falling while closing.
      float openness = isOpen ? 1.0f : 0.0f;
      // A gate at rest takes 1 or 0 from its open flag, and a running animation overrides that. A
      // quarter of the way through opening gives 0.25, and a quarter through closing gives 0.75.
      // PaintGate reads the result from cycle, which for gates means openness and not animation
      // time.
      if (Contains(pose.name, "Open")) openness = pose.cycle;
      if (Contains(pose.name, "Close")) openness = 1.0f - pose.cycle;
      g.cycle = openness;
      g.order[1] = 1 + gate->Object().GetInstanceID();
    }
  }
}

void WorldRenderer::CollectSeeds(engine::Scene& scene) {
  seeds_.clear();
  scene.FindObjectsOfType(seeds_);
  for (game::ExpSeed* seed : seeds_) {
    const engine::SceneObject& object = seed->Object();
    WorldDrawItem& item = Add(WorldItemKind::Seed, WorldBand::Seeds, &object);
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    item.look = LookFor(sprite != nullptr ? std::string_view(sprite->Sprite()) : std::string_view(object.Name()),
                        "ExpSeedBlue");
    item.isMoving = seed->IsFlying();
    // Not an animation time: a number fixed by the seed's id, which PaintGem uses as a phase. It
    // makes seeds lying side by side pulse out of step, and it stays the same from frame to frame.
    item.cycle = Hash01(static_cast<std::uint32_t>(object.GetInstanceID()), 7);
    if (sprite != nullptr) {
      sprite->SortKey(item.order);
      item.alpha = sprite->Alpha();
    } else {
      OrderByHeight(item);
    }
  }
}

void WorldRenderer::CollectBullets(engine::Scene& scene) {
  bullets_.clear();
  scene.FindObjectsOfType(bullets_);
  for (game::BaseBullet* bullet : bullets_) {
    const engine::SceneObject& object = bullet->Object();
    // Both kinds are collected as BaseBullet, and the cast tells them apart. The difference picks
    // the item kind, the fallback look and, in PaintBullet, the outline.
    const bool isEnemy = dynamic_cast<const game::EnemyBullet*>(bullet) != nullptr;
    WorldDrawItem& item = Add(isEnemy ? WorldItemKind::EnemyBullet : WorldItemKind::Bullet, WorldBand::Bullets, &object);
    item.look = LookFor(object.Name(), isEnemy ? "EnemyBullet_" : "Bullet_");
    float vx = 0.0f;
    float vy = 0.0f;
    if (bullet->rb != nullptr) {
      vx = bullet->rb->Velocity().x;
      vy = bullet->rb->Velocity().y;
    }
    item.speed = std::sqrt(vx * vx + vy * vy);
    // A moving bullet points along its velocity, so it stays aligned even if its transform is
    // never turned: a velocity of (0, -5) gives -90 degrees. Below a thousandth of a unit per
    // second the direction would be meaningless, so the transform's rotation is used, turned by
    // 180 when dirBullet is negative.
    if (item.speed > 1e-3f) {
      item.angle = std::atan2(vy, vx) * 180.0f / kPi;
    } else {
      item.angle = object.GetTransform().EulerAngles().z + (bullet->dirBullet < 0 ? 180.0f : 0.0f);
    }
    item.isFacingRight = true;
    item.order[1] = object.GetInstanceID();
  }
}

// Skeletons no typed pass claimed: crew, staff, mine carts, bosses' minions.
void WorldRenderer::CollectOtherSkeletons(engine::Scene& scene) {
  skeletons_.clear();
  scene.FindObjectsOfType(skeletons_);
  for (engine::SkeletonAnimation* skeleton : skeletons_) {
    const engine::SceneObject& object = skeleton->Object();
    // Things that the other passes draw are left out here, otherwise they would be painted twice.
    // Trains and guns are recognised on the object itself, and enemies, bosses and stations also
    // one level up, where the skeleton sits on a child.
    if (object.GetComponent<game::TrainController>() != nullptr || object.GetComponent<game::BaseGun>() != nullptr ||
        OnSelfOrParent<game::BaseEnemy>(object) != nullptr || OnSelfOrParent<game::BaseBoss>(object) != nullptr ||
        OnSelfOrParent<game::Station>(object) != nullptr) {
      continue;
    }
    const engine::SkeletonData* data = skeleton->GetSkeletonData();
    if (data == nullptr) continue;
    const Look* look = looks_.FindDescribed(data->Name());
    // Only names with a described look are drawn here. There is no fallback as in LookFor, so an
    // unknown skeleton is left out and not shown as a plain box. Effect shapes are passed over
    // because they are painted from a progress value that this pass does not set.
    if (look == nullptr || IsEffectShape(look->shape)) continue;
    WorldDrawItem& item = Add(WorldItemKind::Crew, WorldBand::Crew, &object);
    item.look = look;
    const AnimPose pose = PoseOf(skeleton);
    item.cycle = pose.cycle;
    item.pose = pose.name;
    item.isMoving = Contains(pose.name, "Move") || Contains(pose.name, "Climb");
    item.isAttacking = Contains(pose.name, "Fire") || Contains(pose.name, "Shoot") || Contains(pose.name, "Fix");
    item.isDying = Contains(pose.name, "Death") || Contains(pose.name, "Die");
    // Read from the transform directly, because the scale stored by Add has already lost its sign.
    item.isFacingRight = object.GetTransform().LossyScale().x >= 0.0f;
    OrderByHeight(item);
  }
  // Sprites of anything else (boosters, props), drawn by their looks.
  sprites_.clear();
  scene.FindObjectsOfType(sprites_);
  for (engine::SpriteRenderer* sprite : sprites_) {
    const engine::SceneObject& object = sprite->Object();
    // Seeds, enemies, bosses, tunnels and background layers have passes of their own. A new pass
    // for something that carries a SpriteRenderer needs a matching exclusion here.
    if (!sprite->IsEnabled() || object.GetComponent<game::ExpSeed>() != nullptr ||
        OnSelfOrParent<game::BaseEnemy>(object) != nullptr || OnSelfOrParent<game::BaseBoss>(object) != nullptr ||
        OnSelfOrParent<game::Tunnel>(object) != nullptr || object.GetComponent<game::Paralax>() != nullptr) {
      continue;
    }
    const Look* look = looks_.FindDescribed(sprite->Sprite());
    if (look == nullptr || IsEffectShape(look->shape)) continue;
    WorldDrawItem& item = Add(WorldItemKind::Sprite, WorldBand::Crew, &object);
    item.look = look;
    item.alpha = sprite->Alpha();
    item.isFacingRight = !sprite->FlipX();
    sprite->SortKey(item.order);
  }
}

// The tunnel the train passes through: as long as it was drawn, over the train.
void WorldRenderer::CollectTunnel(engine::Scene& scene) {
  // The width comes from the tunnel itself and the height from the look, so one look serves
  // tunnels of every length.
  tunnels_.clear();
  scene.FindObjectsOfType(tunnels_);
  for (const game::Tunnel* tunnel : tunnels_) {
    const engine::SceneObject& object = tunnel->Object();
    if (!object.ActiveInScene()) continue;
    const Look* look = LookFor("Tunnel", "");
    if (look == nullptr) continue;
    WorldDrawItem& item = Add(WorldItemKind::Tunnel, WorldBand::Tunnel, &object);
    item.look = look;
    item.width = tunnel->tunelLength;
    item.isFacingRight = true;
    item.order[1] = object.GetInstanceID();
  }
}

void WorldRenderer::CollectEffects(engine::Scene& scene) {
  effects_.clear();
  scene.FindObjectsOfType(effects_);
  for (engine::ParticleEffect* fx : effects_) {
    if (!fx->IsEnabled() || !fx->IsPlaying(false)) continue;
    const engine::SceneObject& object = fx->Object();
    const engine::SceneObject* parent = object.Parent();
    // Bullets draw their own streaks.
    if (parent != nullptr && parent->GetComponent<game::BaseBullet>() != nullptr) continue;
    const Look* look = LookFor(object.Name(), "");
    if (look == nullptr) continue;
    WorldDrawItem& item = Add(WorldItemKind::Effect, WorldBand::Effects, &object);
    item.look = look;
    item.effect = fx;
    // A duration of zero or less is replaced by 1 so that the progress division below stays
    // finite.
    const float duration = fx->Duration() > 0.0f ? fx->Duration() : 1.0f;
    // While an effect emits or loops, progress is its time over its duration. Otherwise it starts
    // at 1, where the burst painters have faded to nothing, and the block below brings it down
    // only if particles are still alive.
    item.progress = fx->IsEmitting() || fx->main.loop ? Clamp01(fx->Time() / duration) : 1.0f;
    if (!fx->IsEmitting() && !fx->main.loop && fx->ParticleCount() > 0) {
      // Emission is over and the last particles fade: finish the burst with them.
      float oldest = 0.0f;
      // Looks for the particle nearest its end, measured as age over lifetime. One with no
      // lifetime counts as spent. If the time share is 0.5 and the oldest particle is at 0.8,
      // progress becomes 0.8.
      for (std::size_t i = 0; i < fx->ParticleCount(); ++i) {
        const engine::Particle& p = fx->Particles()[i];
        oldest = std::max(oldest, p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f);
      }
      item.progress = Clamp01(std::max(Clamp01(fx->Time() / duration), oldest));
    }
    item.angle = object.GetTransform().EulerAngles().z;
    item.isFacingRight = true;
    // Trails of seeds take the seed's colour.
    if (parent != nullptr && look->shape == LookShape::Particles) {
      if (parent->GetComponent<game::ExpSeed>() != nullptr) {
        if (const auto* sprite = parent->GetComponent<engine::SpriteRenderer>()) {
          if (const Look* seedLook = looks_.FindDescribed(sprite->Sprite())) item.color = seedLook->fill;
        }
      }
    }
    // White is read as no colour chosen yet, and the effect's own fill takes its place. A seed
    // whose fill is pure white therefore ends up with the effect's colour too.
    if (item.color.r == 255 && item.color.g == 255 && item.color.b == 255) item.color = look->fill;
    item.order[1] = object.GetInstanceID();
  }
}

void WorldRenderer::CollectBars(engine::Scene& scene) {
  bars_.clear();
  scene.FindObjectsOfType(bars_);
  for (game::HealBar* bar : bars_) {
    const engine::SceneObject& object = bar->Object();
    const engine::SceneObject* owner = object.Parent();
    // Bars hang on a world thing (train, enemy, boss); UI-only bars have their images drawn by the UI.
    if (owner == nullptr || bar->hpImmediateImg != nullptr) continue;
    // A bar whose maximum is not set up yet has no meaningful share to show, so it is left out.
    if (bar->maxHp <= 0) continue;
    const bool isTrain = owner->GetComponent<game::TrainController>() != nullptr;
    WorldDrawItem& item = Add(WorldItemKind::HealthBar, WorldBand::Bars, &object);
    item.fill = Clamp01(bar->ImmediateFill());
    item.trailFill = Clamp01(bar->SmoothFill());
    item.isDamaged = !isTrain;  // enemy colours
    // Width is in world units and already includes the enemy's scale, so PaintBar must not apply
    // it again. An enemy bar at scale 2 is 1.8 wide, and very small scales stop at 0.45 so the bar
    // stays readable. The train's bar is 2.6 at any scale.
    item.width = isTrain ? 2.6f : 0.9f * std::max(item.scale, 0.5f);
    item.color = isTrain ? palette::kBarTrain : palette::kBarEnemy;
    OrderByHeight(item);
  }
}

void WorldRenderer::CollectTexts(engine::Scene& scene) {
  texts_.clear();
  scene.FindObjectsOfType(texts_);
  for (engine::TextMesh* text : texts_) {
    if (!text->IsEnabled() || text->Text().empty() || text->Alpha() <= 0.0f) continue;
    const engine::SceneObject& object = text->Object();
    WorldDrawItem& item = Add(WorldItemKind::Text, WorldBand::Texts, &object);
    item.text = text->Text();
    // Text height follows the vertical scale, while the scale stored by Add is the horizontal one.
    // The absolute value keeps a flipped text from getting a negative size.
    item.textHeight = text->LineHeight() * std::fabs(object.GetTransform().LossyScale().y);
    SDL_Color color = ToSdl(text->GetColor());
    // The pools' texts are white in the scene; colour them by what they say.
    if (object.Name() == "CritDamageText") color = SDL_Color{palette::kAbilityBullet.r, palette::kAbilityBullet.g,
                                                            palette::kAbilityBullet.b, color.a};
    // Only the three colour channels are replaced. The alpha still comes from the text, so a
    // number that fades out in the game fades here as well.
    if (object.Name() == "CoinText") color = SDL_Color{palette::kBrass.r, palette::kBrass.g, palette::kBrass.b, color.a};
    item.color = color;
    item.alpha = text->Alpha();
    text->SortKey(item.order);
  }
}

// ---------------------------------------------------------------- paint

void WorldRenderer::Draw(engine::Scene& scene, const SDL_Rect& viewport, double realSeconds) {
  // Collecting comes before the test for shapes, so the item list is up to date even when Open has
  // not been called and nothing can be painted.
  Collect(scene, viewport, realSeconds);
  if (shapes_ == nullptr) return;
  // The renderer given to Open is used first, and the one inside Shapes is the second choice. It
  // is needed here only for clipping.
  SDL_Renderer* r = renderer_ != nullptr ? renderer_ : shapes_->Renderer();
  SDL_Rect clip = viewport;
  if (r != nullptr) SDL_RenderSetClipRect(r, &clip);
  for (const WorldDrawItem& item : items_) Paint(item, realSeconds);
  // Clipping is switched off at the end, not set back to what it was. A caller that had its own
  // clip rect has to set it again after Draw.
  if (r != nullptr) SDL_RenderSetClipRect(r, nullptr);
}

namespace {

// Paints from back to front: the earth, its tufts, the ballast, the sleepers, then the rail.
// Everything is placed relative to railY, and only the tufts and sleepers use the scroll, because
// the plain bands look the same wherever they are.
void PaintGround(Shapes& s, const WorldView& v, const Scenery& scenery, float scroll, SDL_Color color) {
  const SDL_FRect& vp = v.viewport;
  const float k = v.pixelsPerUnit;
  const float top = v.ToScreen(0.0f, scenery.railY - 0.05f).y;
  s.FillRect(vp.x, top, vp.w, vp.y + vp.h - top, color);
  // Four fifths of each channel, so the tufts suit any ground colour: 200 becomes 160.
  const SDL_Color dark{static_cast<Uint8>(color.r * 4 / 5), static_cast<Uint8>(color.g * 4 / 5),
                       static_cast<Uint8>(color.b * 4 / 5), 255};
  // Tufts and stones scroll with the ground so its speed reads even off the track.
  const float cell = 1.7f;
  // Cells are numbered along the scrolled ground, not the screen, and only those in view are
  // visited. The extra cell on each side keeps tufts from popping in at the edges, since a tuft
  // can lie anywhere in its cell.
  const float first = std::floor((v.Left() + scroll) / cell) - 1.0f;
  const float last = std::ceil((v.Right() + scroll) / cell) + 1.0f;
  for (float i = first; i <= last; i += 1.0f) {
    // The cell's number seeds the hash, so a tuft keeps its place and size while it travels across
    // the screen. std::fmod keeps the sign of i, so for -1 it gives -1, and adding 4096 makes that
    // 4095, a positive value before the cast to unsigned.
    const std::uint32_t id = static_cast<std::uint32_t>(static_cast<int>(std::fmod(i, 4096.0f) + 4096.0f));
    for (std::uint32_t j = 0; j < 2; ++j) {
      const float wx = i * cell - scroll + Hash01(id, 31 + j) * cell;
      // Tufts start 0.6 below the rail and reach down another 45 percent of the view's height. In
      // a view 10 units high that is from 0.6 to 5.1 below the rail.
      const float wy = scenery.railY - 0.6f - Hash01(id, 41 + j) * (v.Top() - v.Bottom()) * 0.45f;
      const SDL_FPoint p = v.ToScreen(wx, wy);
      const float r = (0.05f + 0.08f * Hash01(id, 51 + j)) * k;
      s.FillEllipse(p.x, p.y, r * 1.6f, r, 0.0f, dark);
    }
  }
  // Ballast bed, sleepers (moving with the ground) and the rail.
  const float bedTop = v.ToScreen(0.0f, scenery.railY - 0.12f).y;
  const float bedBottom = v.ToScreen(0.0f, scenery.railY - 0.42f).y;
  s.FillRect(vp.x, bedTop, vp.w, bedBottom - bedTop, palette::kBallast);
  const float spacing = scenery.sleeperSpacing;
  const float offset = std::fmod(scroll, spacing);
  // Starts at or before the left edge and runs one spacing past the right edge, so no gap opens
  // while scrolling. With a spacing of 1, a left edge of -8.9 and a scroll of 3.25, the first
  // sleeper sits at -9 - 0.25 = -9.25. The loop steps by the spacing, so it counts on a positive
  // value.
  for (float wx = std::floor(v.Left() / spacing) * spacing - offset; wx < v.Right() + spacing; wx += spacing) {
    const SDL_FPoint p = v.ToScreen(wx, scenery.railY - 0.08f);
    s.FillRect(p.x - 0.22f * k, p.y, 0.44f * k, 0.2f * k, palette::kSleeper);
  }
  const float railTop = v.ToScreen(0.0f, scenery.railY).y;
  s.FillRect(vp.x, railTop, vp.w, 0.1f * k, palette::kRail);
  s.FillRect(vp.x, railTop + 0.1f * k, vp.w, 0.04f * k, palette::kSteelDark);
}

// Draws the train facing right around its origin, from the shadow up to the wheels, each part
// covering the ones before it. The body parts carry bob and sag in their heights and the wheels
// carry neither, so the body moves on its springs while the wheels stay on the rail. A new body
// part needs both terms, or it will come loose from the rest when the train moves or dies.
void PaintTrain(const Local& L, const WorldDrawItem& item, const Look& look, float ink) {
  const float w = look.width;
  const float h = look.height;
  // Die: the train sags, tilts and blackens.
  const float die = item.isDying ? item.cycle : 0.0f;
  SDL_Color body = item.isDamaged ? palette::Mix(look.fill, palette::kInk, 0.2f) : look.fill;
  // The death share runs with the animation, so the paint reaches half ink at its end. The flash
  // is added after the darkening, which lets a last hit still show.
  body = palette::Mix(body, palette::kInk, die * 0.5f);
  body = Flashed(body, item.flash);
  const SDL_Color trim = Flashed(palette::Mix(look.accent, palette::kInk, die * 0.5f), item.flash);
  const SDL_Color dark = palette::Mix(body, palette::kInk, 0.45f);
  // The body is set 0.2 back from the origin. A train 4 wide runs from -2.2 to 1.8.
  const float x0 = -w * 0.5f - 0.2f;  // back
  const float x1 = w * 0.5f - 0.2f;   // front
  const float floorY = -0.45f;
  // Two small bounces per animation cycle, each 0.025 units up and down.
  const float bob = item.isMoving ? 0.025f * std::sin(item.cycle * kTau * 2.0f) : 0.0f;
  const float sag = -die * 0.25f;

  L.Ellipse(0.0f - 0.2f, -0.78f, w * 0.55f, 0.14f, 0.0f, palette::kShadow, palette::kShadow, 0.0f);
  // Chassis.
  L.Box(x0 + 0.1f, -0.78f + sag, x1 - 0.3f, floorY + bob + sag, palette::kSteelDark, palette::kInk, ink);
  // Cowcatcher at the front.
  L.PolyOutlined({{x1 - 0.45f, -0.8f + sag}, {x1 + 0.25f, -0.8f + sag}, {x1 - 0.45f, -0.2f + sag}}, trim,
                 palette::kInk, ink * 0.8f);
  // Cab at the back, boiler in front with brass bands, smokestack, lamp.
  const float cabX1 = x0 + w * 0.34f;
  L.Box(x0, floorY + bob + sag, cabX1, h * 0.72f + bob + sag, body, palette::kInk, ink);
  L.Box(x0 - 0.08f, h * 0.72f + bob + sag, cabX1 + 0.12f, h * 0.72f + 0.16f + bob + sag, dark, palette::kInk, ink);
  L.Box(x0 + 0.22f, h * 0.32f + bob + sag, cabX1 - 0.22f, h * 0.6f + bob + sag,
        palette::Mix(palette::kWindow, palette::kInk, die), palette::kInk, ink * 0.8f);
  L.Box(cabX1, floorY + bob + sag, x1 - 0.35f, h * 0.36f + bob + sag, body, palette::kInk, ink);
  L.Ellipse(x1 - 0.35f, (floorY + h * 0.36f) * 0.5f + bob + sag, 0.2f, (h * 0.36f - floorY) * 0.5f, 0.0f, dark,
            palette::kInk, ink);
  for (int i = 1; i <= 3; ++i) {
    // The three brass bands sit at a quarter, a half and three quarters of the boiler's length, so
    // they spread evenly for a train of any width.
    const float bx = cabX1 + (x1 - 0.35f - cabX1) * static_cast<float>(i) / 4.0f;
    L.Box(bx - 0.06f, floorY + bob + sag, bx + 0.06f, h * 0.36f + bob + sag, trim, trim, 0.0f);
  }
  const float stackX = x1 - 0.9f;
  L.Box(stackX - 0.16f, h * 0.36f + bob + sag, stackX + 0.16f, h * 0.62f + bob + sag, dark, palette::kInk, ink);
  L.Box(stackX - 0.24f, h * 0.62f + bob + sag, stackX + 0.24f, h * 0.7f + bob + sag, dark, palette::kInk, ink);
  L.Circle(x1 - 0.12f, h * 0.22f + bob + sag, 0.13f, palette::Mix(palette::kWindow, palette::kInk, die),
           palette::kInk, ink * 0.8f);
  // Roof mount of the gun.
  L.Box(0.05f, h * 0.36f + bob + sag, 0.55f, h * 0.46f + bob + sag, dark, palette::kInk, ink);
  if (item.isDamaged) {
    L.Segment(cabX1 + 0.3f, 0.6f + sag, cabX1 + 0.55f, 0.25f + sag, 0.05f, palette::kInk);
    L.Segment(cabX1 + 0.55f, 0.25f + sag, cabX1 + 0.45f, -0.05f + sag, 0.05f, palette::kInk);
    L.Segment(x0 + 0.3f, 1.0f + sag, x0 + 0.5f, 0.75f + sag, 0.05f, palette::kInk);
  }
  // Wheels turn with the ground: angle = distance / radius.
  const float radius = 0.3f;
  // In radians. With a radius of 0.3 the wheels go round once every 1.885 units of ground. It is
  // subtracted where it is used because a wheel rolling to the right turns clockwise, and angles
  // here run anticlockwise.
  const float turn = item.scroll / radius;
  const float wheelY = -0.7f;
  const float wheelXs[4] = {x0 + 0.45f, x0 + 1.2f, cabX1 + 0.9f, x1 - 0.95f};
  for (float wx : wheelXs) {
    L.Circle(wx, wheelY, radius, palette::kSteelDark, palette::kInk, ink);
    for (int spoke = 0; spoke < 3; ++spoke) {
      const float a = -turn + static_cast<float>(spoke) * kPi / 3.0f;
      L.Segment(wx - std::cos(a) * radius * 0.85f, wheelY - std::sin(a) * radius * 0.85f,
                wx + std::cos(a) * radius * 0.85f, wheelY + std::sin(a) * radius * 0.85f, 0.04f, palette::kSteel);
    }
    L.Circle(wx, wheelY, radius * 0.28f, trim, palette::kInk, ink * 0.6f);
  }
  // The coupling rod rides on the crank pins.
  const float pinX = std::cos(-turn) * radius * 0.55f;
  const float pinY = std::sin(-turn) * radius * 0.55f;
  L.Segment(wheelXs[0] + pinX, wheelY + pinY, wheelXs[1] + pinX, wheelY + pinY, 0.07f, trim);
  L.Segment(wheelXs[2] + pinX, wheelY + pinY, wheelXs[3] + pinX, wheelY + pinY, 0.07f, trim);
}

// While shooting, the barrel starts 0.18 units back and returns with the square of the time left:
// halfway through the cycle 0.045 remains. Only the barrel parts take the recoil, and the mount at
// the origin, drawn last, covers the barrel's back end and stays still.
void PaintGun(const Local& L, const WorldDrawItem& item, const Look& look, float ink) {
  // Recoil: the barrel jumps back at the shot and eases out again.
  const float recoil = item.isAttacking ? (1.0f - item.cycle) * (1.0f - item.cycle) * 0.18f : 0.0f;
  const float len = look.width;
  const float thick = look.height;
  const SDL_Color fill = look.fill;
  if (look.count > 1) {
    for (int i = 0; i < look.count; ++i) {
      // Spreads several barrels evenly about the middle line. Two barrels sit at -0.17 and 0.17 of
      // the thickness, three at -0.34, 0 and 0.34.
      const float off = (static_cast<float>(i) - static_cast<float>(look.count - 1) * 0.5f) * thick * 0.34f;
      L.Box(0.1f - recoil, off - thick * 0.14f, len - recoil, off + thick * 0.14f, fill, palette::kInk, ink);
    }
  } else {
    L.Box(0.1f - recoil, -thick * 0.5f, len - recoil, thick * 0.5f, fill, palette::kInk, ink);
    L.Box(len * 0.55f - recoil, -thick * 0.5f, len * 0.62f - recoil, thick * 0.5f, look.accent, look.accent, 0.0f);
  }
  L.Box(len - 0.12f - recoil, -thick * 0.62f, len - recoil, thick * 0.62f, look.accent, palette::kInk, ink);
  // The lower limits on both circles keep the mount visible for thin guns.
  L.Circle(0.0f, 0.0f, std::max(thick * 0.85f, 0.24f), look.accent, palette::kInk, ink);
  L.Circle(0.0f, 0.0f, std::max(thick * 0.35f, 0.1f), fill, fill, 0.0f);
}

// Draws spiders and bosses alike. The legs are computed from the animation cycle alone, with no
// state kept between frames. Order matters: both rows of legs come first so that the abdomen, head
// and eyes cover the hips.
void PaintSpider(const Local& L, const WorldDrawItem& item, const Look& look, float ink, double realSeconds) {
  const float w = look.width;
  const float h = look.height;
  const SDL_Color fill = Flashed(look.fill, item.flash);
  const SDL_Color dark = palette::Mix(fill, palette::kInk, 0.55f);
  const float t = item.cycle * kTau;
  // Attacks rear the front up and lunge; walking bobs the body.
  const float lunge = item.isAttacking ? std::sin(item.cycle * kPi) : 0.0f;
  // At rest the body breathes on real time, so it keeps moving even when the animation has
  // stopped. Walking uses the cycle, to stay in step with the legs.
  const float bob = item.isMoving ? 0.03f * std::fabs(std::sin(t * 2.0f)) : 0.015f * std::sin(static_cast<float>(realSeconds) * 3.0f);
  const float bodyY = bob + lunge * 0.05f;
  const float footY = -h * 0.5f;
  L.Ellipse(0.0f, footY, w * 0.5f, h * 0.1f, 0.0f, palette::kShadow, palette::kShadow, 0.0f);
  const int legs = std::max(look.count, 2);
  // Halving drops an odd leg: a look with 7 legs gets 3 on each side. The lower limits keep at
  // least one leg in each row.
  const int perSide = std::max(legs / 2, 1);
  // Legs behind the body: the far row darker, so the two rows read apart.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < perSide; ++i) {
      // Runs from 0 for the rearmost leg to 1 for the front one. A single leg is put in the
      // middle, which also avoids dividing by zero.
      const float u = perSide > 1 ? static_cast<float>(i) / static_cast<float>(perSide - 1) : 0.5f;
      const float hipX = (u - 0.5f) * w * 0.35f;
      // Neighbouring legs are a quarter turn apart and the two rows half a turn, so the feet do
      // not all leave the ground together.
      const float phase = t + static_cast<float>(i) * kPi * 0.5f + (pass == 0 ? kPi : 0.0f);
      const float swing = item.isMoving ? std::sin(phase) * w * 0.08f : 0.0f;
      // The cosine is positive just while the sine that swings the foot is rising, so the foot is
      // in the air on its way forward and flat on the ground on its way back.
      const float lift = item.isMoving ? std::max(0.0f, std::cos(phase)) * h * 0.12f : 0.0f;
      const float reach = (u - 0.5f) * w * 0.95f + (pass == 0 ? -0.04f : 0.04f);
      float footX = reach + swing;
      float fy = footY + lift;
      // In a lunge only the front leg of each row reaches out and up, by as much as a quarter of
      // the width and half of the height.
      if (lunge > 0.0f && i == perSide - 1) {
        footX += lunge * w * 0.25f;
        fy += lunge * h * 0.5f;
      }
      // The knee lies 60 percent of the way to the foot and well above the body, which gives the
      // arched leg whatever the foot is doing.
      const float kneeX = hipX + (footX - hipX) * 0.6f;
      const float kneeY = bodyY + h * 0.32f;
      const SDL_Color legColor = pass == 0 ? dark : palette::kInk;
      L.Segment(hipX, bodyY, kneeX, kneeY, 0.07f, legColor, 2.0f);
      L.Segment(kneeX, kneeY, footX, fy, 0.055f, legColor, 2.0f);
    }
  }
  L.Ellipse(-w * 0.2f, bodyY + h * 0.08f, w * 0.3f, h * 0.34f, 10.0f, fill, palette::kInk, ink);
  L.Ellipse(-w * 0.26f, bodyY + h * 0.16f, w * 0.12f, h * 0.1f, 10.0f, palette::Mix(fill, palette::kWhite, 0.35f),
            palette::kInk, 0.0f);
  L.Ellipse(w * 0.14f, bodyY - h * 0.02f, w * 0.17f, h * 0.22f, 0.0f, fill, palette::kInk, ink);
  // Eyes and fangs on the head.
  L.Circle(w * 0.24f, bodyY + h * 0.04f, h * 0.07f, look.accent, palette::kInk, ink * 0.6f);
  L.Circle(w * 0.18f, bodyY + h * 0.07f, h * 0.05f, look.accent, palette::kInk, ink * 0.6f);
  L.Segment(w * 0.27f, bodyY - h * 0.12f, w * 0.3f, bodyY - h * 0.24f - lunge * 0.05f, 0.04f, palette::kWhite, 1.5f);
}

void PaintBat(const Local& L, const WorldDrawItem& item, const Look& look, float ink) {
  const float w = look.width;
  const float h = look.height;
  const SDL_Color fill = Flashed(look.fill, item.flash);
  const SDL_Color wing = palette::Mix(fill, palette::kInk, 0.35f);
  // Flap: the cycle of the current animation, twice per cycle when attacking.
  const float t = item.cycle * kTau * (item.isAttacking ? 2.0f : 1.0f);
  const float flap = std::sin(t);
  // The body moves against the wings: it sinks a little as they rise and lifts as they beat down.
  const float bob = -flap * h * 0.08f;
  const float tipY = flap * h * 0.7f;
  // The back wing is drawn first and darker, so the front one covers it where they meet at the
  // body.
  for (int side = 0; side < 2; ++side) {
    const float dir = side == 0 ? -1.0f : 1.0f;  // back wing, front wing
    const float tx = dir * w * 0.5f;
    const float inner = dir * w * 0.08f;
    const float mid = dir * w * 0.3f;
    L.PolyOutlined({{inner, bob + h * 0.12f}, {mid, bob + tipY * 0.7f + h * 0.1f}, {tx, bob + tipY},
                    {tx * 0.85f, bob + tipY * 0.5f - h * 0.15f}, {inner, bob - h * 0.1f}},
                   side == 0 ? palette::Mix(wing, palette::kInk, 0.2f) : wing, palette::kInk, ink);
    L.Segment(inner, bob + h * 0.1f, tx, bob + tipY, 0.03f, palette::kInk, 1.2f);
  }
  L.Ellipse(0.0f, bob, w * 0.15f, h * 0.32f, 0.0f, fill, palette::kInk, ink);
  L.Poly({{w * 0.02f, bob + h * 0.22f}, {w * 0.08f, bob + h * 0.5f}, {w * 0.11f, bob + h * 0.2f}}, fill);
  L.Poly({{-w * 0.07f, bob + h * 0.22f}, {-w * 0.03f, bob + h * 0.5f}, {w * 0.02f, bob + h * 0.24f}}, fill);
  L.Circle(w * 0.07f, bob + h * 0.08f, h * 0.06f, look.accent, palette::kInk, ink * 0.5f);
  // The shadow leaves out the bob, so it stays on the ground while the bat moves above it.
  L.Ellipse(0.0f, -h * 0.9f, w * 0.2f, h * 0.07f, 0.0f, palette::kShadow, palette::kShadow, 0.0f);
}

void PaintBony(const Local& L, const WorldDrawItem& item, const Look& look, float ink) {
  const float w = look.width;
  const float h = look.height;
  const SDL_Color bone = Flashed(look.fill, item.flash);
  const SDL_Color joint = look.accent;
  const float t = item.cycle * kTau;
  const float stride = item.isMoving ? std::sin(t) : 0.0f;
  const float hipY = -h * 0.05f;
  const float footY = -h * 0.5f;
  // Highest when the legs pass each other and lowest at full stride, which happens twice in a
  // cycle, once for each step.
  const float bob = item.isMoving ? 0.04f * std::fabs(std::cos(t)) : 0.0f;
  L.Ellipse(0.0f, footY, w * 0.45f, h * 0.05f, 0.0f, palette::kShadow, palette::kShadow, 0.0f);
  // Legs: thick bones with knees, the near one over the far one.
  for (int leg = 0; leg < 2; ++leg) {
    // One leg takes the stride and the other its negative, so they are opposite at every moment.
    // The knee is raised only for the leg that is in front.
    const float s = (leg == 0 ? 1.0f : -1.0f) * stride;
    const float footX = s * w * 0.22f;
    const float kneeX = footX * 0.5f + w * 0.06f;
    const float kneeY = (hipY + footY) * 0.5f + std::max(0.0f, s) * h * 0.05f;
    const SDL_Color c = leg == 0 ? palette::Mix(bone, palette::kInk, 0.3f) : bone;
    // Both bones are drawn in thick ink before either is drawn in colour, otherwise the ink of the
    // shin would cut across the thigh at the knee. The difference of 0.16 and 0.1 leaves a border
    // of 0.03 on each side.
    L.Segment(0.0f, hipY + bob, kneeX, kneeY, 0.16f, palette::kInk, 3.0f);
    L.Segment(kneeX, kneeY, footX, footY, 0.16f, palette::kInk, 3.0f);
    L.Segment(0.0f, hipY + bob, kneeX, kneeY, 0.1f, c, 2.0f);
    L.Segment(kneeX, kneeY, footX, footY, 0.1f, c, 2.0f);
    L.Circle(kneeX, kneeY, 0.08f, joint, palette::kInk, ink * 0.6f);
    L.Ellipse(footX + w * 0.06f, footY + 0.04f, 0.14f, 0.06f, 0.0f, c, palette::kInk, ink * 0.6f);
  }
  // Pelvis, spine, ribs.
  L.Ellipse(0.0f, hipY + bob, w * 0.2f, h * 0.06f, 0.0f, bone, palette::kInk, ink);
  L.Segment(0.0f, hipY + bob, w * 0.04f, h * 0.32f + bob, 0.08f, bone, 2.0f);
  L.Ellipse(w * 0.04f, h * 0.2f + bob, w * 0.24f, h * 0.14f, 0.0f, palette::Mix(bone, palette::kInk, 0.15f),
            palette::kInk, ink);
  for (int rib = 0; rib < 3; ++rib) {
    const float ry = h * (0.12f + 0.06f * static_cast<float>(rib)) + bob;
    L.Segment(-w * 0.17f, ry, w * 0.25f, ry, 0.035f, palette::kInk, 1.5f);
  }
  // Arms swing against the legs.
  const float arm = -stride * 0.25f;
  L.Segment(w * 0.1f, h * 0.3f + bob, w * (0.18f + arm), h * 0.02f + bob, 0.08f, bone, 2.0f);
  // Skull with glowing sockets and a jaw.
  const float skullY = h * 0.4f + bob;
  L.Circle(w * 0.1f, skullY, h * 0.13f, bone, palette::kInk, ink);
  L.Box(w * 0.04f, skullY - h * 0.16f, w * 0.22f, skullY - h * 0.07f, bone, palette::kInk, ink * 0.8f);
  L.Circle(w * 0.15f, skullY + h * 0.01f, h * 0.04f, palette::kInk, palette::kInk, 0.0f);
  L.Circle(w * 0.15f, skullY + h * 0.01f, h * 0.018f, palette::kEyeRed, palette::kEyeRed, 0.0f);
  L.Circle(w * 0.05f, skullY + h * 0.02f, h * 0.035f, palette::kInk, palette::kInk, 0.0f);
}

void PaintCrew(const Local& L, const WorldDrawItem& item, const Look& look, float ink) {
  const float w = look.width;
  const float h = look.height;
  const float t = item.cycle * kTau;
  const float stride = item.isMoving ? std::sin(t) * w * 0.25f : 0.0f;
  const SDL_Color fill = Flashed(look.fill, item.flash);
  L.Segment(0.0f, -h * 0.1f, stride, -h * 0.5f, 0.1f, palette::kInk, 2.0f);
  L.Segment(0.0f, -h * 0.1f, -stride, -h * 0.5f, 0.1f, palette::kInk, 2.0f);
  L.Box(-w * 0.3f, -h * 0.15f, w * 0.3f, h * 0.22f, fill, palette::kInk, ink);
  L.Circle(0.0f, h * 0.36f, w * 0.24f, palette::kBone, palette::kInk, ink);
  L.Box(-w * 0.28f, h * 0.42f, w * 0.3f, h * 0.52f, look.accent, palette::kInk, ink * 0.8f);
  // In radians. At work the arm swings 0.15 up and down about the level, twice per cycle, and
  // otherwise it hangs about 34 degrees below it.
  const float armAngle = item.isAttacking ? 0.15f * std::sin(t * 2.0f) : -0.6f;
  L.Segment(0.0f, h * 0.15f, w * 0.5f * std::cos(armAngle), h * 0.15f + w * 0.5f * std::sin(armAngle), 0.08f,
            fill, 2.0f);
}

void PaintCart(const Local& L, const WorldDrawItem& item, const Look& look, float ink) {
  const float w = look.width;
  const float h = look.height;
  L.PolyOutlined({{-w * 0.5f, h * 0.4f}, {w * 0.5f, h * 0.4f}, {w * 0.4f, -h * 0.2f}, {-w * 0.4f, -h * 0.2f}},
                 Flashed(look.fill, item.flash), palette::kInk, ink);
  L.Ellipse(0.0f, h * 0.45f, w * 0.4f, h * 0.12f, 0.0f, look.accent, palette::kInk, ink * 0.6f);
  L.Circle(-w * 0.25f, -h * 0.3f, h * 0.18f, palette::kSteelDark, palette::kInk, ink);
  L.Circle(w * 0.25f, -h * 0.3f, h * 0.18f, palette::kSteelDark, palette::kInk, ink);
}

// A tunnel: a heavy roof slab over the track between two portal walls, with
// the rock face above it; the train shows through the open middle.
void PaintTunnel(const Local& L, const WorldDrawItem& item, const Look& look, float ink) {
  // The item's position is the middle of the tunnel both ways. The shade, roof and walls are all
  // measured from half the width and half the height, so the roof's underside is at h / 2 - 0.9.
  const float half = item.width * 0.5f;
  const float h = look.height;
  const float wall = look.width;
  const SDL_Color rock = look.fill;
  // The shade inside, so the train reads as passing under rock.
  const SDL_Color shade{palette::kInk.r, palette::kInk.g, palette::kInk.b, 70};
  L.Box(-half, -h * 0.5f, half, h * 0.5f - 0.9f, shade, shade, 0.0f);
  L.Box(-half, h * 0.5f - 0.9f, half, h * 0.5f, rock, palette::kInk, ink);
  L.Box(-half, h * 0.5f - 1.05f, half, h * 0.5f - 0.9f, look.accent, palette::kInk, ink * 0.6f);
  for (const float x : {-half, half}) {
    L.Box(x - wall * 0.5f, -h * 0.5f, x + wall * 0.5f, h * 0.5f, rock, palette::kInk, ink);
    L.Box(x - wall * 0.5f - 0.1f, h * 0.5f - 0.2f, x + wall * 0.5f + 0.1f, h * 0.5f + 0.05f, look.accent,
          palette::kInk, ink * 0.8f);
  }
}

void PaintGate(const Local& L, const WorldDrawItem& item, const Look& look, float ink) {
  // Posts, a lintel and a striped panel that rises into the lintel as it opens.
  const float w = look.width;
  const float h = look.height;
  const float open = Clamp01(item.cycle);
  L.Box(-w * 0.5f - 0.12f, 0.0f, -w * 0.5f + 0.02f, h, look.fill, palette::kInk, ink);
  L.Box(w * 0.5f - 0.02f, 0.0f, w * 0.5f + 0.12f, h, look.fill, palette::kInk, ink);
  // The panel shortens from below and its top never moves. For a gate 3 high the lower edge goes
  // from 0.1 when shut to 2.6 when open, and the top stays at 2.75, so a strip of 0.15 still hangs
  // out under the lintel.
  const float panelBottom = 0.1f + open * (h - 0.5f);
  const float panelTop = h - 0.25f;
  if (panelTop - panelBottom > 0.02f) {
    L.Box(-w * 0.5f, panelBottom, w * 0.5f, panelTop, look.accent, palette::kInk, ink);
    const int stripes = 5;
    for (int i = 0; i < stripes; ++i) {
      // Stripes are placed as shares of the panel that is left, so they squeeze together as it
      // shortens and none sticks out below it.
      const float y0 = panelBottom + (panelTop - panelBottom) * (static_cast<float>(i) + 0.3f) / stripes;
      const float y1 = panelBottom + (panelTop - panelBottom) * (static_cast<float>(i) + 0.65f) / stripes;
      L.Box(-w * 0.5f, y0, w * 0.5f, y1, palette::kInk, palette::kInk, 0.0f);
    }
  }
  L.Box(-w * 0.5f - 0.2f, h - 0.25f, w * 0.5f + 0.2f, h + 0.05f, look.fill, palette::kInk, ink);
  // The lamp changes colour once the gate is more than half open.
  L.Circle(0.0f, h + 0.18f, 0.13f, open > 0.5f ? palette::kAbilityHealth : palette::kAbilityExplosive, palette::kInk,
           ink * 0.6f);
}

void PaintStation(const Local& L, const WorldDrawItem& item, float ink) {
  // The full station: a platform and a roof between its gates, behind the train.
  if (item.isDamaged || item.width <= 0.5f) return;
  // The platform stops 0.3 short of the gate line at each end, leaving room for the gate posts.
  const float half = item.width * 0.5f - 0.3f;
  L.Box(-half, 0.0f, half, 0.45f, palette::kBallast, palette::kInk, ink);
  L.Box(-half + 0.2f, 3.2f, half - 0.2f, 3.45f, palette::kTrainDark, palette::kInk, ink);
  // Posts stand every 2.2 units from the left end. For a station 10 wide, half is 4.7 and the
  // posts fall at -4.2, -2, 0.2 and 2.4.
  for (float x = -half + 0.5f; x <= half - 0.4f; x += 2.2f) {
    L.Box(x - 0.07f, 0.45f, x + 0.07f, 3.2f, palette::kSteelDark, palette::kInk, ink * 0.7f);
  }
  L.PolyOutlined({{-half - 0.1f, 3.45f}, {half + 0.1f, 3.45f}, {half - 0.6f, 3.95f}, {-half + 0.6f, 3.95f}},
                 palette::kTrainRed, palette::kInk, ink);
}

void PaintGem(const Local& L, const WorldDrawItem& item, const Look& look, float ink, double realSeconds) {
  const float w = look.width;
  const float h = look.height;
  // Goes between 0 and 1 about every 1.26 seconds of real time, so seeds glow on while the game is
  // paused. The cycle is the phase that CollectSeeds fixed for each seed.
  const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(realSeconds) * 5.0f + item.cycle * kTau);
  // The glow's strength is multiplied by the item's alpha, as are the body colours below, so a
  // fading seed fades as a whole.
  const SDL_Color glow = palette::Faded(look.fill, item.alpha * (0.25f + 0.2f * pulse));
  L.Circle(0.0f, 0.0f, std::max(w, h) * (0.75f + 0.1f * pulse), glow, glow, 0.0f);
  const SDL_Color fill = palette::Faded(look.fill, item.alpha);
  L.PolyOutlined({{0.0f, h * 0.5f}, {w * 0.5f, h * 0.1f}, {0.0f, -h * 0.5f}, {-w * 0.5f, h * 0.1f}}, fill,
                 palette::Faded(palette::kInk, item.alpha), ink);
  L.Poly({{0.0f, h * 0.5f}, {w * 0.5f, h * 0.1f}, {0.0f, h * 0.1f}},
         palette::Faded(palette::Mix(look.fill, look.accent, 0.55f), item.alpha));
  L.Circle(-w * 0.14f, h * 0.16f, w * 0.08f, palette::Faded(look.accent, item.alpha), look.accent, 0.0f);
}

void PaintBullet(Shapes& s, const WorldView& v, const WorldDrawItem& item, const Look& look, float ink,
                 double realSeconds) {
  // Works in screen pixels without Local, because a bullet points along its angle and is never
  // mirrored.
  const float k = v.pixelsPerUnit * item.scale;
  const SDL_FPoint c = v.ToScreen(item.x, item.y);
  const float rad = item.angle * kPi / 180.0f;
  const float dx = std::cos(rad);
  const float dy = -std::sin(rad);  // screen y down
  const float len = look.width * k;
  const float thick = look.height * k;
  // The streak behind: longer the faster it flies (about 40 ms of flight).
  const float trail = std::max(len * 1.5f, item.speed * 0.045f * v.pixelsPerUnit);
  // The streak runs from clear at its tail to 0.8 at the bullet. Its length covers 0.045 seconds
  // of flight, so 0.9 units at 20 units per second, or one and a half bullet lengths if that is
  // more.
  s.GradientLine(c.x - dx * trail, c.y - dy * trail, c.x, c.y, thick * 0.9f, palette::Faded(look.accent, 0.0f),
                 palette::Faded(look.accent, 0.8f));
  if (look.shape == LookShape::Rocket) {
    // The flame behind a rocket changes its length on real time, between 0.6 and 1 of full size.
    const float flicker = 0.8f + 0.2f * std::sin(static_cast<float>(realSeconds) * 40.0f);
    s.FillEllipse(c.x - dx * len * 0.6f, c.y - dy * len * 0.6f, len * 0.3f * flicker, thick * 0.6f, item.angle,
                  palette::kFire);
    s.FillRotatedRect(c.x, c.y, len + ink * 2.0f, thick + ink * 2.0f, item.angle, palette::kInk);
    s.FillRotatedRect(c.x, c.y, len, thick, item.angle, look.fill);
    s.FillCircle(c.x + dx * len * 0.5f, c.y + dy * len * 0.5f, thick * 0.5f, look.accent);
    return;
  }
  if (look.shape == LookShape::Circle) {
    s.FillCircle(c.x, c.y, len * 0.5f + ink, palette::kInk);
    s.FillCircle(c.x, c.y, len * 0.5f, look.fill);
    s.FillCircle(c.x - len * 0.12f, c.y - len * 0.12f, len * 0.15f, look.accent);
    return;
  }
  s.FillEllipse(c.x, c.y, len * 0.75f, thick * 1.1f, item.angle, palette::Faded(look.accent, 0.45f));
  // An enemy's bullet gets a dark outline and the player's a bright one in its accent colour, so
  // the two can be told apart even when their looks are similar.
  s.FillEllipse(c.x, c.y, len * 0.5f + ink * 0.8f, thick * 0.5f + ink * 0.8f, item.angle,
                item.kind == WorldItemKind::EnemyBullet ? palette::kInk : palette::Faded(look.accent, 0.9f));
  s.FillEllipse(c.x, c.y, len * 0.5f, thick * 0.5f, item.angle, look.fill);
}

void PaintEffect(Shapes& s, const WorldView& v, const WorldDrawItem& item, const Look& look) {
  const float k = v.pixelsPerUnit * item.scale;
  const SDL_FPoint c = v.ToScreen(item.x, item.y);
  const float p = Clamp01(item.progress);
  const float reach = look.width * 0.5f * k;
  // The scatter of rays, sparks and debris is worked out afresh each frame from this id, with no
  // stored state. The same id gives the same directions every time, so the pieces fly along steady
  // paths instead of jittering. The offsets added to the index, such as 50 or 100, give each
  // property its own series of numbers.
  const std::uint32_t id = item.object != nullptr ? static_cast<std::uint32_t>(item.object->GetInstanceID()) : 0u;
  // Never below 1, as the flash and ring divide by it.
  const int count = std::max(look.count, 1);
  switch (look.shape) {
    case LookShape::Flash: {
      // A star that blooms and is gone in a blink.
      const float a = 1.0f - p;
      // The star blooms during the first third, from 0.6 to 1.2 of its reach, and then only fades.
      const float size = reach * (0.6f + 0.6f * EaseOut(std::min(p * 3.0f, 1.0f)));
      s.FillCircle(c.x, c.y, size * 0.75f, palette::Faded(look.accent, a * 0.6f));
      for (int i = 0; i < count; ++i) {
        const float ang = item.angle + 360.0f * static_cast<float>(i) / static_cast<float>(count) +
                          30.0f * Hash01(id, static_cast<std::uint32_t>(i));
        const float r = ang * kPi / 180.0f;
        const float len = size * (1.2f + 0.6f * Hash01(id, 100u + static_cast<std::uint32_t>(i)));
        s.Line(c.x, c.y, c.x + std::cos(r) * len, c.y - std::sin(r) * len, std::max(size * 0.22f, 2.0f),
               palette::Faded(look.fill, a));
      }
      s.FillCircle(c.x, c.y, size * 0.4f, palette::Faded(palette::kWhite, a));
      break;
    }
    case LookShape::Sparks: {
      const float a = 1.0f - p;
      if (p < 0.3f) s.FillCircle(c.x, c.y, reach * 0.5f * (1.0f - p / 0.3f), palette::Faded(look.fill, 0.9f));
      for (int i = 0; i < count; ++i) {
        const float r = kTau * Hash01(id, static_cast<std::uint32_t>(i));
        // Speeds differ by up to a factor of two, so the sparks spread out instead of forming a
        // ring.
        const float speed = 0.5f + 0.5f * Hash01(id, 50u + static_cast<std::uint32_t>(i));
        const float d = reach * speed * EaseOut(p);
        const float px = c.x + std::cos(r) * d;
        const float py = c.y - std::sin(r) * d + reach * 0.4f * p * p;  // they fall a little
        const float tail = reach * 0.25f * (1.0f - p) + 2.0f;
        s.Line(px - std::cos(r) * tail, py + std::sin(r) * tail, px, py, std::max(reach * 0.08f, 1.5f),
               palette::Faded(i % 2 == 0 ? look.fill : look.accent, a));
      }
      break;
    }
    case LookShape::Explosion: {
      const float a = 1.0f - p;
      // The fireball is fully grown at half time, while the shock ring around it keeps spreading
      // until the end. The layers go from the ring and dark smoke to the fire and its bright core,
      // so the hottest part is on top.
      const float grow = EaseOut(std::min(p * 2.0f, 1.0f));
      s.StrokeCircle(c.x, c.y, reach * (0.4f + 0.8f * EaseOut(p)), std::max(reach * 0.12f * a, 1.0f),
                     palette::Faded(palette::kWhite, a * 0.7f));
      s.FillCircle(c.x, c.y, reach * (0.3f + 0.55f * grow), palette::Faded(palette::kSmokeDark, a * 0.55f));
      s.FillCircle(c.x, c.y - reach * 0.1f * p, reach * (0.25f + 0.45f * grow) * (1.0f - 0.4f * p),
                   palette::Faded(look.fill, a));
      s.FillCircle(c.x, c.y - reach * 0.1f * p, reach * (0.15f + 0.2f * grow) * (1.0f - p),
                   palette::Faded(look.accent, a));
      for (int i = 0; i < count; ++i) {
        const float r = kTau * Hash01(id, static_cast<std::uint32_t>(i));
        const float d = reach * (0.5f + 0.6f * Hash01(id, 70u + static_cast<std::uint32_t>(i))) * EaseOut(p);
        const float fall = reach * 0.8f * p * p;
        s.FillCircle(c.x + std::cos(r) * d, c.y - std::sin(r) * d + fall, std::max(reach * 0.06f, 1.5f),
                     palette::Faded(palette::kInk, a));
      }
      break;
    }
    case LookShape::Ring: {
      const float a = 1.0f - p;
      s.StrokeCircle(c.x, c.y, reach * EaseOut(p), std::max(reach * 0.1f * a, 1.0f), palette::Faded(look.fill, a));
      s.StrokeCircle(c.x, c.y, reach * 0.7f * EaseOut(p), std::max(reach * 0.05f * a, 1.0f),
                     palette::Faded(look.accent, a * 0.8f));
      for (int i = 0; i < count; ++i) {
        // Each mote stays within its own slice of the circle, since the hash adds less than about
        // one slice to its index. That keeps them spread all round even when there are few. The
        // vertical part is squeezed to 0.4, which makes the circle look as if it lay on the
        // ground.
        const float r = kTau * (static_cast<float>(i) + Hash01(id, static_cast<std::uint32_t>(i))) /
                        static_cast<float>(count);
        const float d = reach * 0.6f * (0.5f + 0.5f * Hash01(id, 90u + static_cast<std::uint32_t>(i)));
        const float rise = reach * 0.9f * p;
        s.FillCircle(c.x + std::cos(r) * d, c.y - std::sin(r) * d * 0.4f - rise, std::max(reach * 0.05f, 1.5f),
                     palette::Faded(i % 2 == 0 ? look.fill : look.accent, a));
      }
      break;
    }
    case LookShape::Death: {
      // The body slumps into a puddle while bits fly and a puff rises.
      const float a = 1.0f - p;
      const float w = look.width * k * 0.5f;
      const float h = look.height * k * 0.5f;
      // The slump is over at p = 0.4. By then the body has sunk to a quarter of its height and
      // widened from 0.8 to 1.1, and the rest of the time it only fades.
      const float slump = EaseOut(std::min(p * 2.5f, 1.0f));
      s.FillCircle(c.x, c.y - h * 0.6f * p, w * (0.6f + 0.6f * p), palette::Faded(palette::kSmoke, a * 0.45f));
      s.FillEllipse(c.x, c.y + h * 0.6f * slump, w * (0.8f + 0.3f * slump) + 2.0f, h * (1.0f - 0.75f * slump) + 2.0f,
                    0.0f, palette::Faded(palette::kInk, a));
      s.FillEllipse(c.x, c.y + h * 0.6f * slump, w * (0.8f + 0.3f * slump), h * (1.0f - 0.75f * slump), 0.0f,
                    palette::Faded(palette::Mix(look.fill, palette::kWhite, (1.0f - slump) * 0.6f), a));
      for (int i = 0; i < count; ++i) {
        // Angles from 18 to 162 degrees, so every bit starts upwards. The p * p term further down
        // then pulls them back.
        const float r = kPi * (0.1f + 0.8f * Hash01(id, static_cast<std::uint32_t>(i)));  // upwards
        const float v0 = w * (1.0f + 1.2f * Hash01(id, 30u + static_cast<std::uint32_t>(i)));
        const float px = c.x + std::cos(r) * v0 * p;
        const float py = c.y - std::sin(r) * v0 * p + w * 2.0f * p * p;
        s.FillCircle(px, py, std::max(w * 0.12f * (1.0f - 0.5f * p), 1.5f),
                     palette::Faded(i % 3 == 0 ? look.accent : look.fill, a));
      }
      break;
    }
    case LookShape::Particles: {
      const engine::ParticleEffect* fx = item.effect;
      if (fx == nullptr) break;
      const float baseSize = look.width;
      // Draws the engine's own particles at their world positions, so the item's position, scale
      // and progress are not used. Each grows from 0.6 to 1.4 of its base size over its life while
      // its opacity drops to 0.3 of where it began.
      for (std::size_t i = 0; i < fx->ParticleCount(); ++i) {
        const engine::ParticleView pv = fx->GetParticle(i);
        const SDL_FPoint q = v.ToScreen(pv.position.x, pv.position.y);
        const float life = pv.lifetime > 0.0f ? Clamp01(pv.age / pv.lifetime) : 1.0f;
        // Smoke grows as it thins; trails shrink.
        const float size = std::max(pv.size, 0.05f) * baseSize * v.pixelsPerUnit * (0.6f + 0.8f * life);
        // During the first quarter of its life a particle blends from the accent into its final
        // colour: at 0.1 of its life the weight is 0.4. An accent with red at 255 turns this off
        // and the final colour is used from the start.
        const SDL_Color tint = look.accent.r != 255 && life < 0.25f ? palette::Mix(look.accent, item.color, life * 4.0f)
                                                                    : item.color;
        s.FillCircle(q.x, q.y, size, palette::Faded(tint, pv.color.a * (1.0f - life * 0.7f) * 0.85f));
      }
      break;
    }
    default: break;
  }
}

void PaintBar(Shapes& s, const WorldView& v, const WorldDrawItem& item) {
  const SDL_FPoint c = v.ToScreen(item.x, item.y);
  const float w = item.width * v.pixelsPerUnit;
  // Thinner for enemies than for the train, and never under 4 pixels, so bars stay visible when
  // zoomed out.
  const float h = std::max(v.pixelsPerUnit * (item.isDamaged ? 0.1f : 0.16f), 4.0f);
  const float x = c.x - w * 0.5f;
  const float y = c.y - h * 0.5f;
  s.FillRoundedRect(x - 2.0f, y - 2.0f, w + 4.0f, h + 4.0f, h * 0.5f + 2.0f, palette::kInk);
  s.FillRoundedRect(x, y, w, h, h * 0.5f, palette::kBarBack);
  // The larger share is painted in the trail colour and the smaller over it, so it does not matter
  // which is ahead. After a hit with fill 0.4 and trail 0.7, the stretch from 0.4 to 0.7 shows
  // what was lost. After healing, the same stretch shows what is still being filled.
  const float trail = std::max(item.fill, item.trailFill);
  const float now = std::min(item.fill, item.trailFill);
  if (trail > 0.0f) s.FillRoundedRect(x, y, w * trail, h, h * 0.5f, palette::kBarTrail);
  if (now > 0.0f) s.FillRoundedRect(x, y, w * now, h, h * 0.5f, item.color);
  // The shine starts after the rounded end and is one bar height shorter than the fill. When the
  // fill is narrower than that, its width becomes 0 and not negative.
  if (now > 0.0f) s.FillRect(x + h * 0.5f, y + h * 0.15f, std::max(w * now - h, 0.0f), h * 0.2f,
                             palette::Faded(palette::kWhite, 0.35f));
}

}  // namespace

// Handles items in stages. Kinds that can do without a look, or bring one that was already
// checked, are painted first. Then items without a look are dropped, effects and bullets go to
// painters that work in pixels, and whatever remains is drawn by its look's shape. A new kind that
// may have no look belongs in the first switch.
void WorldRenderer::Paint(const WorldDrawItem& item, double realSeconds) {
  Shapes& s = *shapes_;
  const float ink = InkPx(view_);
  switch (item.kind) {
    case WorldItemKind::Sky: PaintBackdropSky(s, view_, looks_.GetScenery(), item.look); return;
    case WorldItemKind::Layer: PaintBackdropLayer(s, view_, *item.look, item.x, item.y, item.width); return;
    case WorldItemKind::Ground: PaintGround(s, view_, looks_.GetScenery(), item.scroll, item.color); return;
    case WorldItemKind::HealthBar: PaintBar(s, view_, item); return;
    case WorldItemKind::Text: {
      if (text_ == nullptr || !text_->IsOpen()) return;
      const SDL_FPoint c = view_.ToScreen(item.x, item.y);
      const float px = std::max(item.textHeight * view_.pixelsPerUnit, 8.0f);
      // The shadow takes the text's alpha, so both fade together. It is drawn twice, once to the
      // lower right and once half as far to the upper left, to give an edge on both sides.
      const SDL_Color ink8{palette::kInk.r, palette::kInk.g, palette::kInk.b, item.color.a};
      const float o = std::max(px * 0.07f, 1.5f);
      text_->Draw(item.text, c.x + o, c.y + o, px, ink8);
      text_->Draw(item.text, c.x - o * 0.5f, c.y - o * 0.5f, px, ink8);
      text_->Draw(item.text, c.x, c.y, px, item.color);
      return;
    }
    default: break;
  }
  if (item.look == nullptr) return;
  const Look& look = *item.look;
  if (item.kind == WorldItemKind::Effect) {
    PaintEffect(s, view_, item, look);
    return;
  }
  if (item.kind == WorldItemKind::Bullet || item.kind == WorldItemKind::EnemyBullet) {
    PaintBullet(s, view_, item, look, ink, realSeconds);
    return;
  }
  // Only guns are rotated through the local frame. For other kinds the angle is left out here,
  // even if the item has one set.
  const Local L(s, view_, item.x, item.y, item.scale, item.isFacingRight,
                item.kind == WorldItemKind::Gun ? item.angle : 0.0f);
  // Has to come before the shape switch: a station carries the gate's look, and its shape would
  // send it to the wrong painter.
  if (item.kind == WorldItemKind::Station) {
    PaintStation(L, item, ink);
    return;
  }
  // The staff painter gets the view and the item instead of the local frame, so it is called here
  // and not from the switch.
  if (look.shape == LookShape::Staff) {
    PaintStaff(s, view_, item, look, ink);
    return;
  }
  switch (look.shape) {
    case LookShape::Train: PaintTrain(L, item, look, ink); break;
    case LookShape::Gun: PaintGun(L, item, look, ink); break;
    case LookShape::Spider:
    case LookShape::Boss: PaintSpider(L, item, look, ink, realSeconds); break;
    case LookShape::Bat: PaintBat(L, item, look, ink); break;
    case LookShape::Bony: PaintBony(L, item, look, ink); break;
    case LookShape::Crew: PaintCrew(L, item, look, ink); break;
    case LookShape::Cart: PaintCart(L, item, look, ink); break;
    case LookShape::Tunnel: PaintTunnel(L, item, look, ink); break;
    case LookShape::Gate: PaintGate(L, item, look, ink); break;
    case LookShape::Gem: PaintGem(L, item, look, ink, realSeconds); break;
    case LookShape::Circle:
      L.Circle(0.0f, 0.0f, look.width * 0.5f, Flashed(look.fill, item.flash), look.outline, ink);
      break;
    // Reached by something that is not a bullet but whose look has a bullet's shape, such as a
    // plain sprite. It is drawn the same way with whatever angle and speed its item holds.
    case LookShape::Bullet:
    case LookShape::Rocket:
      PaintBullet(s, view_, item, look, ink, realSeconds);
      break;
    // Any shape without a painter of its own becomes an outlined box of the look's size, so a
    // thing with a look is still seen on screen.
    default:
      L.Box(-look.width * 0.5f, -look.height * 0.5f, look.width * 0.5f, look.height * 0.5f,
            Flashed(look.fill, item.flash), look.outline, ink);
      break;
  }
}

}  // namespace app
