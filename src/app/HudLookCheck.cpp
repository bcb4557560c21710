/*
 * Holds the sprite names in the map table and in the scene's HUD settings against the two look
 * tables. CheckHudLooks loads all four tables, then hands one problem list to CheckMaps and
 * CheckHud, which append to it. Backgrounds and map layers need a look of a fitting shape, while a
 * HUD sprite only needs an entry. The run passes if the list stays empty.
 */
#include "app/HudLookCheck.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/DataCheck.h"
#include "app/desktop/Looks.h"
#include "app/desktop/UiLooks.h"
#include "game/flow/SceneData.h"
#include "game/level/LevelTables.h"
#include "game/level/MapData.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// A shape missing from this list makes CheckMaps refuse the layers that use it, so a new layer
// shape has to be added here.
bool IsLayerShape(LookShape shape) {
  switch (shape) {
    case LookShape::Hills:
    case LookShape::Mesas:
    case LookShape::Peaks:
    case LookShape::Pines:
    case LookShape::Clouds:
    case LookShape::Crags:
    case LookShape::Cacti:
      return true;
    default:
      return false;
  }
}

void CheckMaps(const game::MapData& maps, const Looks& looks, std::vector<std::string>& problems) {
  const std::string file(game::kMapFileName);
  for (std::size_t i = 0; i < maps.bgs.size(); ++i) {
    const Look* look = looks.FindDescribed(maps.bgs[i]);
    // A missing look and a look of another shape give the same message. The null test must come
    // first because the shape is read through the pointer.
    if (look == nullptr || look->shape != LookShape::Sky) {
      problems.push_back(file + ": bgs[" + std::to_string(i) + "]: \"" + maps.bgs[i] + "\" has no sky look in " +
                         std::string(kLooksFileName));
    }
  }
  for (std::size_t m = 0; m < maps.maps.size(); ++m) {
    for (std::size_t l = 0; l < maps.maps[m].layers.size(); ++l) {
      const std::string& sprite = maps.maps[m].layers[l].sprite;
      const Look* look = looks.FindDescribed(sprite);
      if (look == nullptr || !IsLayerShape(look->shape)) {
        // The map is named both ways, counted from 1 and by index: the first is "map 1 (maps[0])".
        problems.push_back(file + ": map " + std::to_string(m + 1) + " (maps[" + std::to_string(m) + "]), layers[" +
                           std::to_string(l) + "], field \"sprite\": \"" + sprite + "\" has no layer look in " +
                           std::string(kLooksFileName));
      }
    }
  }
}

void CheckHud(const game::HudSceneValues& hud, const UiLooks& looks, std::vector<std::string>& problems) {
  // The sprite members are references into hud, so no strings are copied. A HUD sprite is checked
  // only if it has a row here.
  const struct {
    const char* field;
    const std::string& sprite;
  } sprites[] = {
      {"expBar.backSprite", hud.expBar.backSprite},
      {"expBar.fillSprite", hud.expBar.fillSprite},
      {"waveStrip.stripSprite", hud.waveStrip.stripSprite},
      {"waveStrip.passedSprite", hud.waveStrip.passedSprite},
      {"waveStrip.playingSprite", hud.waveStrip.playingSprite},
      {"waveStrip.notPassSprite", hud.waveStrip.notPassSprite},
      {"waveStrip.thunderSprite", hud.waveStrip.thunderSprite},
      {"waveStrip.bossSprite", hud.waveStrip.bossSprite},
      {"waveStrip.arrowSprite", hud.waveStrip.arrowSprite},
      {"rail.railSprite", hud.rail.railSprite},
      {"rail.markerSprite", hud.rail.markerSprite},
      {"rail.lastCheckPointSprite", hud.rail.lastCheckPointSprite},
      {"rail.trainSprite", hud.rail.trainSprite},
  };
  for (const auto& [field, sprite] : sprites) {
    if (looks.Find(sprite) == nullptr) {
      problems.push_back(std::string(game::kSceneFileName) + ": hud." + field + ": \"" + sprite +
                         "\" has no look in " + std::string(kUiLooksFileName));
    }
  }
}

}  // namespace

bool CheckHudLooks(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  const fs::path dir(context.dataDir);
  std::string error;
  game::MapData maps;
  game::SceneData scene;
  Looks looks;
  UiLooks uiLooks;
  if (!maps.LoadFromFile((dir / game::kMapFileName).string(), error) ||
      !scene.LoadFromFile((dir / game::kSceneFileName).string(), error) || !looks.Load(context.dataDir, &error) ||
      !uiLooks.Load(context.dataDir, &error)) {
    // The error is not printed: the checks that claim these files report it, and their failure
    // already fails the run.
    return true;
  }
  std::vector<std::string> problems;
  CheckMaps(maps, looks, problems);
  CheckHud(scene.hud, uiLooks, problems);
  for (const std::string& problem : problems) {
    err << problem << "\n";
  }
  if (problems.empty()) {
    out << game::kMapFileName << " and " << game::kSceneFileName
        << " hud: every backdrop, map layer and HUD sprite has its look\n";
  }
  return problems.empty();
}

}  // namespace app
