// The behaviour every KeyValueStore must share, run over MemoryStore and
// SqliteStore alike. For the SQLite store each case is checked again after
// Flush and after closing and reopening the file, so a value that only lived
// in the cache shows up as a failure.
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace railguard_store_test {
namespace {

using engine::KeyValueStore;

// Both backends offer the same three things, a constructor taking a path, store() and Reopen(),
// because the typed tests call them by name with no common base class. Here Reopen() does nothing:
// the same MemoryStore stays in place, so the checks after it simply read the live object again.
class MemoryBackend {
 public:
  explicit MemoryBackend(const fs::path& /*file*/) {}
  KeyValueStore* store() { return &store_; }
  void Reopen() {}

 private:
  engine::MemoryStore store_;
};

class SqliteBackend {
 public:
  explicit SqliteBackend(fs::path file) : file_(std::move(file)) { Reopen(); }
  KeyValueStore* store() { return store_.get(); }
  // A failed open is reported without ending the test and leaves store_ null, so callers must
  // check store() after construction and after each Reopen(). Pointers taken from store() earlier
  // dangle once this has run.
  void Reopen() {
    // Destroys the old store before the file is opened again. Assigning straight from Open() would
    // keep the old one alive until the new one had already read the file.
    store_.reset();
    std::string error;
    store_ = engine::SqliteStore::Open(file_, &error);
    if (!store_) {
      ADD_FAILURE() << error;
    }
  }

 private:
  fs::path file_;
  std::unique_ptr<engine::SqliteStore> store_;
};

struct Op {
  enum class Kind { kSet, kDelete };
  Kind kind;
  std::string key;
  int value = 0;
};

Op Set(std::string key, int value) { return {Op::Kind::kSet, std::move(key), value}; }
// The value stays at its default of 0, and Apply ignores it for deletes.
Op Delete(std::string key) { return {Op::Kind::kDelete, std::move(key)}; }

struct Expect {
  std::string key;
  std::optional<int> value;  // nullopt: the key must be missing
};

struct Case {
  const char* name;
  std::vector<Op> ops;
  std::vector<Expect> expect;
};

// The explicit length keeps the bytes after the NUL; without it the string would end there and be
// just "a", which the table stores as a separate key.
const std::string kNulKey("a\0b", 3);
// The table also looks up the last 4999 characters of this key and expects them to be missing, so
// a store that shortened long keys would fail.
const std::string kLongKey(5000, 'k');

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a missing key reads as the default", {}, {{"coins", std::nullopt}}},
      {"set then get", {Set("coins", 120)}, {{"coins", 120}}},
      {"the last write wins", {Set("coins", 1), Set("coins", 2), Set("coins", 3)}, {{"coins", 3}}},
      {"going back to an earlier value", {Set("coins", 5), Set("coins", 6), Set("coins", 5)}, {{"coins", 5}}},
      {"zero is a stored value, not a missing one", {Set("coins", 0)}, {{"coins", 0}}},
      {"delete removes the key", {Set("coins", 9), Delete("coins")}, {{"coins", std::nullopt}}},
      {"deleting a missing key is harmless",
       {Set("coins", 9), Delete("ghost")},
       {{"ghost", std::nullopt}, {"coins", 9}}},
      {"the same value again after a delete", {Set("coins", 1), Delete("coins"), Set("coins", 1)}, {{"coins", 1}}},
      {"deleting one key leaves the others",
       {Set("a", 1), Set("b", 2), Set("c", 3), Delete("b")},
       {{"a", 1}, {"b", std::nullopt}, {"c", 3}}},
      {"extreme values",
       {Set("min", INT_MIN), Set("max", INT_MAX), Set("minus", -1)},
       {{"min", INT_MIN}, {"max", INT_MAX}, {"minus", -1}}},
      {"keys are compared byte for byte",
       {Set("coins", 1), Set("Coins", 2), Set("coins ", 3), Set(" coins", 4), Set(kNulKey, 5), Set("a", 6)},
       {{"coins", 1}, {"Coins", 2}, {"coins ", 3}, {" coins", 4}, {kNulKey, 5}, {"a", 6}, {std::string("a\0", 2), std::nullopt}}},
      {"keys that mean something to SQL",
       {Set("coins", 7), Set("it's", 1), Set("say \"hi\"", 2), Set("'; DROP TABLE kv; --", 3), Set("?1", 4),
        Set("best_run", 5), Set("best%", 6), Delete("best%")},
       {{"coins", 7}, {"it's", 1}, {"say \"hi\"", 2}, {"'; DROP TABLE kv; --", 3}, {"?1", 4},
        {"best_run", 5}, {"best%", std::nullopt}}},
      {"unicode keys",
       {Set("h\xC3\xA9ros", 1), Set("he\xCC\x81ros", 2), Set("\xE5\x88\x97\xE8\xBB\x8A", 3),
        Set("\xF0\x9F\x9A\x82", 4)},
       {{"h\xC3\xA9ros", 1}, {"he\xCC\x81ros", 2}, {"\xE5\x88\x97\xE8\xBB\x8A", 3}, {"\xF0\x9F\x9A\x82", 4},
        {"heros", std::nullopt}}},
      {"the empty key is a key like any other", {Set("", 9), Set(" ", 8)}, {{"", 9}, {" ", 8}}},
      {"a long key", {Set(kLongKey, 1)}, {{kLongKey, 1}, {kLongKey.substr(1), std::nullopt}}},
  };
  return cases;
}

void Apply(KeyValueStore& store, const std::vector<Op>& ops) {
  for (const Op& op : ops) {
    if (op.kind == Op::Kind::kSet) {
      store.SetInt(op.key, op.value);
    } else {
      store.DeleteKey(op.key);
    }
  }
}

// Each key is read with several defaults, because one read can't tell a stored 0 from a missing
// key: GetInt(key) gives 0 for both. With 17 as the default, a stored 0 must still read as 0,
// while a missing key must give 17.
void ExpectState(const KeyValueStore& store, const std::vector<Expect>& expect) {
  for (const Expect& e : expect) {
    SCOPED_TRACE("key '" + e.key + "'");
    if (e.value) {
      EXPECT_TRUE(store.HasKey(e.key));
      EXPECT_EQ(store.GetInt(e.key), *e.value);
      EXPECT_EQ(store.GetInt(e.key, 17), *e.value);
    } else {
      EXPECT_FALSE(store.HasKey(e.key));
      EXPECT_EQ(store.GetInt(e.key), 0);
      EXPECT_EQ(store.GetInt(e.key, 17), 17);
      EXPECT_EQ(store.GetInt(e.key, INT_MIN), INT_MIN);
    }
  }
}

template <typename Backend>
class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Names must differ within a test: a second backend on the same file would start with the rows
  // the first one left.
  Backend MakeBackend(const std::string& name) { return Backend(folder_.path() / (name + ".db")); }

  // Outlives the backends, which are locals of the test bodies, so a store is destroyed before its
  // folder object.
  TempFolder folder_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;

class BackendNames {
 public:
  template <typename T>
  static std::string GetName(int /*index*/) {
    // Every type but MemoryBackend is labelled Sqlite, so a third backend needs a branch of its
    // own.
    return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
  }
};

TYPED_TEST_SUITE(KeyValueStoreTest, Backends, BackendNames);

TYPED_TEST(KeyValueStoreTest, BehaviourTable) {
  int index = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The running index gives each case its own file, case0.db, case1.db and so on, so no case
    // sees another's keys.
    auto backend = this->MakeBackend("case" + std::to_string(index++));
    ASSERT_NE(backend.store(), nullptr);
    Apply(*backend.store(), c.ops);
    ExpectState(*backend.store(), c.expect);

    backend.store()->Flush();
    ExpectState(*backend.store(), c.expect);

    // Lasts to the end of the loop body, so only failures from here on carry this label.
    SCOPED_TRACE("after reopening");
    backend.Reopen();
    ASSERT_NE(backend.store(), nullptr);
    ExpectState(*backend.store(), c.expect);
  }
}

// std::string_view{} has a null data(); it must still mean the empty key.
TYPED_TEST(KeyValueStoreTest, NullViewIsTheEmptyKey) {
  auto backend = this->MakeBackend("null-view");
  ASSERT_NE(backend.store(), nullptr);
  backend.store()->SetInt(std::string_view{}, 4);
  EXPECT_TRUE(backend.store()->HasKey(""));
  // No Flush comes first, so closing the store must be enough to keep the write; the delete below
  // is held to the same rule.
  backend.Reopen();
  ASSERT_NE(backend.store(), nullptr);
  EXPECT_EQ(backend.store()->GetInt(std::string_view{}), 4);

  backend.store()->DeleteKey(std::string_view{});
  backend.Reopen();
  ASSERT_NE(backend.store(), nullptr);
  EXPECT_FALSE(backend.store()->HasKey(""));
}

// The store must copy the key: callers build keys in temporary buffers.
TYPED_TEST(KeyValueStoreTest, KeepsItsOwnCopyOfTheKey) {
  auto backend = this->MakeBackend("key-copy");
  ASSERT_NE(backend.store(), nullptr);
  {
    std::string key = "level-3-best-distance";
    backend.store()->SetInt(key, 42);
    // Overwrites the characters at the same length, 21, before the string is destroyed. A store
    // holding only a view of the key could then find the value under 21 x's, or not at all.
    key.assign(key.size(), 'x');
  }
  EXPECT_EQ(backend.store()->GetInt("level-3-best-distance"), 42);
  EXPECT_FALSE(backend.store()->HasKey(std::string(21, 'x')));
}

}  // namespace
}  // namespace railguard_store_test
