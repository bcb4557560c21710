/*
 * Turns a store setting into an open store, passing OpenStore's own reason on to err when that
 * returns null.
 */
#include "app/RunOptions.h"

#include "engine/store/StorePaths.h"

namespace app {

std::unique_ptr<engine::KeyValueStore> OpenRunStore(const std::string& setting, std::ostream& err) {
  std::string error;
  std::unique_ptr<engine::KeyValueStore> store = engine::OpenStore(setting, &error);
  if (store == nullptr) {
    err << "railguard: --store: " << error << "\n";
  }
  return store;
}

}  // namespace app
