/*
 * Keeps one physics world for a scene, made on demand and held in a static registry until the
 * scene ends. A fixed step moves the bodies, snapshots the colliders as proxies, narrows the
 * grid's candidates to real overlaps and merges them by key with the contacts of the step before;
 * the differences become exits and enters. The contact list stays sorted by key through merges and
 * removals, because lookups search it by halving. Callbacks may hide or free colliders, so a
 * removal during dispatch only queues its exits, and the running dispatch delivers them. Overlap
 * queries ignore the contacts and test the colliders as they stand.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

constexpr std::size_t kInitialColliders = 256;

// Owns the world; the scene pointer is only a key compared by address and is not followed here.
struct RegisteredWorld {
  const Scene* scene;
  std::unique_ptr<PhysicsWorld> world;
};

// The live worlds by scene; an entry goes when its scene ends.
std::vector<RegisteredWorld>& Registry() {
  static std::vector<RegisteredWorld> registry;
  return registry;
}

}  // namespace

PhysicsWorld& PhysicsWorld::For(Scene& scene) {
  if (PhysicsWorld* existing = Find(scene)) {
    return *existing;
  }
  if (scene.IsTearingDown()) {
    // The scene's end callbacks have run (or are running): a new world could
    // never be released, so hand out one that holds nothing.
    static PhysicsWorld inert(nullptr);
    return inert;
  }
  std::unique_ptr<PhysicsWorld> world(new PhysicsWorld(&scene));
  PhysicsWorld& ref = *world;
  // The registry may move its entries as it grows, but the world itself lives on the heap, so ref
  // stays valid.
  Registry().push_back({&scene, std::move(world)});
  scene.AddFixedStepSystem(ref);
  const Scene* key = &scene;
  scene.AddEndCallback([key] { Release(*key); });
  return ref;
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
  for (const RegisteredWorld& entry : Registry()) {
    if (entry.scene == &scene) {
      return entry.world.get();
    }
  }
  return nullptr;
}

// Null when the scene is ending and has no world, so callers must check; otherwise it creates the
// world if needed.
PhysicsWorld* PhysicsWorld::ForLive(Scene& scene) {
  return scene.IsTearingDown() ? Find(scene) : &For(scene);
}

void PhysicsWorld::Release(const Scene& scene) {
  auto& registry = Registry();
  for (auto it = registry.begin(); it != registry.end(); ++it) {
    if (it->scene == &scene) {
      // Taken out before the erase, so the registry no longer lists the world by the time its
      // destructor runs.
      std::unique_ptr<PhysicsWorld> world = std::move(it->world);
      registry.erase(it);
      return;  // the world goes here, detaching its colliders and bodies
    }
  }
}

PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene) {
  // All bits set: every layer meets every other until SetLayerCollision clears a pair.
  std::fill(std::begin(masks_), std::end(masks_), 0xFFFFFFFFu);
  if (scene_ != nullptr) {
    Reserve(kInitialColliders);
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Clearing the back pointers makes the later OnDisable and destructor of a collider skip this
  // world. No exits are delivered for contacts still held.
  for (Collider2D* collider : colliders_) {
    collider->world_ = nullptr;
    collider->indexInWorld_ = Collider2D::kNotInWorld;
    collider->contactCount_ = 0;
  }
  for (Rigidbody2D* body : bodies_) {
    body->world_ = nullptr;
    body->indexInWorld_ = Rigidbody2D::kNotInWorld;
  }
  if (scene_ != nullptr) {
    scene_->RemoveFixedStepSystem(*this);
  }
}

void PhysicsWorld::Reserve(std::size_t colliders) {
  colliders_.reserve(colliders);
  bodies_.reserve(colliders);
  contacts_.reserve(colliders);
  nextContacts_.reserve(colliders);
  proxies_.reserve(colliders);
  proxyColliders_.reserve(colliders);
  proxyShapes_.reserve(colliders);
  candidates_.reserve(colliders * 2);
  found_.reserve(colliders);
  stepExits_.reserve(colliders / 2);
  stepEnters_.reserve(colliders / 2);
  pendingExits_.reserve(64);
  grid_.Reserve(colliders);
}

std::uint32_t PhysicsWorld::LayerBit(int layer) { return 1u << LayerIndex(layer); }

// Writes both masks, since the broad phase asks for each side's category in the other's mask.
// Turning off layers 2 and 5 clears bit 5 in masks_[2] and bit 2 in masks_[5].
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  const int a = LayerIndex(layerA);
  const int b = LayerIndex(layerB);
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  return (MaskOf(layerA) & LayerBit(layerB)) != 0;
}

void PhysicsWorld::SetLayerName(int layer, std::string_view name) { layerNames_[LayerIndex(layer)] = name; }

// An unknown or empty name gives 0, the same answer as a name set on layer 0. If two layers share
// a name, the lower index wins.
int PhysicsWorld::NameToLayer(std::string_view name) const {
  if (name.empty()) {
    return 0;
  }
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (layerNames_[layer] == name) {
      return layer;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::AddCollider(Collider2D& collider) {
  // A collider already in a world is left alone, and the inert world, which has no scene, takes
  // nobody.
  if (collider.world_ != nullptr || scene_ == nullptr) {
    return;
  }
  if (collider.id_ == 0) {
    // Given once and kept when the collider leaves and comes back, so contact order survives
    // hiding and showing.
    collider.id_ = nextColliderId_++;
  }
  collider.world_ = this;
  collider.indexInWorld_ = static_cast<std::uint32_t>(colliders_.size());
  collider.contactCount_ = 0;
  // Must be read before the push, which changes the capacity when the list is full.
  const bool grows = colliders_.size() == colliders_.capacity();
  colliders_.push_back(&collider);
  if (grows) {
    // Colliders join when their objects are built (a level's set-up, a
    // pool's copies made in advance): the step's lists grow with them
    // then, so a step with more of them in play never grows one.
    Reserve(colliders_.capacity());
  }
}

// Called while the collider is being destroyed, so it drops the contacts without any callback: the
// partners' counts go down, but they hear no exit.
void PhysicsWorld::ForgetCollider(Collider2D& collider) {
  if (collider.world_ != this) {
    return;
  }
  if (collider.contactCount_ > 0) {
    auto ends = [&collider](const Contact& c) { return c.a == &collider || c.b == &collider; };
    for (const Contact& c : contacts_) {
      if (ends(c)) {
        Collider2D* other = c.a == &collider ? c.b : c.a;
        --other->contactCount_;
      }
    }
    // remove_if keeps the order of what stays, which FindContact's binary search needs.
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), ends), contacts_.end());
    // Exits already queued for it would reach freed memory: drop them.
    pendingExits_.erase(std::remove_if(pendingExits_.begin(), pendingExits_.end(),
                                       [&collider](const Exit& e) { return e.a == &collider || e.b == &collider; }),
                        pendingExits_.end());
  }
  Unlink(collider);
  collider.contactCount_ = 0;
}

// Swap-removes the collider from the list and marks it out of the world.
void PhysicsWorld::Unlink(Collider2D& collider) {
  // With five colliders, removing index 1 moves the one at index 4 into slot 1. When the collider
  // is itself the last, the swap writes its own index back, so it must be marked as out only after
  // that.
  const std::uint32_t index = collider.indexInWorld_;
  colliders_[index] = colliders_.back();
  colliders_[index]->indexInWorld_ = index;
  colliders_.pop_back();
  collider.world_ = nullptr;
  collider.indexInWorld_ = Collider2D::kNotInWorld;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  if (collider.world_ != this) {
    return;
  }
  if (collider.contactCount_ > 0) {
    // Compacts in place in one pass: the write position never passes the read position, and the
    // remaining contacts keep their key order.
    auto kept = contacts_.begin();
    for (const Contact& c : contacts_) {
      if (c.a == &collider || c.b == &collider) {
        --c.a->contactCount_;
        --c.b->contactCount_;
        // The entered flags travel along, so only a side that was told of the enter is told of the
        // exit.
        pendingExits_.push_back({c.a, c.b, c.enteredA, c.enteredB});
      } else {
        *kept++ = c;
      }
    }
    contacts_.erase(kept, contacts_.end());
  }
  // Unlinked before any callback runs, so listeners already see the collider outside the world and
  // removing it again does nothing.
  Unlink(collider);
  // Outside a dispatch the exits go out at once. The flag makes removals from within those
  // callbacks only append to the queue, which the running drain then reaches.
  if (!isDispatching_ && !pendingExits_.empty()) {
    isDispatching_ = true;
    DrainPendingExits();
    isDispatching_ = false;
  }
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
  if (body.world_ != nullptr || scene_ == nullptr) {
    return;
  }
  body.world_ = this;
  body.indexInWorld_ = static_cast<unsigned>(bodies_.size());
  bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  if (body.world_ != this) {
    return;
  }
  const unsigned index = body.indexInWorld_;
  bodies_[index] = bodies_.back();
  bodies_[index]->indexInWorld_ = index;
  bodies_.pop_back();
  body.world_ = nullptr;
  body.indexInWorld_ = Rigidbody2D::kNotInWorld;
}

// ---------------------------------------------------------------- the step

bool PhysicsWorld::TakesPart(const Collider2D& collider) {
  // An object waiting to be destroyed drops out. An enabled body that is not simulated takes its
  // collider out too, while a disabled body counts as no body at all.
  if (collider.Object().IsDestroyPending()) {
    return false;
  }
  const Rigidbody2D* body = collider.body_;
  return body == nullptr || body->IsSimulated() || !body->IsActiveAndEnabled();
}

// The same key for either argument order: ids 7 and 3 both ways give 3 in the high half and 7 in
// the low half. Sorting by key thus orders contacts by smaller id, then by larger.
std::uint64_t PhysicsWorld::KeyOf(const Collider2D& a, const Collider2D& b) {
  const std::uint32_t lo = a.id_ < b.id_ ? a.id_ : b.id_;
  const std::uint32_t hi = a.id_ < b.id_ ? b.id_ : a.id_;
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t key) {
  // Relies on contacts_ being sorted by key. The returned pointer holds only until the list next
  // changes.
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& c, std::uint64_t k) { return c.key < k; });
  return it != contacts_.end() && it->key == key ? &*it : nullptr;
}

const PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t key) const {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& c, std::uint64_t k) { return c.key < k; });
  return it != contacts_.end() && it->key == key ? &*it : nullptr;
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
  if (a.world_ != this || b.world_ != this || &a == &b) {
    return false;
  }
  return FindContact(KeyOf(a, b)) != nullptr;
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  if (scene_ == nullptr) {
    return;
  }
  ++stepCount_;
  // Bodies move first so that the proxies show this step's positions; callbacks come last, when
  // the contact list is already complete.
  Integrate(fixedDeltaTime);
  BuildProxies();
  FindContacts();
  MergeContacts();
  Dispatch();
}

void PhysicsWorld::Integrate(float dt) {
  // Integration runs no game code, so the list cannot change under the loop.
  for (Rigidbody2D* body : bodies_) {
    if (body->IsSimulated()) {
      body->Integrate(dt, gravity_);
    }
  }
}

// The three lists run in parallel: a proxy's index also finds its collider and its exact shape. A
// collider skipped here is not found this step, so MergeContacts ends its contacts.
void PhysicsWorld::BuildProxies() {
  proxies_.clear();
  proxyColliders_.clear();
  proxyShapes_.clear();
  for (Collider2D* collider : colliders_) {
    if (!TakesPart(*collider)) {
      continue;
    }
    const Shape2D shape = collider->WorldShape();
    const int layer = collider->Layer();
    proxies_.push_back({shape.Bounds(), LayerBit(layer), MaskOf(layer), collider->IsTrigger()});
    proxyColliders_.push_back(collider);
    proxyShapes_.push_back(shape);
  }
}

void PhysicsWorld::FindContacts() {
  grid_.FindPairs(proxies_, candidates_);
  found_.clear();
  for (const BroadPhaseGrid::Pair& pair : candidates_) {
    Collider2D* a = proxyColliders_[pair.first];
    Collider2D* b = proxyColliders_[pair.second];
    // Colliders on one object never touch each other. The grid compared only bounding boxes, so
    // the exact shapes decide here.
    if (&a->Object() == &b->Object() || !ShapesOverlap(proxyShapes_[pair.first], proxyShapes_[pair.second])) {
      continue;
    }
    // The smaller id becomes side a, which is notified first, whatever order the colliders have in
    // the list.
    if (b->id_ < a->id_) {
      std::swap(a, b);
    }
    found_.push_back({KeyOf(*a, *b), a, b});
  }
  // MergeContacts walks this list beside contacts_, so both must ascend by key.
  std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
}

// Walks two sorted lists at once. With old keys 3, 5, 9 and found keys 5, 7: 3 exits, 5 is kept, 7
// enters and 9 exits, leaving 5, 7.
void PhysicsWorld::MergeContacts() {
  nextContacts_.clear();
  stepExits_.clear();
  stepEnters_.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < contacts_.size() || j < found_.size()) {
    if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
      const Contact& gone = contacts_[i++];
      --gone.a->contactCount_;
      --gone.b->contactCount_;
      stepExits_.push_back({gone.a, gone.b, gone.enteredA, gone.enteredB});
    } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
      const Found& fresh = found_[j++];
      ++fresh.a->contactCount_;
      ++fresh.b->contactCount_;
      // Neither side has heard of it yet. If it ends before its enter is delivered, the exit owes
      // nobody and stays silent.
      nextContacts_.push_back({fresh.key, fresh.a, fresh.b, false, false});
      // Stores the key and not a pointer, because callbacks can remove contacts and shift the list
      // before this enter is delivered.
      stepEnters_.push_back(fresh.key);
    } else {
      // Copies the old contact and not the found one, to keep its entered flags.
      nextContacts_.push_back(contacts_[i++]);
      ++j;
    }
  }
  contacts_.swap(nextContacts_);
}

// ---------------------------------------------------------------- events

void PhysicsWorld::Dispatch() {
  isDispatching_ = true;
  // Exits go before enters, and the queue is drained after each delivery, so exits caused by a
  // callback arrive before the next event of the step.
  for (std::size_t i = 0; i < stepExits_.size(); ++i) {
    DeliverExit(stepExits_[i]);
    DrainPendingExits();
  }
  for (std::size_t i = 0; i < stepEnters_.size(); ++i) {
    DeliverEnter(stepEnters_[i]);
    DrainPendingExits();
  }
  isDispatching_ = false;
}

void PhysicsWorld::DeliverEnter(std::uint64_t key) {
  Contact* contact = FindContact(key);
  if (contact == nullptr) {
    return;  // ended by an earlier callback of this step: neither side hears of it
  }
  // Once begun, an enter reaches both sides; if a callback ends the contact
  // meanwhile (the usual bullet hiding itself on a hit), its exit is queued
  // owing both sides and follows when this delivery is over.
  Collider2D& a = *contact->a;
  // Both colliders are read and both flags set before the first Notify; a callback may erase the
  // contact, after which the pointer must not be used.
  Collider2D& b = *contact->b;
  contact->enteredA = true;
  contact->enteredB = true;
  Notify(a, b, true);
  Notify(b, a, true);
}

void PhysicsWorld::DeliverExit(const Exit& exit) {
  const Exit copy = exit;  // the list it lives in may grow under the callbacks
  if (copy.toA) {
    Notify(*copy.a, *copy.b, false);
  }
  if (copy.toB) {
    Notify(*copy.b, *copy.a, false);
  }
}

void PhysicsWorld::DrainPendingExits() {
  // Goes by index and reads the size each round, since a callback that removes another collider
  // appends to this list. Those exits are delivered in the same loop, before the clear.
  for (std::size_t i = 0; i < pendingExits_.size(); ++i) {
    DeliverExit(pendingExits_[i]);
  }
  pendingExits_.clear();
}

void PhysicsWorld::Notify(Collider2D& self, Collider2D& other, bool isEnter) {
  const auto& components = self.Object().Components();
  // Fixed at the start, so components added by a callback do not hear this event; the second bound
  // in the loop covers a list that shrinks.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* component = components[i].get();
    // Asked just before each call, so a component switched off by an earlier one in this loop is
    // skipped.
    if (!component->IsActiveAndEnabled()) {
      continue;
    }
    if (isEnter) {
      component->OnTriggerEnter(other);
    } else {
      component->OnTriggerExit(other);
    }
  }
}

// ---------------------------------------------------------------- queries

std::size_t PhysicsWorld::OverlapShape(const Shape2D& shape, std::vector<Collider2D*>& results,
                                       const QueryFilter2D& filter) const {
  // Tests every collider in the world in turn, without the grid, using current transforms, so
  // moves since the last step count.
  results.clear();
  const Aabb2D bounds = shape.Bounds();
  for (Collider2D* collider : colliders_) {
    // An empty filter tag accepts any tag.
    if ((!filter.includeTriggers && collider->IsTrigger()) || (LayerBit(collider->Layer()) & filter.layerMask) == 0 ||
        (!filter.tag.empty() && !collider->CompareTag(filter.tag)) || !TakesPart(*collider)) {
      continue;
    }
    const Shape2D other = collider->WorldShape();
    // The cheap box test rejects most distant colliders before the exact one.
    if (other.Bounds().Overlaps(bounds) && ShapesOverlap(shape, other)) {
      results.push_back(collider);
    }
  }
  // Swap-removal shuffles colliders_, so sorting by id gives callers an order independent of who
  // left earlier.
  std::sort(results.begin(), results.end(), [](const Collider2D* x, const Collider2D* y) { return x->id_ < y->id_; });
  return results.size();
}

std::size_t PhysicsWorld::OverlapPoint(const Vector2& point, std::vector<Collider2D*>& results,
                                       const QueryFilter2D& filter) const {
  // Shapes are closed, so a circle of radius zero also finds colliders with the point on their
  // edge.
  return OverlapShape(Shape2D::Circle(point, 0.0f), results, filter);
}

std::size_t PhysicsWorld::OverlapCircle(const Vector2& center, float radius, std::vector<Collider2D*>& results,
                                        const QueryFilter2D& filter) const {
  return OverlapShape(Shape2D::Circle(center, radius), results, filter);
}

std::size_t PhysicsWorld::OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees,
                                     std::vector<Collider2D*>& results, const QueryFilter2D& filter) const {
  // The size is the full width and height: 4 by 2 becomes half extents 2 and 1.
  return OverlapShape(Shape2D::BoxAtAngle(center, size * 0.5f, angleDegrees), results, filter);
}

}  // namespace engine
