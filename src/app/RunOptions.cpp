/*
 * Turns the --store setting into an opened store, or into the path of a file that sits in the same
 * folder as the save.
 */
#include "app/RunOptions.h"

#include "engine/store/StorePaths.h"

namespace app {

std::string BesideStore(const std::string& setting, const std::string& fileName) {
  if (setting == ":memory:") {
    return {};
  }
  const std::filesystem::path store = setting.empty() ? engine::DefaultStorePath() : std::filesystem::path(setting);
  if (store.empty()) {
    return {};
  }
  // With the setting saves/a.db, the file name log.txt gives saves/log.txt.
  return (store.parent_path() / fileName).string();
}

std::unique_ptr<engine::KeyValueStore> OpenRunStore(const std::string& setting, std::ostream& err) {
  std::string error;
  std::unique_ptr<engine::KeyValueStore> store = engine::OpenStore(setting, &error);
  if (store == nullptr) {
    err << "railguard: --store: " << error << "\n";
  }
  return store;
}

}  // namespace app
