// The remote configuration's answer on any bytes, the way the game meets it:
// the body is served from a file:// URL to the real client, the game's
// remote configuration fetches it, takes the values it can read, and saves
// them at quit. A body is refused or taken; the game never crashes on it.
#include "FuzzSupport.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpRemoteConfigClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedStore.h"
#include "game/services/RemoteConfig.h"

namespace {

// One served file per harness process, in memory where the system has a RAM disk.
const std::filesystem::path& ServedFile() {
  static const std::filesystem::path file = [] {
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path folder = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return folder / ("railguard-fuzz-remote-" + std::to_string(::getpid()) + ".json");
  }();
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove(file, ec);
    });
    return true;
  }();
  (void)removedAtExit;
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game::GameData& shipped = fuzzsupport::ShippedData();
  {
    std::ofstream out(ServedFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::MemoryStore store;
  engine::Scene scene;
  engine::HeadlessDriver driver(scene);
  game::SavedStore::Bind(store);
  auto& services = scene.CreateObject("Services").AddComponent<engine::PlatformServices>();
  auto client = std::make_unique<engine::HttpRemoteConfigClient>("file://" + ServedFile().string());
  const engine::HttpRemoteConfigClient* served = client.get();
  services.Set(std::move(client));
  game::RemoteConfig& config = game::RemoteConfig::Instance();
  config.SetDefaults(shipped.remoteConfig);
  config.LoadingOldRemoteConfigStored();
  config.FetchOrSetDefaultValue();
  // The worker answers within milliseconds; the bound only keeps a hang from
  // looking like a slow input (libFuzzer reports it as a timeout either way).
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (served->LastFetch().status == engine::RemoteConfigFetchStatus::Pending && !config.isFetched &&
         std::chrono::steady_clock::now() < end) {
    driver.Step();
    std::this_thread::yield();
  }
  driver.Step(3);  // the activation's answer
  scene.SendApplicationQuit();
  return 0;
}
