// The save file: a KeyValueStore kept in one SQLite 3 database.
//
// The whole table is read into memory when the file is opened, so reads
// (GetInt/HasKey) never touch the disk and never allocate; the game may call
// them every frame. Writes go to disk at once, one small transaction each,
// in WAL mode with synchronous=FULL, so a crash or power cut right after a
// SetInt loses nothing. Writing the value that is already stored does
// nothing, so the game may "set" every frame without wearing the disk.
//
// A write that fails after opening (disk full, file locked by someone else)
// is logged and the game goes on: the in-memory value stands, and the key is
// written again on the next change to it, on Flush, and on close.
//
// SetInts is one transaction over all its keys: on any failure it rolls
// back and puts the cache back as it was, so neither the disk nor the game
// ever sees part of it (a batch is never left pending for a later retry,
// which would write its keys one by one).
//
// One store per file: two stores on the same file would each keep their own
// cache and not see each other's writes.
#pragma once

#include "engine/store/KeyMap.h"
#include "engine/store/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens the database at `path`, creating it and any missing folders if
  // needed (folders 0700, file 0600: the save is the player's alone). On
  // failure returns nullptr and, if `error` is given, a message that names
  // the path and the reason (corrupt file, not a database, no permission).
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path, std::string* error);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  bool SetInts(std::span<const KeyIntWrite> writes) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  // Retries writes that failed earlier, then checkpoints the WAL into the
  // main file so that file alone holds everything.
  void Flush() override;

  const std::filesystem::path& path() const { return path_; }

 private:
  SqliteStore(sqlite3* db, std::filesystem::path path);

  bool Prepare(std::string* error);
  bool Load(std::string* error);
  // Brings the row for `key` on disk in line with the cache: an upsert when
  // the cache has the key, a delete when it does not. Logs and remembers the
  // key as pending on failure.
  bool Persist(std::string_view key);
  // Upserts or deletes the row of `key` as the cache holds it, inside an open transaction.
  bool WriteRow(std::string_view key, std::string* why);
  bool IsPending(std::string_view key) const;
  void RetryPending();

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  IntKeyMap cache_;
  // Keys whose row on disk may differ from the cache because a write failed.
  KeySet pending_;
};

}  // namespace engine
