// Every skeleton of the game, loaded from one JSON file (data/skeletons.json).
//
// File format:
//
//   {
//     "_about": "keys starting with _ are notes and are never read",
//     "skeletons": [
//       { "name": "Gun_AF1",
//         "animations": [
//           { "name": "Idle", "duration": 1.0 },
//           { "name": "Fire", "duration": 0.3,
//             "events": [ { "name": "Fire", "time": 0.05 } ] }
//         ] }
//     ]
//   }
//
//   skeleton:  "name" (non-empty, unique in the file), "animations" (a
//              non-empty list).
//   animation: "name" (non-empty, unique in its skeleton), "duration" (seconds,
//              a number >= 0; 0 is a pose that completes at once), "events"
//              (optional list), "loop" (optional, default false: whether a UI
//              animator state made from it loops; skeleton tracks ignore it,
//              they loop as each call asks).
//   event:     "name" (non-empty), "time" (seconds from the animation's start,
//              0 <= time <= duration). Events are listed in time order, so the
//              file reads as a timeline; two events may share a time.
//
// Lists keep their order (a UI animator lists its clips in file order). Keys
// starting with "_" are notes at every level; any other unknown key is an
// error, so a misspelt "duraton" cannot silently become 0.
//
// Loading is all or nothing: the file is parsed and checked into a fresh set,
// which replaces the library's contents only when everything is valid. The
// first problem is reported as one line naming the file, the skeleton, the
// animation, the event and the field, e.g.
//   skeletons.json: skeleton "Train", animation "run", event 2: time 1.4 is past the duration 1.2
// (skeletons, animations and events are counted from 1, as people count).
// Nothing throws out of here.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonLibrary {
 public:
  // Replaces the library with the file's skeletons; on failure returns false,
  // leaves the library as it was and puts a one-line message into error.
  bool LoadFile(const std::filesystem::path& path, std::string& error);
  // The same from text; fileName is only used in messages.
  bool LoadFromText(std::string_view text, std::string_view fileName, std::string& error);

  // nullptr when there is no skeleton of that name.
  std::shared_ptr<const SkeletonData> Find(std::string_view name) const;
  const std::vector<std::shared_ptr<const SkeletonData>>& Skeletons() const { return skeletons_; }

  std::size_t SkeletonCount() const { return skeletons_.size(); }
  std::size_t AnimationCount() const;
  std::size_t EventCount() const;
  // One line for `railguard check-data`, e.g.
  //   "skeletons.json: 38 skeletons, 262 animations, 131 events"
  std::string Summary() const;

 private:
  std::string fileName_ = "skeletons.json";
  std::vector<std::shared_ptr<const SkeletonData>> skeletons_;
};

}  // namespace engine
