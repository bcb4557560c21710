// The 2D physics of one scene: its bodies, its colliders, the contacts
// between them and the overlap queries.
//
// Ownership. There is one world per scene, made on first use by
// PhysicsWorld::For(scene) (colliders and bodies ask for it when they are
// enabled). It registers itself as the scene's fixed-step system and is
// released by an end callback of the scene, before any object is torn down;
// from then on colliders and bodies are detached and silent.
//
// A fixed step (after the fixed-step hooks and routines of the scene):
//   1. integrates every enabled, simulated body (Rigidbody2D: semi-implicit
//      Euler) and writes the positions back to the transforms
//   2. takes the world shape of every collider in the world, leaving out
//      those on objects waiting to be destroyed and those whose body is not
//      simulated
//   3. finds candidate pairs in the broad phase (BroadPhaseGrid: a spatial
//      hash rebuilt each step, linear in the colliders), drops pairs on the
//      same object, and keeps those whose shapes overlap (Geometry2D)
//   4. merges the sorted pairs with last step's contacts: a new pair is an
//      enter, a vanished one an exit
//   5. dispatches: first every exit, then every enter, each list in
//      ascending order of (lower collider id, higher collider id); for a pair
//      the lower id's object hears it first, then the other's
// A pair counts when at least one collider is a trigger and the layer
// collision matrix lets the two objects' layers meet (all meet by default;
// layers are 0..31, any other value counts as layer 0). Layers and tags are
// read each step, so switching an object's layer takes effect at the next
// step (a pair that stops meeting gets its exit there).
//
// There is no collision response: solid colliders do not push anything (the
// game's grounds, gates and boundaries are triggers, and drops and slides
// are tweens), so pairs of two solid colliders are not even looked at. Nor is
// there continuous detection: a shape is tested where it stands at each
// step, so something moving farther than its target's size in one step
// (0.02 s) can pass through it; the game's bullets move a fraction of an
// enemy per step.
//
// Leaving. When a collider is disabled or its object stops being active in
// the scene (itself or a parent), its contacts end at once: the exits are
// delivered right away, or, when that happens inside a trigger callback,
// right after the event being delivered. An object marked for destruction
// takes no new contacts; its old ones end at the next step or when it is torn
// down at the end of the frame, whichever comes first. Exits reach only
// components that are still active and enabled, so an object that went
// inactive hears nothing while the other side hears its exit; a collider that
// is not in the world never gets an enter and never causes another event. A
// re-enabled collider starts fresh and gets a new enter at the next step if
// it still overlaps.
//
// Callbacks may enable, disable, destroy and spawn anything. Delivery works
// from the step's own event lists (fixed before the first callback). An enter
// whose contact was ended by an earlier callback is dropped for both sides;
// once an enter has begun it reaches both sides, and if a callback ends the
// contact meanwhile (a bullet hiding itself on a hit) the exit follows right
// after, so each side hears an exit exactly when it heard the enter. Each
// object's component list is walked by index up to the count it had at the
// start, so a component added by a callback hears the next event, not this
// one. New colliders join the next step.
//
// Steady state allocates nothing: every list is a vector that keeps its
// capacity, contacts are a sorted vector, and sorting is in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/QueryFilter2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld final : public FixedStepSystem {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};

  // The scene's world, made on first use. While the scene is tearing down
  // (after the world was released) this gives an inert world that holds
  // nothing and answers every query with nothing.
  static PhysicsWorld& For(Scene& scene);
  // The scene's world if it has one.
  static PhysicsWorld* Find(const Scene& scene);

  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const Vector2& Gravity() const { return gravity_; }
  void SetGravity(const Vector2& gravity) { gravity_ = gravity; }

  // The layer collision matrix (symmetric). Layers outside 0..31 are layer 0.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  static std::uint32_t LayerBit(int layer);
  // Layers by name, as the project's settings give them: templates put their
  // objects on a layer by its name. 0 (the default layer, which meets every
  // layer unless told otherwise) for a name no layer has.
  void SetLayerName(int layer, std::string_view name);
  int NameToLayer(std::string_view name) const;

  float CellSize() const { return grid_.CellSize(); }
  // About the size of the common collider (an enemy); only speed depends on it.
  void SetCellSize(float cellSize) { grid_.SetCellSize(cellSize); }
  // Sizes the step's lists for this many colliders up front.
  void Reserve(std::size_t colliders);

  void FixedStep(float fixedDeltaTime) override;

  // Colliders in the world overlapping the shape as the transforms stand now
  // (not as of the last step), in ascending id order. results is replaced;
  // the count is returned. Colliders left out of contacts (destroy pending,
  // body not simulated) are left out here too.
  std::size_t OverlapPoint(const Vector2& point, std::vector<Collider2D*>& results,
                           const QueryFilter2D& filter = {}) const;
  std::size_t OverlapCircle(const Vector2& center, float radius, std::vector<Collider2D*>& results,
                            const QueryFilter2D& filter = {}) const;
  std::size_t OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees,
                         std::vector<Collider2D*>& results, const QueryFilter2D& filter = {}) const;
  std::size_t OverlapShape(const Shape2D& shape, std::vector<Collider2D*>& results,
                           const QueryFilter2D& filter = {}) const;

  // Whether the two have a contact (entered and not yet exited).
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;

  std::size_t ColliderCount() const { return colliders_.size(); }
  std::size_t BodyCount() const { return bodies_.size(); }
  std::size_t ContactCount() const { return contacts_.size(); }
  std::int64_t StepCount() const { return stepCount_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  struct Contact {
    std::uint64_t key;
    Collider2D* a;  // the lower id
    Collider2D* b;
    // Whether each side was told of the enter (so it is owed the exit).
    bool enteredA;
    bool enteredB;
  };
  struct Found {
    std::uint64_t key;
    Collider2D* a;
    Collider2D* b;
  };
  struct Exit {
    Collider2D* a;
    Collider2D* b;
    bool toA;
    bool toB;
  };

  explicit PhysicsWorld(Scene* scene);

  // For, but nullptr while the scene tears down (colliders then stay out).
  static PhysicsWorld* ForLive(Scene& scene);
  static void Release(const Scene& scene);

  // A collider was built (it joins when shown): room for one more in the step's lists.
  void NoteColliderBuilt();
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void Unlink(Collider2D& collider);
  // Drops the collider without any event (it is being freed).
  void ForgetCollider(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);

  static bool TakesPart(const Collider2D& collider);
  static std::uint64_t KeyOf(const Collider2D& a, const Collider2D& b);
  Contact* FindContact(std::uint64_t key);
  const Contact* FindContact(std::uint64_t key) const;
  std::uint32_t MaskOf(int layer) const { return masks_[LayerIndex(layer)]; }
  static int LayerIndex(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }

  void Integrate(float dt);
  void BuildProxies();
  void FindContacts();
  void MergeContacts();
  void Dispatch();
  void DeliverEnter(std::uint64_t key);
  void DeliverExit(const Exit& exit);
  void DrainPendingExits();
  static void Notify(Collider2D& self, Collider2D& other, bool isEnter);

  Scene* scene_;
  Vector2 gravity_ = kDefaultGravity;
  std::uint32_t masks_[kLayerCount];
  std::string layerNames_[kLayerCount];
  BroadPhaseGrid grid_;
  std::uint32_t nextColliderId_ = 1;
  std::int64_t stepCount_ = 0;
  bool isDispatching_ = false;

  std::vector<Collider2D*> colliders_;
  std::size_t collidersBuilt_ = 0;  // every collider built in the scene, shown or not
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Contact> contacts_;
  std::vector<Contact> nextContacts_;

  // Scratch of one step.
  std::vector<BroadPhaseGrid::Proxy> proxies_;
  std::vector<Collider2D*> proxyColliders_;
  std::vector<Shape2D> proxyShapes_;
  std::vector<BroadPhaseGrid::Pair> candidates_;
  std::vector<Found> found_;
  std::vector<Exit> stepExits_;
  std::vector<std::uint64_t> stepEnters_;
  std::vector<Exit> pendingExits_;
};

}  // namespace engine
