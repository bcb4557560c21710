// Where the save file lives, and turning the `--store` setting into a store.
//
// The save goes where the XDG base-directory rules put user data:
// $XDG_DATA_HOME/railguard/railguard.db, or ~/.local/share/railguard/ when
// XDG_DATA_HOME is unset, empty or relative (the rules say a relative value
// is to be ignored).
#pragma once

#include "engine/store/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The save file's usual path, or an empty path when neither XDG_DATA_HOME
// nor a home folder can be found.
std::filesystem::path DefaultStorePath();

// ":memory:" gives a MemoryStore, "" the SQLite store at DefaultStorePath(),
// anything else the SQLite store at that path. Returns nullptr with a message
// in `error` (when given) if the file cannot be opened.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& setting, std::string* error);

}  // namespace engine
