/*
 * Keeps the table of enemy kinds and turns it, with the scene data, into prefabs and pools.
 * BuildEnemyObjects pairs each kind number's class with its data and registers a prefab whose
 * builder calls BuildTemplate, then hands the prefab to the enemy pool in the slot of the same
 * number. Kinds must therefore be registered before it runs. The floating-text pools are made the
 * same way from one shared builder that differs only in name, font size and amount.
 */
#include "game/combat/EnemyTemplates.h"

#include "engine/physics/PhysicsWorld.h"

#include <string>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/ChildEnemy.h"
#include "game/combat/DamageTextActivePooling.h"
#include "game/combat/EnemyName.h"
#include "game/combat/EnemyPooling.h"
#include "game/combat/TextMeshActivePooling.h"
#include "game/flow/SceneData.h"
#include "game/level/EnemySpawner.h"
#include "game/ui/HealBar.h"
#include "game/util/ObjectPooling.h"

namespace game {

EnemyTemplates& EnemyTemplates::Registry() {
  static EnemyTemplates registry;
  return registry;
}

void EnemyTemplates::Register(int kind, EnemyKind enemyKind) { kinds_[kind] = std::move(enemyKind); }

void EnemyTemplates::Unregister(int kind) { kinds_.erase(kind); }

// An entry without a factory counts as absent, so callers may invoke addKind unchecked. The
// pointer refers into the map: registering other kinds leaves it valid, while unregistering this
// one ends it.
const EnemyKind* EnemyTemplates::Find(int kind) const {
  const auto it = kinds_.find(kind);
  return it != kinds_.end() && it->second.addKind ? &it->second : nullptr;
}

EnemyTemplates::Scoped::Scoped(int kind, EnemyKind enemyKind, EnemyTemplates& registry)
    : registry_(&registry), kind_(kind) {
  // The old entry has to be saved before Register overwrites it. If there was none, previous_
  // stays empty and the destructor removes the kind instead.
  if (const auto it = registry.kinds_.find(kind); it != registry.kinds_.end()) {
    previous_ = it->second;
  }
  registry.Register(kind, std::move(enemyKind));
}

// Taking the registry pointer leaves the source with null, so its destructor does nothing and the
// restore happens once.
EnemyTemplates::Scoped::Scoped(Scoped&& other) noexcept
    : registry_(std::exchange(other.registry_, nullptr)), kind_(other.kind_), previous_(std::move(other.previous_)) {}

// Scopes on the same kind should end in reverse order. With A registered, then a scope for B and
// an inner one for C, ending the inner restores B and ending the outer restores A. The registry
// has to outlive the scope.
EnemyTemplates::Scoped::~Scoped() {
  if (registry_ == nullptr) {
    return;
  }
  if (previous_) {
    registry_->Register(kind_, std::move(*previous_));
  } else {
    registry_->Unregister(kind_);
  }
}

// The order matters: the kind's component comes first because the skeleton, hit child and heal bar
// are all linked to it, and dress comes last so that it finds them in place.
BaseEnemy& EnemyTemplates::BuildTemplate(engine::SceneObject& root, const EnemyKind& kind,
                                         const EnemyTemplateSceneData& data, const engine::SkeletonLibrary* skeletons) {
  engine::Scene& scene = root.GetScene();
  // The scale on the root also affects the children: a heal bar offset of 2 under a scale of 0.5
  // sits 1 unit above the root, in the root's parent space.
  root.GetTransform().SetLocalScale({data.scale, data.scale, data.scale});
  BaseEnemy& enemy = kind.addKind(root);
  // EnemyPooling::PreCreateFor reads this back from a copy to choose the death smoke pool, so it
  // must match the kind number.
  enemy.enemyName = static_cast<EnemyName>(data.kind);
  enemy.BaseDamage = data.BaseDamage;
  enemy.BaseHp = data.BaseHp;
  enemy.coinReward = data.coinReward;
  enemy.expSeedType = data.expSeedType;
  enemy.expSeedCount = data.expSeedCount;
  enemy.speedMove = data.speedMove;
  enemy.idleAnim = data.idleAnim;
  enemy.moveAnim = data.moveAnim;
  enemy.SetAttackAnim(data.attackAnim);

  engine::SceneObject& body = scene.CreateObject("Skeleton", &root);
  auto& skeleton = body.AddComponent<engine::SkeletonAnimation>();
  // A null library is accepted silently; a library that lacks the named skeleton logs a warning.
  // Either way the component stays, so enemy.skeleton is set.
  if (skeletons != nullptr) {
    if (auto skeletonData = skeletons->Find(data.skeleton)) {
      skeleton.SetSkeletonData(std::move(skeletonData));
    } else {
      engine::Log::Warn("enemy template '{}': no skeleton '{}'", data.name, data.skeleton);
    }
  }
  skeleton.startingAnimation = data.idleAnim;
  enemy.skeleton = &skeleton;
  enemy.mesh = &body.AddComponent<engine::SpriteRenderer>(data.name);

  engine::SceneObject& hit = scene.CreateObject("Enemy", &root);
  hit.SetTag("Enemy");
  hit.SetLayer(engine::PhysicsWorld::For(scene).NameToLayer("Enemy"));
  auto& collider = hit.AddComponent<engine::CircleCollider2D>(data.colliderRadius);
  // As a trigger the circle reports overlaps without pushing other bodies.
  collider.SetTrigger(true);
  ChildEnemy& child = kind.addChild ? kind.addChild(hit) : hit.AddComponent<ChildEnemy>();
  // The hit child sits on its own object, so this link is its way back to the enemy that owns it.
  child.baseEnemy = &enemy;

  engine::SceneObject& bar = scene.CreateObject("HealBar", &root);
  bar.GetTransform().SetLocalPosition({0.0f, data.healBarOffsetY, 0.0f});
  HealBar& healBar = bar.AddComponent<HealBar>();
  healBar.isAutoDeactive = true;
  enemy.healBar = &healBar;

  if (kind.dress) {
    kind.dress(enemy, data);
  }
  return enemy;
}

namespace {

// Only the length matters: it sets how much room the string reserves before the text is emptied.
// It must be at least as long as the longest text shown.
constexpr char kTextCapacity[] = "................................................";

const engine::Prefab* RegisterTextPrefab(engine::Scene& scene, std::string name, const DamageTextSceneData& data,
                                         float fontSize) {
  // The builder captures its data by value because it can run after this function has returned.
  // The name is passed as a copy, since the lookup below still needs it.
  scene.Prefabs().Register(name, [data, fontSize](engine::SceneObject& root) {
    DamageChild& child = root.AddComponent<DamageChild>();
    // Built with room for the longest text it shows ("+1234<sprite name=coin1>"),
    // then emptied: the string keeps its capacity, so showing a text never allocates.
    engine::TextMesh& text = root.AddComponent<engine::TextMesh>(std::string_view(kTextCapacity));
    text.SetText("");
    text.SetFontSize(fontSize);
    child.textMesh = &text;
    child.riseHeight = data.riseHeight;
    child.lifeTime = data.lifeTime;
    child.fadeDuration = data.fadeDuration;
  });
  return scene.Prefabs().Find(name);
}

// Pool is DamageTextActivePooling or TextMeshActivePooling; both take the template and amount
// through the same two fields.
template <typename Pool>
Pool& MakeTextPool(engine::Scene& scene, const char* objectName, const engine::Prefab* prefab, int amount) {
  Pool& pool = scene.CreateObject(objectName).AddComponent<Pool>();
  pool.templateObj = prefab;
  pool.amount = amount;
  return pool;
}

}  // namespace

EnemyObjects BuildEnemyObjects(engine::Scene& scene, const SceneData& sceneData,
                               const engine::SkeletonLibrary* skeletons, const EnemyTemplates& kinds) {
  engine::Scene::BuildScope build(scene);
  EnemyObjects out;

  out.spawner = &scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
  out.spawner->SetUp(sceneData.enemySpawner);

  out.enemyPooling = &scene.CreateObject("EnemyPooling").AddComponent<EnemyPooling>();
  // One slot per number from 0 to 5, all null at first. Slots left null are the kinds
  // EnemyPooling::Show reports as missing.
  out.enemyPooling->miniTemplates.assign(static_cast<std::size_t>(kEnemyKindCount), nullptr);
  for (int kindNumber = 0; kindNumber < kEnemyKindCount; ++kindNumber) {
    const EnemyKind* kind = kinds.Find(kindNumber);
    const EnemyTemplateSceneData* data = sceneData.FindEnemy(kindNumber);
    if (kind == nullptr || data == nullptr) {
      // A class without data is worth a warning, as that enemy cannot be built. Data without a
      // class, or a number with neither, is skipped quietly.
      if (kind != nullptr) {
        engine::Log::Warn("enemy kind {} has a class but no template in the scene data", kindNumber);
      }
      continue;
    }
    // Kind and data are copied into the builder, so later changes to the registry or the end of
    // sceneData do not affect it. The skeleton library is held by pointer only.
    scene.Prefabs().Register(data->name, [kindCopy = *kind, dataCopy = *data, skeletons](engine::SceneObject& root) {
      EnemyTemplates::BuildTemplate(root, kindCopy, dataCopy, skeletons);
    });
    // The kind number doubles as the slot index, which is why Show can use a group's index
    // directly.
    out.enemyPooling->miniTemplates[static_cast<std::size_t>(kindNumber)] = scene.Prefabs().Find(data->name);
  }

  const DamageTextSceneData& text = sceneData.damageText;
  out.damageTextActivePooling = &MakeTextPool<DamageTextActivePooling>(
      scene, "DamageTextActivePooling", RegisterTextPrefab(scene, "DamageText", text, text.fontSize), text.amount);
  out.critTextActivePooling = &MakeTextPool<DamageTextActivePooling>(
      scene, "CritTextActivePooling", RegisterTextPrefab(scene, "CritDamageText", text, text.critFontSize),
      text.critAmount);
  out.textMeshActivePooling = &MakeTextPool<TextMeshActivePooling>(
      scene, "TextMeshActivePooling", RegisterTextPrefab(scene, "CoinText", text, text.coinFontSize),
      text.coinAmount);

  // Only the damage and critical-hit pools are shared through ObjectPooling here; the coin-text
  // pool is reachable from the returned struct.
  ObjectPooling& pools = ObjectPooling::Instance();
  pools.damageTextActivePooling = out.damageTextActivePooling;
  pools.critTextActivePooling = out.critTextActivePooling;
  return out;
}

}  // namespace game
