// DefaultStorePath / OpenStore: see StorePaths.h.
//
// HOME is trusted as given; only when it is missing too do we ask the user
// database, so a game started from a bare environment (a service, `env -i`)
// still finds the same save as from the desktop.
#include "engine/store/StorePaths.h"

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMemorySetting = ":memory:";

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

fs::path HomeFolder() {
  if (const char* home = NonEmptyEnv("HOME")) {
    return home;
  }
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

fs::path DefaultStorePath() {
  fs::path data;
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    data = xdg;
  } else if (fs::path home = HomeFolder(); !home.empty()) {
    data = home / ".local" / "share";
  } else {
    return {};
  }
  return data / "railguard" / "railguard.db";
}

std::unique_ptr<KeyValueStore> OpenStore(const std::string& setting, std::string* error) {
  if (setting == kMemorySetting) {
    return std::make_unique<MemoryStore>();
  }
  fs::path path = setting.empty() ? DefaultStorePath() : fs::path(setting);
  if (path.empty()) {
    if (error != nullptr) {
      *error = "cannot find a place for the save file: neither XDG_DATA_HOME nor a home folder is set";
    }
    return nullptr;
  }
  return SqliteStore::Open(path, error);
}

}  // namespace engine
