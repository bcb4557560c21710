/*
 * Turns a JSON text into a list of immutable skeletons and answers lookups over that list. A load
 * parses the text, then one Reader walks the document from the top level down through skeletons,
 * animations and events; the first failed check returns false through every level, leaving a
 * message that says where it happened. Skeletons gather in a local list that replaces the
 * library's own only after the whole document has passed, so a failed load leaves the earlier
 * skeletons and file name in place.
 */
#include "engine/anim/SkeletonLibrary.h"

#include "engine/core/DataFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;

// A key such as "_comment" is accepted beside the real fields at every level, because each key
// check skips it.
bool IsNote(const std::string& key) { return !key.empty() && key[0] == '_'; }

// A short rendering of a wrong value for messages ("got ...").
std::string Shown(const Json& value) { return ShownJson(value); }

// Builds one skeleton set from a parsed document; the first problem stops it.
class Reader {
 public:
  explicit Reader(std::string_view fileName) : fileName_(fileName) {}

  // Appends to out as it goes, so after a false return out may still hold the skeletons read
  // before the problem.
  bool Read(const Json& document, std::vector<std::shared_ptr<const SkeletonData>>& out) {
    if (!document.is_object()) {
      return Fail("", fmt::format("the top level must be an object with a \"skeletons\" list (got {})",
                                  document.type_name()));
    }
    // Runs before the lookup below, so a misspelt "skeleton" is reported as an unknown field
    // rather than as a missing "skeletons".
    for (const auto& [key, value] : document.items()) {
      if (key != "skeletons" && !IsNote(key)) {
        return Fail("", fmt::format("unknown field \"{}\" at the top level", key));
      }
    }
    const auto list = document.find("skeletons");
    if (list == document.end()) {
      return Fail("", "\"skeletons\" is missing");
    }
    if (!list->is_array()) {
      return Fail("", fmt::format("\"skeletons\" must be a list (got {})", Shown(*list)));
    }
    std::size_t index = 0;
    // An empty list passes and gives a library without skeletons, whereas a skeleton with an empty
    // animation list is refused.
    for (const auto& entry : *list) {
      ++index;
      if (!ReadSkeleton(entry, index, out)) {
        return false;
      }
    }
    return true;
  }

  const std::string& Error() const { return error_; }

 private:
  // Always returns false, so a check can record its message and leave in one statement. An empty
  // where marks a problem of the whole document, and the message then goes straight from file name
  // to text.
  bool Fail(const std::string& where, const std::string& what) {
    error_ = where.empty() ? fmt::format("{}: {}", fileName_, what) : fmt::format("{}: {}: {}", fileName_, where, what);
    return false;
  }

  // "name" of an object that must carry one; where names the object for messages.
  bool ReadName(const Json& object, const std::string& where, std::string& name) {
    const auto it = object.find("name");
    if (it == object.end()) {
      return Fail(where, "\"name\" is missing");
    }
    // The type test must come first: get_ref throws when the value is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
      return Fail(where, fmt::format("\"name\" must be a non-empty text (got {})", Shown(*it)));
    }
    name = it->get<std::string>();
    return true;
  }

  bool CheckKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : object.items()) {
      if (IsNote(key)) {
        continue;
      }
      bool known = false;
      for (const auto name : allowed) {
        known = known || key == name;
      }
      if (!known) {
        return Fail(where, fmt::format("unknown field \"{}\"", key));
      }
    }
    return true;
  }

  bool ReadSkeleton(const Json& entry, std::size_t index, std::vector<std::shared_ptr<const SkeletonData>>& out) {
    std::string where = fmt::format("skeleton {}", index);
    if (!entry.is_object()) {
      return Fail(where, fmt::format("must be an object (got {})", Shown(entry)));
    }
    std::string name;
    if (!ReadName(entry, where, name)) {
      return false;
    }
    // out doubles as the list of names already taken. It starts empty and grows by one per
    // skeleton, so out[0] is skeleton 1: with the names "A", "B", "A", the third entry matches
    // out[0] and the message points to skeleton 1.
    for (std::size_t other = 0; other < out.size(); ++other) {
      if (out[other]->Name() == name) {
        return Fail(fmt::format("skeleton {} \"{}\"", index, name),
                    fmt::format("the name is already used by skeleton {}", other + 1));
      }
    }
    where = fmt::format("skeleton \"{}\"", name);
    if (!CheckKeys(entry, where, {"name", "animations"})) {
      return false;
    }
    const auto list = entry.find("animations");
    if (list == entry.end()) {
      return Fail(where, "\"animations\" is missing");
    }
    if (!list->is_array() || list->empty()) {
      return Fail(where, fmt::format("\"animations\" must be a non-empty list (got {})", Shown(*list)));
    }
    std::vector<AnimationData> animations;
    animations.reserve(list->size());
    std::size_t animationIndex = 0;
    for (const auto& item : *list) {
      ++animationIndex;
      AnimationData animation;
      if (!ReadAnimation(item, where, animationIndex, animations, animation)) {
        return false;
      }
      animations.push_back(std::move(animation));
    }
    out.push_back(std::make_shared<const SkeletonData>(std::move(name), std::move(animations)));
    return true;
  }

  // Fills animation in place. earlier holds the animations already read for this same skeleton and
  // serves only to refuse a repeated name, so two skeletons may both have an "Idle".
  bool ReadAnimation(const Json& item, const std::string& skeletonWhere, std::size_t index,
                     const std::vector<AnimationData>& earlier, AnimationData& animation) {
    std::string where = fmt::format("{}, animation {}", skeletonWhere, index);
    if (!item.is_object()) {
      return Fail(where, fmt::format("must be an object (got {})", Shown(item)));
    }
    if (!ReadName(item, where, animation.name)) {
      return false;
    }
    for (std::size_t other = 0; other < earlier.size(); ++other) {
      if (earlier[other].name == animation.name) {
        return Fail(fmt::format("{}, animation {} \"{}\"", skeletonWhere, index, animation.name),
                    fmt::format("the name is already used by animation {}", other + 1));
      }
    }
    where = fmt::format("{}, animation \"{}\"", skeletonWhere, animation.name);
    if (!CheckKeys(item, where, {"name", "duration", "events", "loop"})) {
      return false;
    }
    const auto duration = item.find("duration");
    if (duration == item.end()) {
      return Fail(where, "\"duration\" is missing");
    }
    // is_number guards the get<double>() calls, which throw on other types. Zero passes and gives
    // a zero-length animation.
    if (!duration->is_number() || !std::isfinite(duration->get<double>()) || duration->get<double>() < 0.0) {
      return Fail(where, fmt::format("\"duration\" must be a number of seconds, 0 or more (got {})", Shown(*duration)));
    }
    const double seconds = duration->get<double>();
    // Times are kept in float: a value past its range would become infinite.
    if (seconds > static_cast<double>(std::numeric_limits<float>::max())) {
      return Fail(where, fmt::format("\"duration\" is too large (got {})", Shown(*duration)));
    }
    // The double in seconds is kept for the event checks below. Event times are rounded to float
    // in the same way, and rounding keeps order, so a time within the duration here is still
    // within it once stored.
    animation.duration = static_cast<float>(seconds);
    if (const auto loop = item.find("loop"); loop != item.end()) {
      if (!loop->is_boolean()) {
        return Fail(where, fmt::format("\"loop\" must be true or false (got {})", Shown(*loop)));
      }
      animation.loop = loop->get<bool>();
    }
    const auto events = item.find("events");
    // Events are optional; without them the animation keeps its empty list.
    if (events == item.end()) {
      return true;
    }
    if (!events->is_array()) {
      return Fail(where, fmt::format("\"events\" must be a list (got {})", Shown(*events)));
    }
    animation.events.reserve(events->size());
    // Starting at 0 means the first event can't fail the order check, as negative times are
    // refused before it. The message there can therefore count on an event eventIndex - 1.
    double previous = 0.0;
    std::size_t eventIndex = 0;
    for (const auto& event : *events) {
      ++eventIndex;
      const std::string eventWhere = fmt::format("{}, event {}", where, eventIndex);
      if (!event.is_object()) {
        return Fail(eventWhere, fmt::format("must be an object (got {})", Shown(event)));
      }
      EventData data;
      // The short circuit matters: a second failing check would overwrite the message of the
      // first.
      if (!ReadName(event, eventWhere, data.name) || !CheckKeys(event, eventWhere, {"name", "time"})) {
        return false;
      }
      const auto time = event.find("time");
      if (time == event.end()) {
        return Fail(eventWhere, "\"time\" is missing");
      }
      if (!time->is_number() || !std::isfinite(time->get<double>())) {
        return Fail(eventWhere, fmt::format("\"time\" must be a number of seconds (got {})", Shown(*time)));
      }
      const double at = time->get<double>();
      if (at < 0.0) {
        return Fail(eventWhere, fmt::format("time {} is before the start", at));
      }
      // An event exactly at the duration is allowed and belongs to the end of the animation.
      if (at > seconds) {
        return Fail(eventWhere, fmt::format("time {} is past the duration {}", at, seconds));
      }
      // Equal times pass and stay in file order: 0.2, 0.5, 0.5 is accepted, while 0.2, 0.5, 0.4
      // fails at event 3 and names event 2.
      if (at < previous) {
        return Fail(eventWhere, fmt::format("time {} comes before the time {} of event {} (list events in time order)",
                                            at, previous, eventIndex - 1));
      }
      previous = at;
      data.time = static_cast<float>(at);
      animation.events.push_back(std::move(data));
    }
    return true;
  }

  std::string fileName_;
  std::string error_;
};

}  // namespace

bool SkeletonLibrary::LoadFile(const std::filesystem::path& path, std::string& error) {
  std::string text;
  if (!ReadDataFile(path, text, error)) {
    return false;
  }
  // Only the last part of the path is passed on, so messages and the summary show the file name
  // without its folders.
  return LoadFromText(text, path.filename().string(), error);
}

bool SkeletonLibrary::LoadFromText(std::string_view text, std::string_view fileName, std::string& error) {
  Json document;
  if (!ParseJsonDocument(text, fileName, document, error)) {
    return false;
  }
  std::vector<std::shared_ptr<const SkeletonData>> loaded;
  Reader reader(fileName);
  bool ok = false;
  try {
    ok = reader.Read(document, loaded);
  } catch (const std::exception& e) {
    // The reader checks every type before reading it; this only guards the
    // promise that nothing escapes a load.
    error = fmt::format("{}: {}", fileName, e.what());
    return false;
  }
  if (!ok) {
    error = reader.Error();
    return false;
  }
  // Replaces the whole set rather than merging, so names from the previous load are no longer
  // found unless the new text has them too.
  skeletons_ = std::move(loaded);
  fileName_ = std::string(fileName);
  return true;
}

// The caller gets its own share of the skeleton, which stays alive after a later load drops it
// from the list. Null when no name matches.
std::shared_ptr<const SkeletonData> SkeletonLibrary::Find(std::string_view name) const {
  for (const auto& skeleton : skeletons_) {
    if (skeleton->Name() == name) {
      return skeleton;
    }
  }
  return nullptr;
}

std::size_t SkeletonLibrary::AnimationCount() const {
  std::size_t count = 0;
  for (const auto& skeleton : skeletons_) {
    count += skeleton->Animations().size();
  }
  return count;
}

std::size_t SkeletonLibrary::EventCount() const {
  std::size_t count = 0;
  for (const auto& skeleton : skeletons_) {
    count += skeleton->EventCount();
  }
  return count;
}

// After a failed load this still describes the last load that succeeded, since the name and the
// counts change together.
std::string SkeletonLibrary::Summary() const {
  return fmt::format("{}: {} skeletons, {} animations, {} events", fileName_, SkeletonCount(), AnimationCount(),
                     EventCount());
}

}  // namespace engine
