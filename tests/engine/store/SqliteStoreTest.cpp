// What only the SQLite store promises: writes are on disk when SetInt
// returns, unchanged values are not rewritten, the save is private to the
// user, bad files are refused without being touched, and a failing write is
// logged, kept in memory and saved later.
#include "engine/store/SqliteStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace railguard_store_test {
namespace {

using engine::SqliteStore;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteStore> OpenOrFail(const fs::path& file) {
    std::string error;
    auto store = SqliteStore::Open(file, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  TempFolder folder_;
  fs::path file_ = folder_.path() / "save.db";
};

TEST_F(SqliteStoreTest, EveryChangeIsCommittedBeforeTheCallReturns) {
  auto store = OpenOrFail(file_);
  ASSERT_NE(store, nullptr);
  RawDb raw(file_);  // a second reader sees only committed data

  store->SetInt("coins", 5);
  EXPECT_EQ(raw.Value("coins"), 5);
  store->SetInt("coins", 6);
  EXPECT_EQ(raw.Value("coins"), 6);
  store->DeleteKey("coins");
  EXPECT_EQ(raw.Value("coins"), std::nullopt);
}

// SQLite itself skips rewriting a page whose bytes do not change, so the file
// cannot tell; triggers count every row the store writes instead.
TEST_F(SqliteStoreTest, UnchangedValuesAreNotWrittenAgain) {
  const auto rowWrites = [](RawDb& raw) { return raw.QueryInt("SELECT n FROM row_writes"); };
  {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 5);
    RawDb raw(file_);
    raw.Exec(
        "CREATE TABLE row_writes (n INTEGER NOT NULL); INSERT INTO row_writes VALUES (0);"
        "CREATE TRIGGER count_inserts AFTER INSERT ON kv BEGIN UPDATE row_writes SET n = n + 1; END;"
        "CREATE TRIGGER count_updates AFTER UPDATE ON kv BEGIN UPDATE row_writes SET n = n + 1; END;");

    store->SetInt("coins", 5);
    EXPECT_EQ(rowWrites(raw), 0);
    store->SetInt("coins", 6);  // a real change must count, or the check above proves nothing
    EXPECT_EQ(rowWrites(raw), 1);
  }
  // Values loaded from the file count as already written.
  auto store = OpenOrFail(file_);
  ASSERT_NE(store, nullptr);
  RawDb raw(file_);
  store->SetInt("coins", 6);
  EXPECT_EQ(rowWrites(raw), 1);
}

// Setting what is already there, or deleting what is not, must not even wait
// for the write lock: another copy of the game may be holding it.
TEST_F(SqliteStoreTest, NoOpsNeedNoWriteLock) {
  auto store = OpenOrFail(file_);
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 5);
  RawDb raw(file_);
  raw.Exec("BEGIN IMMEDIATE");
  LogCapture log;
  store->SetInt("coins", 5);
  store->DeleteKey("never-set");
  raw.Exec("ROLLBACK");
  EXPECT_EQ(log.Text(), "");
}

TEST_F(SqliteStoreTest, CreatesPrivateFoldersAndFilesWhateverTheUmask) {
  const unsigned existingMode = PermissionBits(folder_.path());
  for (const mode_t mask : {mode_t{0022}, mode_t{0000}, mode_t{0277}}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    const fs::path top = folder_.path() / ("umask" + std::to_string(mask));
    const fs::path file = top / "railguard" / "railguard.db";
    std::unique_ptr<SqliteStore> store;
    {
      UmaskGuard guard(mask);
      store = OpenOrFail(file);
    }
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 1);  // makes sure the -wal file exists

    EXPECT_EQ(PermissionBits(top), 0700u);
    EXPECT_EQ(PermissionBits(top / "railguard"), 0700u);
    EXPECT_EQ(PermissionBits(file), 0600u);
    for (const char* suffix : {"-wal", "-shm"}) {
      fs::path extra = file;
      extra += suffix;
      if (fs::exists(extra)) {
        EXPECT_EQ(PermissionBits(extra), 0600u) << extra;
      }
    }
  }
  EXPECT_EQ(PermissionBits(folder_.path()), existingMode) << "a folder that already existed was changed";
}

TEST_F(SqliteStoreTest, RefusesAFileThatIsNotADatabaseAndLeavesItAlone) {
  std::mt19937 random(1234);
  std::string noise(8192, '\0');
  for (char& c : noise) {
    c = static_cast<char>(random() & 0xFF);
  }
  std::string text;
  while (text.size() < 4096) {
    text += "This is a note the player left, not a save file.\n";
  }
  const std::vector<std::pair<const char*, std::string>> contents = {{"text", text}, {"noise", noise}};

  for (const auto& [name, bytes] : contents) {
    SCOPED_TRACE(name);
    const fs::path file = folder_.path() / (std::string(name) + ".db");
    WriteBytes(file, bytes);

    std::string error;
    EXPECT_EQ(SqliteStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(file), bytes);
  }
}

TEST_F(SqliteStoreTest, RefusesADamagedSaveInsteadOfStartingEmpty) {
  {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 500; ++i) {
      store->SetInt("key-" + std::to_string(i), i);
    }
  }
  // Page 1 (the header and the schema) stays; the table's pages are wrecked.
  std::string bytes = ReadBytes(file_);
  const int pageSize = 4096;
  ASSERT_GT(bytes.size(), 2u * pageSize);
  for (std::size_t i = pageSize; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(0xA5);
  }
  WriteBytes(file_, bytes);

  std::string error;
  EXPECT_EQ(SqliteStore::Open(file_, &error), nullptr);
  EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(file_), bytes);
}

TEST_F(SqliteStoreTest, ReportsPlacesWhereNoSaveCanBeMade) {
  const fs::path blocker = folder_.path() / "blocker";
  WriteBytes(blocker, "just a file");
  fs::create_directory(folder_.path() / "folder.db");

  const std::vector<std::pair<const char*, fs::path>> places = {
      {"parent is a file", blocker / "save.db"},
      {"grandparent is a file", blocker / "deeper" / "save.db"},
      {"the path is a folder", folder_.path() / "folder.db"},
      {"empty path", fs::path()},
  };
  for (const auto& [name, place] : places) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_EQ(SqliteStore::Open(place, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(place.string()), std::string::npos) << error;
  }
  EXPECT_EQ(ReadBytes(blocker), "just a file");
  EXPECT_EQ(SqliteStore::Open(blocker / "save.db", nullptr), nullptr);  // no message wanted
}

// A failed write is logged, the game keeps the new value, and the key is saved
// as soon as the disk takes it again, by whichever of these comes first.
TEST_F(SqliteStoreTest, FailedWritesAreLoggedKeptAndSavedLater) {
  const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<SqliteStore>&)>>> retries = {
      {"Flush", [](auto& store) { store->Flush(); }},
      {"writing the same values again",
       [](auto& store) {
         store->SetInt("medal", 3);
         store->DeleteKey("kept");
       }},
      {"closing", [](auto& store) { store.reset(); }},
  };
  for (const auto& [name, retry] : retries) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const fs::path file = folder.path() / "save.db";
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("kept", 1);

    RawDb raw(file);
    // Triggers stand in for a full disk: they make exactly these writes fail.
    raw.Exec(
        "CREATE TRIGGER refuse_medal BEFORE INSERT ON kv WHEN NEW.key = 'medal' "
        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"
        "CREATE TRIGGER refuse_kept BEFORE DELETE ON kv WHEN OLD.key = 'kept' "
        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    {
      LogCapture log;
      store->SetInt("medal", 3);
      store->DeleteKey("kept");
      const std::string text = log.Text();
      EXPECT_NE(text.find("store: write of key 'medal'"), std::string::npos) << text;
      EXPECT_NE(text.find("store: delete of key 'kept'"), std::string::npos) << text;
      EXPECT_NE(text.find("disk says no"), std::string::npos) << text;
    }
    EXPECT_EQ(store->GetInt("medal"), 3);
    EXPECT_FALSE(store->HasKey("kept"));
    EXPECT_EQ(raw.Value("medal"), std::nullopt);
    EXPECT_EQ(raw.Value("kept"), 1);

    // The failures left no transaction open behind them.
    store->SetInt("other", 4);
    EXPECT_EQ(raw.Value("other"), 4);

    raw.Exec("DROP TRIGGER refuse_medal; DROP TRIGGER refuse_kept;");
    retry(store);
    EXPECT_EQ(raw.Value("medal"), 3);
    EXPECT_EQ(raw.Value("kept"), std::nullopt);
  }
}

TEST_F(SqliteStoreTest, FlushLeavesTheMainFileCompleteOnItsOwn) {
  auto store = OpenOrFail(file_);
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 77);
  store->SetInt("distance", 1234);
  store->Flush();

  // A player backing up the save copies just the .db file.
  const fs::path copy = folder_.path() / "backup.db";
  fs::copy_file(file_, copy);
  auto restored = OpenOrFail(copy);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->GetInt("coins"), 77);
  EXPECT_EQ(restored->GetInt("distance"), 1234);
}

TEST_F(SqliteStoreTest, SkipsHandEditedRowsThatAreNotIntegers) {
  {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    store->SetInt("good", 1);
  }
  {
    RawDb raw(file_);
    raw.Exec(
        "INSERT INTO kv VALUES ('text', 'abc'), ('real', 2.5), ('huge', 2147483648), "
        "('tiny', -2147483649), ('max', 2147483647), (x'6b6579', 5);");
  }
  LogCapture log;  // each skipped row is reported, so a puzzled player can find out why
  auto store = OpenOrFail(file_);
  ASSERT_NE(store, nullptr);
  EXPECT_NE(log.Text().find("ignoring key 'huge'"), std::string::npos) << log.Text();
  EXPECT_EQ(store->GetInt("good"), 1);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  for (const char* key : {"text", "real", "huge", "tiny", "key"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
  }
  // The game can still write over such a row.
  store->SetInt("huge", 7);
  store.reset();
  store = OpenOrFail(file_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("huge"), 7);
}

// SQLite reads the name ":memory:" as "no file at all"; a relative path by
// that name must still be a file in the current folder.
TEST_F(SqliteStoreTest, ARelativePathIsAlwaysAFile) {
  struct WorkingFolder {
    explicit WorkingFolder(const fs::path& folder) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(previous); }
    fs::path previous = fs::current_path();
  } inFolder(folder_.path());
  {
    auto store = OpenOrFail(":memory:");
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 3);
  }
  EXPECT_TRUE(fs::exists(folder_.path() / ":memory:"));
  auto store = OpenOrFail(":memory:");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins"), 3);
}


// A save the game cannot write is refused at open, naming the file, instead of
// a run that logs every failed write and still ends as if progress were kept.
TEST_F(SqliteStoreTest, RefusesASaveItCannotWrite) {
  {
    auto store = OpenOrFail(file_);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 9);
  }
  const std::string bytes = ReadBytes(file_);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string error;
  EXPECT_EQ(SqliteStore::Open(file_, &error), nullptr);
  EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(file_), bytes);
  EXPECT_TRUE(fs::exists(file_));

  // A file with a write bit that this user still may not write (root owns it,
  // the game runs as someone else) is what SQLite itself opens read-only.
  if (::geteuid() == 0) {
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::seteuid(kNobody), 0);
    std::string asOther;
    const bool refused = SqliteStore::Open(file_, &asOther) == nullptr;
    ASSERT_EQ(::seteuid(0), 0);
    EXPECT_TRUE(refused);
    EXPECT_NE(asOther.find("read-only"), std::string::npos) << asOther;
  }
}

// Another copy of the game holding the write lock for a moment delays a
// write; it does not lose it.
TEST_F(SqliteStoreTest, AWriteWaitsForAnotherConnectionsLockAndSucceeds) {
  auto store = OpenOrFail(file_);
  ASSERT_NE(store, nullptr);
  RawDb other(file_);
  other.Exec("BEGIN IMMEDIATE; INSERT INTO kv (key, value) VALUES ('other', 1);");
  std::atomic<bool> released{false};
  std::thread release([&other, &released] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    released = true;
    other.Exec("COMMIT");
  });
  LogCapture log;
  store->SetInt("coins", 12);
  const bool waitedForTheLock = released;
  release.join();
  EXPECT_TRUE(waitedForTheLock);
  RawDb reader(file_);
  EXPECT_EQ(reader.Value("coins"), 12);
  EXPECT_EQ(reader.Value("other"), 1);
  EXPECT_EQ(log.Text().find("store:"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace railguard_store_test
