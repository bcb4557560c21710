// SetInts, the store's write of several keys as one: on both stores every
// key lands; on the SQLite store the keys reach the file in one transaction,
// and a transaction that fails part-way leaves the file and the cache as
// they were (the game then sees no half of it either).
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace railguard_store_test {
namespace {

const engine::KeyIntWrite kPurchase[] = {{"CurrentCoin", 200}, {"UnlockGunID_2", 1}};

std::unique_ptr<engine::SqliteStore> OpenStore(const fs::path& file) {
  std::string error;
  auto store = engine::SqliteStore::Open(file, &error);
  EXPECT_NE(store, nullptr) << error;
  return store;
}

TEST(StoreBatchWrite, MemoryStoreSetsEveryKeyAndALaterRepeatWins) {
  engine::MemoryStore store;
  store.SetInt("CurrentCoin", 500);
  EXPECT_TRUE(store.SetInts(kPurchase));
  EXPECT_EQ(store.GetInt("CurrentCoin"), 200);
  EXPECT_EQ(store.GetInt("UnlockGunID_2"), 1);
  const engine::KeyIntWrite twice[] = {{"a", 1}, {"a", 2}};
  EXPECT_TRUE(store.SetInts(twice));
  EXPECT_EQ(store.GetInt("a"), 2);
}

TEST(StoreBatchWrite, SqliteStoreWritesEveryKeyInOneCommit) {
  TempFolder folder;
  const fs::path file = folder.path() / "save.db";
  auto store = OpenStore(file);
  store->SetInt("CurrentCoin", 500);
  RawDb raw(file);
  const long long before = raw.DataVersion();
  ASSERT_TRUE(store->SetInts(kPurchase));
  // One commit by another connection moves data_version once, whatever the count of keys.
  EXPECT_EQ(raw.DataVersion(), before + 1);
  EXPECT_EQ(raw.Value("CurrentCoin"), 200);
  EXPECT_EQ(raw.Value("UnlockGunID_2"), 1);
  store.reset();
  auto reopened = OpenStore(file);
  EXPECT_EQ(reopened->GetInt("CurrentCoin"), 200);
  EXPECT_EQ(reopened->GetInt("UnlockGunID_2"), 1);
}

TEST(StoreBatchWrite, AFailureAfterTheFirstKeyRollsEverythingBack) {
  TempFolder folder;
  const fs::path file = folder.path() / "save.db";
  auto store = OpenStore(file);
  store->SetInt("CurrentCoin", 500);
  {
    // The second key's row cannot be written; the first one already was, inside the transaction.
    RawDb raw(file);
    raw.Exec(
        "CREATE TRIGGER refuse_unlock BEFORE INSERT ON kv WHEN NEW.key = 'UnlockGunID_2' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  LogCapture log;
  EXPECT_FALSE(store->SetInts(kPurchase));
  EXPECT_NE(log.Text().find("2 keys together"), std::string::npos) << log.Text();
  // Neither half, in the cache...
  EXPECT_EQ(store->GetInt("CurrentCoin"), 500);
  EXPECT_FALSE(store->HasKey("UnlockGunID_2"));
  // ...nor on disk, nor after a flush (nothing was left pending to write one by one).
  store->Flush();
  RawDb raw(file);
  EXPECT_EQ(raw.Value("CurrentCoin"), 500);
  EXPECT_FALSE(raw.Value("UnlockGunID_2").has_value());
  store.reset();
  auto reopened = OpenStore(file);
  EXPECT_EQ(reopened->GetInt("CurrentCoin"), 500);
  EXPECT_FALSE(reopened->HasKey("UnlockGunID_2"));
}

}  // namespace
}  // namespace railguard_store_test
