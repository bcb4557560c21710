// The ordinary enemies' templates, built from scene data and a C++ kind.
//
// Each enemy kind number (EnemyName value) can have a kind class registered
// here: a factory that adds the kind's component (a BaseEnemy subclass) to a
// template root, optionally the hit child's component kind and extra parts
// the kind needs. The registry is code, like a table of constructors, so it
// is process-wide; the values of a template (hit points, speed, animation
// and skeleton names, scale, trigger size) come from scene.json.
//
// A template's tree:
//   <name>            the kind's component, uniform scale from data
//     Skeleton        SkeletonAnimation (data from the skeleton library) and
//                     the sprite renderer the draw order is set on (mesh)
//     Enemy           tag "Enemy": trigger CircleCollider2D + ChildEnemy
//     HealBar         HealBar (auto-hiding), healBarOffsetY above the root
//
// BuildEnemyObjects makes, in one go, the objects the level scene needs for
// enemies: the spawner dressed from data, the enemy pool with one template
// slot per kind number (empty where a kind has no class or no data), the two
// damage-number pools and the coin-text pool, and wires the damage pools into
// ObjectPooling.
#pragma once

#include <functional>
#include <map>
#include <optional>

namespace engine {
class Scene;
class SceneObject;
class SkeletonLibrary;
}  // namespace engine

namespace game {

class BaseEnemy;
class ChildEnemy;
class DamageTextActivePooling;
class EnemyPooling;
class EnemySpawner;
class TextMeshActivePooling;
struct EnemyTemplateSceneData;
struct SceneData;

struct EnemyKind {
  // Adds the kind's component to the template root and returns it.
  std::function<BaseEnemy&(engine::SceneObject& root)> addKind;
  // Adds the hit child's component; empty: a plain ChildEnemy.
  std::function<ChildEnemy&(engine::SceneObject& hitChild)> addChild;
  // Runs last, for parts only the kind has (muzzle or foot points ...).
  std::function<void(BaseEnemy& enemy, const EnemyTemplateSceneData& data)> dress;
};

class EnemyTemplates {
 public:
  static EnemyTemplates& Registry();

  // Replaces the kind class of `kind`.
  void Register(int kind, EnemyKind enemyKind);
  void Unregister(int kind);
  const EnemyKind* Find(int kind) const;

  // Registers a kind for a scope and puts back what was registered before.
  class Scoped {
   public:
    Scoped(int kind, EnemyKind enemyKind, EnemyTemplates& registry = Registry());
    ~Scoped();
    Scoped(Scoped&& other) noexcept;
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    Scoped& operator=(Scoped&&) = delete;

   private:
    EnemyTemplates* registry_;
    int kind_;
    std::optional<EnemyKind> previous_;
  };

  // Dresses a template root for one kind (used by the prefabs BuildEnemyObjects registers).
  static BaseEnemy& BuildTemplate(engine::SceneObject& root, const EnemyKind& kind, const EnemyTemplateSceneData& data,
                                  const engine::SkeletonLibrary* skeletons);

 private:
  std::map<int, EnemyKind> kinds_;
};

struct EnemyObjects {
  EnemySpawner* spawner = nullptr;
  EnemyPooling* enemyPooling = nullptr;
  DamageTextActivePooling* damageTextActivePooling = nullptr;
  DamageTextActivePooling* critTextActivePooling = nullptr;
  TextMeshActivePooling* textMeshActivePooling = nullptr;
};

// `skeletons` (may be null: skeletons without data) must outlive the scene.
EnemyObjects BuildEnemyObjects(engine::Scene& scene, const SceneData& sceneData,
                               const engine::SkeletonLibrary* skeletons,
                               const EnemyTemplates& kinds = EnemyTemplates::Registry());

}  // namespace game
