// SqliteStore: the save file. See SqliteStore.h for the guarantees.
//
// Layout: one table, kv(key TEXT PRIMARY KEY, value INTEGER). Keys only ever
// reach SQLite as bound parameters, so a key may hold quotes, semicolons or
// any other bytes. The statements are prepared once and kept for the store's
// life; each write is BEGIN IMMEDIATE / upsert-or-delete / COMMIT, so a
// failing write rolls back cleanly and never leaves a transaction open for
// the next one.
//
// Permissions: the folders we create are mkdir'ed 0700 and the file is
// created by us, 0600, before SQLite opens it (SQLite then gives its -wal and
// -shm files the same mode as the database). Both are chmod'ed afterwards too,
// because the umask may have cut the mode we asked for. Folders that already
// existed are left alone.
#include "engine/store/SqliteStore.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <initializer_list>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Another copy of the game may hold the write lock for a moment; wait a
// little for it, but never long enough to freeze the game noticeably.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kReadOnly = "the file is read-only, so the game could not save any progress";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, value FROM kv";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// Creates `folder` and any missing parents with mode 0700.
bool CreatePrivateFolders(const fs::path& folder, std::string* why) {
  if (folder.empty()) {
    return true;
  }
  std::error_code ec;
  if (fs::is_directory(folder, ec)) {
    return true;
  }
  const fs::path parent = folder.parent_path();
  if (parent != folder && !CreatePrivateFolders(parent, why)) {
    return false;
  }
  if (::mkdir(folder.c_str(), 0700) != 0) {
    const int err = errno;
    if (err == EEXIST) {
      if (fs::is_directory(folder, ec)) {
        return true;  // someone made it meanwhile, or the path had a trailing '/'
      }
      *why = fmt::format("'{}' exists and is not a folder", folder.string());
      return false;
    }
    *why = fmt::format("cannot create folder '{}': {}", folder.string(), ErrnoText(err));
    return false;
  }
  ::chmod(folder.c_str(), 0700);
  return true;
}

// Creates an empty `file` with mode 0600 unless something is already there.
// An empty file is a valid, empty SQLite database.
bool CreatePrivateFile(const fs::path& file, bool* created, std::string* why) {
  *created = false;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    if (err == EEXIST) {
      return true;  // SQLite judges what is there
    }
    *why = fmt::format("cannot create file: {}", ErrnoText(err));
    return false;
  }
  ::fchmod(fd, 0600);
  ::close(fd);
  *created = true;
  return true;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool Exec(sqlite3* db, const char* sql, std::string* why) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    *why = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
  }
  return true;
}

// Runs a statement that returns one text value (a PRAGMA's answer).
bool QueryText(sqlite3* db, const char* sql, std::string* result, std::string* why) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    *why = sqlite3_errmsg(db);
    return false;
  }
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    *result = text != nullptr ? text : "";
  } else if (rc != SQLITE_DONE) {
    *why = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Steps a statement that returns no rows and readies it for the next use.
bool Run(sqlite3_stmt* stmt, std::string* why) {
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) {
    *why = sqlite3_errmsg(sqlite3_db_handle(stmt));
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path, std::string* error) {
  const auto fail = [&](std::string_view reason) -> std::unique_ptr<SqliteStore> {
    if (error != nullptr) {
      *error = fmt::format("cannot open store '{}': {}", path.string(), reason);
    }
    return nullptr;
  };
  if (path.empty()) {
    return fail("no path given");
  }

  std::string why;
  if (!CreatePrivateFolders(path.parent_path(), &why)) {
    return fail(why);
  }
  bool created = false;
  if (!CreatePrivateFile(path, &created, &why)) {
    return fail(why);
  }

  // A save the game cannot write would lose every win of the run while the
  // run still looked fine: refuse it here. A file with no write bit at all is
  // refused even where the user could write it anyway (root), since someone
  // marked it so on purpose.
  if (struct stat info {}; !created && ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0) {
    return fail(kReadOnly);
  }

  // SQLite gives some names a meaning of their own (":memory:"); with a
  // leading "./" a relative path always names a file.
  const std::string name = path.is_absolute() ? path.string() : (fs::path(".") / path).string();
  sqlite3* db = nullptr;
  // No SQLITE_OPEN_CREATE: the file exists by now, with our permissions.
  const int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));  // owns `db` even on failure

  const auto abandon = [&](std::string_view reason) {
    store.reset();
    if (created) {
      std::error_code ec;
      for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(WithSuffix(path, suffix), ec);
      }
    }
    return fail(reason);
  };
  if (rc != SQLITE_OK) {
    return abandon(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  }

  // READWRITE falls back to read-only when the file cannot be written.
  if (sqlite3_db_readonly(db, "main") == 1) {
    return abandon(kReadOnly);
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // This is the first statement that reads the file, so this is where a
  // file that is not a database shows.
  std::string mode;
  if (!QueryText(db, "PRAGMA journal_mode=WAL", &mode, &why)) {
    return abandon(why);
  }
  if (mode != "wal") {
    Log::Warn("store: {} stays in journal mode '{}'; writes are safe but slower", path.string(), mode);
  }
  if (!Exec(db, "PRAGMA synchronous=FULL", &why) || !Exec(db, kCreateTable, &why) ||
      !store->Prepare(&why) || !store->Load(&why)) {
    return abandon(why);
  }

  if (created) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      ::chmod(WithSuffix(path, suffix).c_str(), 0600);  // fails harmlessly when absent
    }
  }
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, fs::path path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  if (!pending_.empty()) {
    RetryPending();  // last chance to save what failed earlier
  }
  for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, upsert_, delete_}) {
    sqlite3_finalize(stmt);  // a no-op for null
  }
  if (db_ != nullptr && sqlite3_close(db_) != SQLITE_OK) {
    Log::Error("store: {} failed: {}", fmt::format("closing {}", path_.string()), sqlite3_errmsg(db_));
  }
}

bool SqliteStore::Prepare(std::string* why) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"},
      {&upsert_, kUpsert},          {&delete_, kDelete},
  };
  for (const auto& [stmt, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      *why = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

bool SqliteStore::Load(std::string* why) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr) != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return false;
  }
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    // Only this game writes the file, but a player may edit it by hand.
    // Rows this store could not have written are skipped, not fatal.
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
      Log::Warn("store: ignoring a row in {} whose key is not text", path_.string());
      continue;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const sqlite3_int64 value = sqlite3_column_int64(select, 1);
    if (sqlite3_column_type(select, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
      Log::Warn("store: ignoring key '{}' in {}: its value is not a 32-bit integer", key, path_.string());
      continue;
    }
    cache_.insert_or_assign(std::move(key), static_cast<int>(value));
  }
  if (rc != SQLITE_DONE) {
    *why = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(select);
  return rc == SQLITE_DONE;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = cache_.find(key);
  return it != cache_.end() ? it->second : defaultValue;
}

bool SqliteStore::HasKey(std::string_view key) const { return cache_.contains(key); }

void SqliteStore::SetInt(std::string_view key, int value) {
  if (const auto it = cache_.find(key); it != cache_.end()) {
    if (it->second == value && !IsPending(key)) {
      return;  // already on disk
    }
    it->second = value;
  } else {
    cache_.emplace(std::string(key), value);
  }
  Persist(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
  if (const auto it = cache_.find(key); it != cache_.end()) {
    cache_.erase(it);
  } else if (!IsPending(key)) {
    return;  // not on disk either
  }
  Persist(key);
}

void SqliteStore::Flush() {
  RetryPending();
  // TRUNCATE leaves the main file complete on its own and the -wal empty,
  // so copying the save file by hand copies everything.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    Log::Error("store: {} failed: {}", fmt::format("checkpoint of {}", path_.string()), sqlite3_errmsg(db_));
  }
}

bool SqliteStore::IsPending(std::string_view key) const {
  return !pending_.empty() && pending_.contains(key);
}

void SqliteStore::RetryPending() {
  // Persist edits pending_, so walk a copy.
  const std::vector<std::string> keys(pending_.begin(), pending_.end());
  for (const std::string& key : keys) {
    Persist(key);
  }
}

bool SqliteStore::WriteRow(std::string_view key, std::string* why) {
  const auto it = cache_.find(key);
  const bool keep = it != cache_.end();
  sqlite3_stmt* change = keep ? upsert_ : delete_;
  // An empty string_view may have a null data(), which SQLite would bind as
  // NULL rather than as the empty key.
  const char* text = key.data() != nullptr ? key.data() : "";
  int rc = sqlite3_bind_text64(change, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK && keep) {
    rc = sqlite3_bind_int(change, 2, it->second);
  }
  if (rc != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    sqlite3_clear_bindings(change);
    return false;
  }
  return Run(change, why);
}

bool SqliteStore::Persist(std::string_view key) {
  const bool keep = cache_.contains(key);
  std::string why;
  bool ok = Run(begin_, &why) && WriteRow(key, &why) && Run(commit_, &why);
  if (ok) {
    if (const auto p = pending_.find(key); p != pending_.end()) {
      pending_.erase(p);
    }
    return true;
  }
  if (sqlite3_get_autocommit(db_) == 0) {
    std::string ignored;
    Run(rollback_, &ignored);
  }
  pending_.emplace(key);
  Log::Error("store: {} failed: {}",
             fmt::format("{} of key '{}' in {}", keep ? "write" : "delete", key, path_.string()), why);
  return false;
}

bool SqliteStore::SetInts(std::span<const KeyIntWrite> writes) {
  // What the cache held before, to put back if the transaction fails.
  std::vector<std::pair<std::string, std::optional<int>>> before;
  before.reserve(writes.size());
  for (const KeyIntWrite& write : writes) {
    const auto it = cache_.find(write.key);
    before.emplace_back(std::string(write.key), it != cache_.end() ? std::optional<int>(it->second) : std::nullopt);
  }
  std::string why;
  bool ok = Run(begin_, &why);
  for (std::size_t i = 0; ok && i < writes.size(); ++i) {
    cache_.insert_or_assign(before[i].first, writes[i].value);
    ok = WriteRow(writes[i].key, &why);
  }
  ok = ok && Run(commit_, &why);
  if (ok) {
    for (const KeyIntWrite& write : writes) {
      if (const auto p = pending_.find(write.key); p != pending_.end()) {
        pending_.erase(p);
      }
    }
    return true;
  }
  if (sqlite3_get_autocommit(db_) == 0) {
    std::string ignored;
    Run(rollback_, &ignored);
  }
  // Backwards, so a key named twice ends with the value it had before the first.
  for (auto it = before.rbegin(); it != before.rend(); ++it) {
    if (it->second) {
      cache_.insert_or_assign(it->first, *it->second);
    } else if (const auto found = cache_.find(it->first); found != cache_.end()) {
      cache_.erase(found);
    }
  }
  Log::Error("store: {} failed: {}", fmt::format("a write of {} keys together in {}", writes.size(), path_.string()),
             why);
  return false;
}

}  // namespace engine
