// Completions wait for the main loop: never inline, never on the thread that
// posted them, in order, and a throwing one does not take the others down.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/CompletionQueue.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

TEST(CompletionQueueTest, PostingRunsNothingDrainingRunsEverythingInOrder) {
  CompletionQueue queue("test");
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([&] { ran.push_back(2); });
  queue.Post({});  // an empty task is dropped
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(queue.IsEmpty());
  // The count covers tasks that ran; the empty one was dropped when posted, so it is 2, not 3.
  EXPECT_EQ(queue.Drain(), 2);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(queue.Drain(), 0);
}

TEST(CompletionQueueTest, WorkPostedFromAnotherThreadRunsOnTheThreadThatDrains) {
  CompletionQueue queue("sdk");
  // No lock is needed: the worker posts tasks that refer to it, but they run in Drain() on this
  // thread, after the join.
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) {
      queue.Post([&] { ranOn.push_back(std::this_thread::get_id()); });
    }
  });
  worker.join();
  EXPECT_TRUE(ranOn.empty());
  EXPECT_EQ(queue.Drain(), 100);
  ASSERT_EQ(ranOn.size(), 100u);
  for (const std::thread::id& id : ranOn) {
    EXPECT_EQ(id, std::this_thread::get_id());
  }
}

TEST(CompletionQueueTest, PostsRacingADrainAreNeitherLostNorRunTwice) {
  CompletionQueue queue("race");
  // A plain int is enough, because the worker merely posts the increments and this thread runs
  // them inside Drain().
  int ran = 0;
  constexpr int kPosts = 2000;
  std::thread worker([&] {
    for (int i = 0; i < kPosts; ++i) {
      queue.Post([&ran] { ++ran; });
    }
  });
  int drained = 0;
  while (drained < kPosts) {
    drained += queue.Drain();
    std::this_thread::yield();
  }
  worker.join();
  // The loop may already have seen every post, but a task left over or queued twice would be
  // counted here and push the total past 2000.
  drained += queue.Drain();
  EXPECT_EQ(drained, kPosts);
  EXPECT_EQ(ran, kPosts);
}

TEST(CompletionQueueTest, AThrowingCompletionIsLoggedAndTheRestStillRun) {
  CompletionQueue queue("remote configuration");
  int ran = 0;
  queue.Post([] { throw std::runtime_error("bad answer"); });
  // An int is not a std::exception, so there is no what() to log; the queue reports it as an
  // unknown exception.
  queue.Post([] { throw 42; });
  queue.Post([&] { ++ran; });
  // Installed before the drain, since the messages are written while it runs.
  testsupport::LogCapture capture;
  EXPECT_NO_THROW(queue.Drain());
  EXPECT_EQ(ran, 1);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("remote configuration: a completion threw: bad answer"), std::string::npos);
  EXPECT_NE(text.find("unknown exception"), std::string::npos);
}

TEST(CompletionQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  CompletionQueue queue("test");
  std::vector<std::string> ran;
  queue.Post([&] {
    ran.push_back("first");
    queue.Post([&] { ran.push_back("follow-up"); });
    // The follow-up is already posted here, so a nested drain that did run tasks would return 1
    // and put it ahead of its turn.
    EXPECT_EQ(queue.Drain(), 0);  // re-entrant drain does nothing
  });
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "follow-up"}));
}

TEST(CompletionQueueTest, ClearDropsWaitingWorkUnrun) {
  CompletionQueue queue("test");
  bool ran = false;
  queue.Post([&] { ran = true; });
  queue.Clear();
  EXPECT_EQ(queue.Drain(), 0);
  EXPECT_FALSE(ran);
}

TEST(CompletionQueueTest, SteadyDrainsAllocateNothing) {
  CompletionQueue queue("test");
  int ran = 0;
  // Four tasks grow the storage before counting starts; the counted frames post nothing, so they
  // measure the cost of an idle drain.
  for (int i = 0; i < 4; ++i) {
    queue.Post([&ran] { ++ran; });
  }
  queue.Drain();  // both vectors have their capacity now
  testsupport::AllocationCounter counter;
  for (int frame = 0; frame < 1000; ++frame) {
    queue.Drain();
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace engine
