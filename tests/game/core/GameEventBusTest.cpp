#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "game/core/GameEventBus.h"
#include "support/AllocationCounter.h"

namespace {

using game::EventID;
using game::EventListenerHandle;
using game::GameEventBus;

// A listener that follows the game's pattern: remove the stored handle, register, store.
struct Listener {
  // Starts empty, so the removal at the head of the first SetUp has nothing to remove.
  EventListenerHandle handle;
  int heard = 0;
  void SetUp(EventID id) {
    GameEventBus& bus = GameEventBus::Instance();
    // Without this removal a second SetUp would overwrite the handle while the old callback stayed
    // registered, and one post would count twice.
    bus.RemoveListener(this, id, handle);
    // The callback keeps this pointer, so a Listener must stay at its address for as long as
    // events may be posted.
    handle = bus.RegisterListener(this, id, [this](const void* param) {
      EXPECT_EQ(param, nullptr);
      ++heard;
    });
  }
  void Disable(EventID id) { GameEventBus::Instance().RemoveListener(this, id, handle); }
};

TEST(GameEventBus, PostReachesOnlyThatEventsListenersAndNoListenerIsFine) {
  engine::Scene scene;
  Listener start;
  Listener stop;
  start.SetUp(EventID::StartShoot);
  stop.SetUp(EventID::StopShoot);
  GameEventBus::Instance().PostEvent(nullptr, EventID::StartShoot);
  GameEventBus::Instance().PostEvent(nullptr, EventID::HasBoss);  // nobody listens
  EXPECT_EQ(start.heard, 1);
  EXPECT_EQ(stop.heard, 0);
}

TEST(GameEventBus, SettingUpTwiceStillHearsOnce) {
  engine::Scene scene;
  Listener enemy;
  enemy.SetUp(EventID::TrainStopMove);
  enemy.SetUp(EventID::TrainStopMove);
  GameEventBus::Instance().PostEvent(nullptr, EventID::TrainStopMove);
  EXPECT_EQ(enemy.heard, 1);
  // Disabled and set up again, as a pooled enemy reused from its pool.
  enemy.Disable(EventID::TrainStopMove);
  // SetUp removes a handle that Disable has already removed, which must be harmless.
  enemy.SetUp(EventID::TrainStopMove);
  GameEventBus::Instance().PostEvent(nullptr, EventID::TrainStopMove);
  EXPECT_EQ(enemy.heard, 2);
  EXPECT_EQ(GameEventBus::Instance().ListenerCount(EventID::TrainStopMove), 1u);
}

TEST(GameEventBus, RemovingUnknownOrEmptyHandleDoesNothing) {
  engine::Scene scene;
  Listener a;
  a.SetUp(EventID::EnemyDeath);
  EventListenerHandle empty;
  EventListenerHandle bogus{987654};
  GameEventBus::Instance().RemoveListener(nullptr, EventID::EnemyDeath, empty);
  GameEventBus::Instance().RemoveListener(nullptr, EventID::EnemyDeath, bogus);
  // A handle of another event does not remove this one.
  EventListenerHandle other = a.handle;
  GameEventBus::Instance().RemoveListener(nullptr, EventID::StartShoot, other);
  GameEventBus::Instance().PostEvent(nullptr, EventID::EnemyDeath);
  EXPECT_EQ(a.heard, 1);
}

// Callbacks run in the order of registration. In the first post, 1 removes itself and registers 3,
// then 2 runs; the second post finds 2 and 3.
TEST(GameEventBus, CallbacksMayRemoveThemselvesAndRegisterOthersWhilePosting) {
  engine::Scene scene;
  GameEventBus& bus = GameEventBus::Instance();
  std::vector<int> order;
  EventListenerHandle first;
  EventListenerHandle second;
  EventListenerHandle late;
  // first is captured by reference because it is assigned only after RegisterListener returns; a
  // copy would still be the empty handle.
  first = bus.RegisterListener(nullptr, EventID::EnemyDeath, [&](const void*) {
    order.push_back(1);
    bus.RemoveListener(nullptr, EventID::EnemyDeath, first);
    late = bus.RegisterListener(nullptr, EventID::EnemyDeath, [&](const void*) { order.push_back(3); });
  });
  second = bus.RegisterListener(nullptr, EventID::EnemyDeath, [&](const void*) {
    order.push_back(2);
    bus.PostEvent(nullptr, EventID::StartShoot);  // nested post of another event
  });
  bus.PostEvent(nullptr, EventID::EnemyDeath);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));  // the late one waits for the next post
  order.clear();
  bus.PostEvent(nullptr, EventID::EnemyDeath);
  EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

TEST(GameEventBus, EachSceneHasItsOwnBus) {
  int heard = 0;
  {
    engine::Scene scene;
    // Nothing removes this listener, so only the end of the scene can drop it.
    GameEventBus::Instance().RegisterListener(nullptr, EventID::HasBoss, [&](const void*) { ++heard; });
  }
  engine::Scene fresh;
  GameEventBus::Instance().PostEvent(nullptr, EventID::HasBoss);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(GameEventBus::Instance().ListenerCount(EventID::HasBoss), 0u);
}

}  // namespace

namespace {

class Subscriber : public engine::Component {
 protected:
  void OnEnable() override {
    handle_ = game::GameEventBus::Instance().RegisterListener(this, game::EventID::HasBoss, [](const void*) {});
  }
  // Runs while the scene is being torn down, so Instance() is called at a moment when creating a
  // new bus would leave one behind.
  void OnDestroy() override { game::GameEventBus::Instance().RemoveListener(this, game::EventID::HasBoss, handle_); }

 private:
  game::EventListenerHandle handle_;
};

// Listeners that leave with their scene must not leave a bus behind for the next scene.
TEST(GameEventBus, ListenersLeavingWithTheirSceneLeaveNothingForTheNext) {
  // Registrations left over from one round would push the next round's count above 2.
  for (int round = 0; round < 3; ++round) {
    engine::Scene scene;
    scene.CreateObject("a").AddComponent<Subscriber>();
    scene.CreateObject("b").AddComponent<Subscriber>();
    EXPECT_EQ(game::GameEventBus::Instance().ListenerCount(game::EventID::HasBoss), 2u) << round;
  }
}

// Pooled enemies register on their first spawn in play: a fresh bus takes a
// crowd of listeners, posts to them and lets them go without the heap.
TEST(GameEventBus, AFreshBusTakesACrowdOfListenersWithoutAllocating) {
  GameEventBus bus;
  std::vector<EventListenerHandle> handles(200);
  int heard = 0;
  testsupport::AllocationCounter counter;
  for (EventListenerHandle& handle : handles) {
    handle = bus.RegisterListener(&bus, EventID::TrainStopMove, [&heard](const void*) { ++heard; });
  }
  bus.PostEvent(&bus, EventID::TrainStopMove);
  for (EventListenerHandle& handle : handles) {
    bus.RemoveListener(&bus, EventID::TrainStopMove, handle);
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(heard, 200);
  EXPECT_EQ(bus.ListenerCount(EventID::TrainStopMove), 0u);
}

}  // namespace
