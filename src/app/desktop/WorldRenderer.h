// The drawing of the world: everything of the scene that is not UI, as
// clean vector shapes seen through the scene's main camera.
//
// A frame is two steps. Collect looks through the scene (the train and its
// gun, enemies, bosses, crew, gates, seeds, bullets, playing effects, world
// texts and hit-point bars) and writes one WorldDrawItem per thing into a
// member list, sorted back to front; it needs no renderer, so tests read
// what a frame would draw from a real level scene. Paint then draws the list
// through Shapes and the shell's TextRenderer. Things with a renderer sort by
// their sorting layer and order (Renderer2D::SortKey); the rest by height the
// same way the game orders moving actors, inside a fixed back-to-front band
// per kind (sky, ground, station, seeds, enemies, crew, train, bullets,
// effects, bars, texts).
//
// The backdrop is the map's: the sky from the interface's backdrop image
// (UiManager.bgImg) and one item per scrolling layer of the map object, at
// the layer's own position (the layers move themselves; see BackdropPainter).
//
// What moves with time: the ground scrolls by the parallax speed
// over the scene's scaled time (so they stop with the travel pause and the
// frozen clock); walk, flap and wheel cycles follow the skeletons' own
// animation times; effects are procedural bursts driven by their play time,
// with cosmetic variety from a hash of the effect's instance id, never the
// scene's generator. Hit flashes come from watching hit points drop between
// frames.
//
// Steady state allocates nothing: object lists and the draw list are members
// cleared each frame; the per-object memory of hit points is indexed by
// instance id and only grows when a new object appears.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/Looks.h"

namespace engine {
class Camera2D;
class ParticleEffect;
class Scene;
class SceneObject;
class SkeletonAnimation;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {
class BaseBoss;
class BaseBullet;
class BaseEnemy;
class ExpSeed;
class HealBar;
class Paralax;
class Station;
class TrainController;
class Tunnel;
}  // namespace game

namespace app {

class Shapes;
class TextRenderer;

// The main camera's view fitted into a viewport of screen pixels (y down):
// the camera's orthographic size spans the viewport's height, its position
// (with the shake offset) lands on the viewport's centre.
struct WorldView {
  float centreX = 0.0f;
  float centreY = 0.0f;
  float pixelsPerUnit = 1.0f;
  SDL_FRect viewport{0.0f, 0.0f, 1.0f, 1.0f};

  static WorldView FromCamera(const engine::Camera2D& camera, const SDL_Rect& viewport);
  static WorldView Fit(float centreX, float centreY, float orthographicSize, const SDL_Rect& viewport);
  SDL_FPoint ToScreen(float worldX, float worldY) const;
  SDL_FPoint ToWorld(float screenX, float screenY) const;
  // World x of the viewport's left and right edges, y of its bottom and top.
  float Left() const;
  float Right() const;
  float Bottom() const;
  float Top() const;
};

// Back to front.
enum class WorldBand : int { Sky, Ground, Station, Seeds, Enemies, Crew, Train, Tunnel, Bullets, Effects, Bars, Texts };

enum class WorldItemKind : int {
  Sky,
  Layer,  // a scrolling layer of the map's backdrop
  Ground,
  Station,
  Gate,
  Seed,
  Enemy,
  Boss,
  Crew,
  Sprite,
  Tunnel,
  Train,
  Gun,
  Bullet,
  EnemyBullet,
  Effect,
  HealthBar,
  Text,
};

std::string_view WorldItemKindName(WorldItemKind kind);

struct WorldDrawItem {
  WorldItemKind kind = WorldItemKind::Sprite;
  WorldBand band = WorldBand::Sky;
  std::int64_t order[4] = {0, 0, 0, 0};
  const Look* look = nullptr;  // null for the scenery, bars and texts
  const engine::SceneObject* object = nullptr;
  // World position of the thing's origin and its uniform scale.
  float x = 0.0f;
  float y = 0.0f;
  float scale = 1.0f;
  // Degrees counter-clockwise: gun aim, bullet heading, effect facing.
  float angle = 0.0f;
  bool isFacingRight = false;
  bool isMoving = false;
  bool isAttacking = false;
  bool isDying = false;
  bool isDamaged = false;  // the train below half its hit points
  // Crew: track 0's animation name (valid for the frame).
  std::string_view pose;
  // 0..1 through the current animation cycle (walk, flap, recoil, gate, die).
  float cycle = 0.0f;
  // 0..1 through an effect's play.
  float progress = 0.0f;
  // 0..1 strength of a hit flash.
  float flash = 0.0f;
  float alpha = 1.0f;
  // Bars: the fill that jumps and the one that follows.
  float fill = 1.0f;
  float trailFill = 1.0f;
  // The ground's speed (scenery, train wheels) or a bullet's speed.
  float speed = 0.0f;
  // World units the ground has scrolled (scenery, wheels).
  float scroll = 0.0f;
  // Texts: the string (valid for the frame), line height in world units, colour.
  std::string_view text;
  float textHeight = 0.0f;
  SDL_Color color{255, 255, 255, 255};
  // Effects drawn from their live particles.
  const engine::ParticleEffect* effect = nullptr;
  // Bars: width in world units.
  float width = 0.0f;
};

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Loads dataDir/looks.json and keeps the drawing tools; false with the reason.
  bool Open(SDL_Renderer* renderer, Shapes& shapes, TextRenderer& text, const std::string& dataDir,
            std::string* error);
  // Draws the world of the scene through its main camera into the viewport
  // (screen pixels), plus the world-space texts (damage numbers, coin texts)
  // and world hit-point bars.
  void Draw(engine::Scene& scene, const SDL_Rect& viewport, double realSeconds);

  // ---- the "what to draw" step, usable without a renderer
  bool LoadLooks(const std::string& dataDir, std::string* error);
  const std::vector<WorldDrawItem>& Collect(engine::Scene& scene, const SDL_Rect& viewport, double realSeconds);
  const std::vector<WorldDrawItem>& Items() const { return items_; }
  const WorldView& View() const { return view_; }
  const Looks& GetLooks() const { return looks_; }
  // World units the ground has scrolled so far.
  float GroundScroll() const { return scroll_; }

  // How long a hit flash lasts, in seconds of scene time.
  static constexpr float kFlashSeconds = 0.14f;

 private:
  struct Memo {
    int hp = -1;
    double flashStart = -1.0;
  };

  void CollectScenery(engine::Scene& scene);
  void CollectTrain(engine::Scene& scene);
  void CollectEnemies(engine::Scene& scene);
  void CollectStation(engine::Scene& scene);
  void CollectSeeds(engine::Scene& scene);
  void CollectBullets(engine::Scene& scene);
  void CollectOtherSkeletons(engine::Scene& scene);
  void CollectTunnel(engine::Scene& scene);
  void CollectEffects(engine::Scene& scene);
  void CollectBars(engine::Scene& scene);
  void CollectTexts(engine::Scene& scene);
  WorldDrawItem& Add(WorldItemKind kind, WorldBand band, const engine::SceneObject* object);
  void OrderByHeight(WorldDrawItem& item) const;
  float FlashFor(const engine::SceneObject& object, int hp);
  const Look* LookFor(std::string_view name, std::string_view fallback) const;

  void Paint(const WorldDrawItem& item, double realSeconds);

  Looks looks_;
  SDL_Renderer* renderer_ = nullptr;
  Shapes* shapes_ = nullptr;
  TextRenderer* text_ = nullptr;

  WorldView view_;
  std::vector<WorldDrawItem> items_;
  std::vector<Memo> memo_;
  float scroll_ = 0.0f;
  float groundSpeed_ = 0.0f;
  double lastSceneTime_ = -1.0;
  double sceneTime_ = 0.0;
  const engine::Scene* lastScene_ = nullptr;

  // Reused lists of the scene's components.
  std::vector<game::TrainController*> trains_;
  std::vector<game::BaseEnemy*> enemies_;
  std::vector<game::BaseBoss*> bosses_;
  std::vector<game::Station*> stations_;
  std::vector<game::ExpSeed*> seeds_;
  std::vector<game::BaseBullet*> bullets_;
  std::vector<engine::SkeletonAnimation*> skeletons_;
  std::vector<engine::SpriteRenderer*> sprites_;
  std::vector<game::Tunnel*> tunnels_;
  std::vector<game::Paralax*> layers_;
  std::vector<engine::ParticleEffect*> effects_;
  std::vector<game::HealBar*> bars_;
  std::vector<engine::TextMesh*> texts_;
};

}  // namespace app
