// The memory store's room: a store reserved for the keys it will hold
// writes each of them for the first time without the heap, deletes and
// writes a key again in the room it had, and past its reservation still
// stores everything (saying so once). The behaviour every store shares is in KeyValueStoreTest.
#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Keys as long as a reserved key may be (longer than any of the game's: a
// remote value's name, a numbered id), each one different.
std::vector<std::string> LongKeys(std::size_t count, const char* prefix = "TurnOnInter_NextStation_") {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < count; ++i) {
    std::string key = prefix + std::to_string(i) + "_";
    key.resize(MemoryStore::kKeyTextRoom - 1, 'x');
    keys.push_back(std::move(key));
  }
  return keys;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

TEST(MemoryStore, AReservedStoreWritesEachKeyForTheFirstTimeWithoutTheHeap) {
  for (const std::size_t reserved : {std::size_t{1}, std::size_t{17}, std::size_t{90}, std::size_t{400}}) {
    SCOPED_TRACE(reserved);
    MemoryStore store;
    store.Reserve(reserved);
    const std::vector<std::string> keys = LongKeys(reserved);
    testsupport::AllocationCounter counter;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      store.SetInt(keys[i], static_cast<int>(i));
    }
    EXPECT_EQ(counter.Count(), 0u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i));
    }
  }
}

TEST(MemoryStore, ADeletedKeyReadsAsMissingAndWritingItAgainTakesNoMoreRoom) {
  MemoryStore store;
  store.Reserve(32);
  const std::vector<std::string> keys = LongKeys(32);
  for (const std::string& key : keys) {
    store.SetInt(key, 1);
  }
  testsupport::AllocationCounter counter;
  for (int round = 0; round < 8; ++round) {
    for (const std::string& key : keys) {
      store.DeleteKey(key);
      ASSERT_FALSE(store.HasKey(key));
      ASSERT_EQ(store.GetInt(key, -1), -1);
      store.SetInt(key, round);
    }
  }
  EXPECT_EQ(counter.Count(), 0u);
  store.DeleteKey(keys.front());
  EXPECT_EQ(store.GetInt(keys.back(), -1), 7);
  EXPECT_EQ(store.Values().size(), keys.size() - 1);
  EXPECT_EQ(store.Values().count(keys.front()), 0u);
}

TEST(MemoryStore, PastItsReservationAStoreKeepsEverythingAndSaysSoOnce) {
  testsupport::LogCapture log;
  MemoryStore store;
  store.Reserve(4);
  const std::vector<std::string> keys = LongKeys(300);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    store.SetInt(keys[i], static_cast<int>(i));
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];
  }
  EXPECT_EQ(store.Values().size(), keys.size());
  EXPECT_EQ(Occurrences(log.Text(), "more keys than the 4 reserved"), 1u) << log.Text();
}

TEST(MemoryStore, AStoreWithoutAReservationGrowsQuietly) {
  testsupport::LogCapture log;
  MemoryStore store;
  for (const std::string& key : LongKeys(100)) {
    store.SetInt(key, 3);
  }
  EXPECT_EQ(store.Values().size(), 100u);
  EXPECT_EQ(log.Text().find("memory store"), std::string::npos) << log.Text();
}

TEST(MemoryStore, ReservingLaterKeepsWhatIsStoredAndASmallerReservationChangesNothing) {
  MemoryStore store;
  store.SetInt("CurrentLevel", 4);
  store.SetInt("UnlockGunID_12", 1);
  store.SetInt(std::string("a\0b", 3), -7);
  const IntKeyMap before = store.Values();
  store.Reserve(64);
  EXPECT_EQ(store.Values(), before);
  store.Reserve(8);
  EXPECT_EQ(store.Values(), before);
  // The room made by the larger reservation is still there.
  const std::vector<std::string> keys = LongKeys(61);
  testsupport::AllocationCounter counter;
  for (const std::string& key : keys) {
    store.SetInt(key, 2);
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(store.GetInt(std::string("a\0b", 3)), -7);
}

}  // namespace
}  // namespace engine
