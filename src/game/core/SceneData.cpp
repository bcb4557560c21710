/*
 * Reads the scene's values from JSON text or from a file. LoadFromFile fetches the text and passes
 * it to LoadFromJson, which fills a copy of the object while the sections gather their errors in
 * one list. The copy replaces the object only if that list stays empty, so a failed load changes
 * nothing.
 */
#include "game/core/SceneData.h"

#include <filesystem>
#include <vector>

#include "engine/core/DataFile.h"

#include "game/util/JsonFields.h"

namespace game {

bool SceneData::LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error) {
  nlohmann::json doc;
  if (!engine::ParseJsonDocument(jsonText, fileName, doc, error)) {
    return false;
  }
  std::vector<std::string> errors;
  // Starts from the current values, which are also handed to each field call, so an error found
  // late cannot leave the object half changed.
  SceneData read = *this;
  JsonFields root(doc, std::string(fileName), "", errors);

  JsonFields level = root.Object("levelManager");
  read.levelManager.delayWarning = level.Float("delayWarning", read.levelManager.delayWarning, 0.0f, 30.0f);
  level.RejectUnknown();

  JsonFields station = root.Object("station");
  read.station.checkpointGateX = station.Float("checkpointGateX", read.station.checkpointGateX, 0.0f, 50.0f);
  read.station.stationGateX = station.Float("stationGateX", read.station.stationGateX, 0.0f, 50.0f);
  read.station.delayUpgradeTime = station.Float("delayUpgradeTime", read.station.delayUpgradeTime, 0.0f, 30.0f);
  station.RejectUnknown();

  JsonFields points = root.Object("stationPoint");
  read.stationPoint.position = points.Vector("position", read.stationPoint.position);
  read.stationPoint.startPoint = points.Vector("startPoint", read.stationPoint.startPoint);
  read.stationPoint.beforeBarierPoint = points.Vector("beforeBarierPoint", read.stationPoint.beforeBarierPoint);
  read.stationPoint.endPoint = points.Vector("endPoint", read.stationPoint.endPoint);
  points.RejectUnknown();
  // Runs only while no section has reported an error, so the order is judged on values that were
  // read properly. Equal x values fail as well: 30, 6, -30 passes, 6, 6, -30 does not.
  if (errors.empty() && !(read.stationPoint.endPoint.x < read.stationPoint.beforeBarierPoint.x &&
                          read.stationPoint.beforeBarierPoint.x < read.stationPoint.startPoint.x)) {
    points.Error("startPoint", "the points must lie right to left: startPoint.x > beforeBarierPoint.x > endPoint.x");
  }

  JsonFields parallax = root.Object("parallax");
  read.parallax.speedMove = parallax.Float("speedMove", read.parallax.speedMove, 0.1f, 100.0f);
  parallax.RejectUnknown();

  root.RejectUnknown();
  if (!errors.empty()) {
    error.clear();
    for (const std::string& e : errors) {
      error += e + "\n";
    }
    // The list is not empty here, so there is a final newline to drop.
    error.pop_back();
    return false;
  }
  *this = read;
  return true;
}

bool SceneData::LoadFromFile(const std::string& path, std::string& error) {
  std::string text;
  if (!engine::ReadDataFile(path, text, error)) {
    return false;
  }
  // Messages get the last path part: data/scene.json becomes scene.json.
  return LoadFromJson(text, std::filesystem::path(path).filename().string(), error);
}

std::string SceneData::Describe() const {
  return "level flow, station, station points and background values";
}

}  // namespace game
