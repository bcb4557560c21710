// The map table: which map (background scene and backdrop image) a level
// is played on.
//
// `maps` is ordered by rising levelStart; a map is used from its levelStart
// up to the level before the next map's. The lookup follows the table's own
// rule, including its fallback: when no entry i has
// maps[i].levelStart <= level < maps[i+1].levelStart, the last entry is used
// (so levels past the last start, and levels below the first, both get the
// last map). The loader makes sure the table is one the game can use: maps
// numbered 1, 2, 3... in order, the first starting at level 1, starts rising
// strictly, and a background for every map number.
//
// Each map also lists the layers of its scrolling scene (the "Map_<index>"
// asset): a sprite, its share of the scroll speed, the width after which its
// art repeats, its height and its draw order. A map without layers shows only
// its backdrop.
//
// data/maps.json:
//   { "maps": [ { "index": 1, "levelStart": 1,
//                 "layers": [ { "sprite": "Meadow_Hills", "parallaxEffect": 0.3, "length": 24,
//                               "y": 0.5, "order": -40 }, ... ] }, ... ],
//     "bgs": [ "BgMeadow", "BgCanyon", ... ] }
// Keys that start with '_' are notes and are ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// One scrolling layer of a map's scene.
struct MapLayer {
  std::string sprite;          // the layer's art, repeating every `length`
  float parallaxEffect = 0.0f;  // share of the scroll speed: far layers small, near ones large
  float length = 0.0f;         // world width after which the art repeats
  float y = 0.0f;              // world height of the layer's origin
  int order = 0;               // draw order among the layers (back to front, rising)
};

struct MapInfo {
  int index = 0;       // the map number, from 1; its scene is the asset "Map_<index>"
  int levelStart = 0;  // the first level played on this map
  std::vector<MapLayer> layers;
};

class MapData {
 public:
  std::vector<MapInfo> maps;
  std::vector<std::string> bgs;  // backdrop image of map n at bgs[n - 1]

  // The map of a level (see the file comment); an empty table gives index 0.
  MapInfo CurrentMap(int level) const;
  // bgs[mapIndex - 1]; an empty name for a number without a background.
  const std::string& Bg(int mapIndex) const;

  // Checks the rules above; the message names the file, the entry and the key.
  bool Validate(std::string_view fileName, std::string& error) const;
  // Replaces the table from JSON text, or leaves it untouched and explains the problem.
  bool LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error);
  bool LoadFromFile(const std::string& path, std::string& error);
};

}  // namespace game
