/*
 * Reads the crew's section of the scene data into StaffSceneValues and later checks the names in
 * it against the loaded skeletons. Reading goes member by member through ReadMember; faults are
 * added to a message list and reading goes on, so one pass can report several. CheckStaffSkeletons
 * is a second step on the finished list, because it needs the skeleton library.
 */
#include "game/combat/StaffSceneValues.h"

#include <array>
#include <utility>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLibrary.h"
#include "game/flow/SceneData.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// Used in both directions: ReadMember turns a name into a kind, StaffKindName a kind into its
// name. A new kind needs a row here and a matching array size.
constexpr std::array<std::pair<StaffKind, std::string_view>, 4> kKindNames{{{StaffKind::Hammer, "StaffHammer"},
                                                                           {StaffKind::Wrench, "StaffWrench"},
                                                                           {StaffKind::Weld, "StaffWeld"},
                                                                           {StaffKind::FireFight, "StaffFireFight"}}};

// A range written [min, max], both within [low, high], min not above max.
MinMaxFloat ReadRange(JsonFields& f, std::string_view key, MinMaxFloat fallback, float low, float high) {
  // The pair goes through the vector reader, so a third number lands in z and is refused below.
  const engine::Vector3 v = f.Vector(key, {fallback.min, fallback.max, 0.0f});
  if (!f.IsObject() || !f.Has(key)) {
    return fallback;
  }
  // Three comparisons cover the whole chain low <= min <= max <= high. A speedMove of [3, 2] fails
  // on min above max and leaves the fallback in place.
  if (v.z != 0.0f || v.x < low || v.x > v.y || v.y > high) {
    f.Error(key, "must be [min, max] with " + std::to_string(low) + " <= min <= max <= " + std::to_string(high));
    return fallback;
  }
  return {v.x, v.y};
}

// The kinds whose route has jumps; only for these does ReadMember read the jump fields.
bool Climbs(StaffKind kind) { return kind == StaffKind::Weld || kind == StaffKind::FireFight; }

// Reads one member. Fields that depend on another field are read only when they apply, so that
// RejectUnknown at the end can report them where they have no use.
void ReadMember(JsonFields& m, StaffSceneValues& out) {
  const std::string kind = m.String("kind");
  bool known = false;
  for (const auto& [value, name] : kKindNames) {
    if (kind == name) {
      out.kind = value;
      known = true;
    }
  }
  // An unknown name leaves the default kind, Hammer, in place, so the fields read further down are
  // those of a Hammer. The Has test keeps this message to a kind that was really written.
  if (m.Has("kind") && !known) {
    m.Error("kind", "\"" + kind + "\" is not a crew kind (StaffHammer, StaffWrench, StaffWeld, StaffFireFight)");
  }
  out.skeleton = m.String("skeleton");
  if (m.Has("skeleton") && out.skeleton.empty()) {
    m.Error("skeleton", "must name a skeleton");
  }
  // Pairs each key with the string it fills. The result of String replaces the struct's default
  // name, so those defaults do not outlast this loop.
  for (auto [key, name] : {std::pair{"idleAnim", &out.idleAnim}, {"moveAnim", &out.moveAnim},
                           {"jumpUpAnim", &out.jumpUpAnim}, {"jumpDownAnim", &out.jumpDownAnim},
                           {"fixAnim", &out.fixAnim}, {"fixEvent", &out.fixEvent}}) {
    *name = m.String(key);
    if (m.Has(key) && name->empty()) {
      m.Error(key, "must not be empty");
    }
  }
  // May be empty: that member only stands and looks.
  out.waveHandAnim = m.String("waveHandAnim");
  if (m.Has("fixSound")) {
    JsonFields sound = m.Object("fixSound");
    out.fixSound = ReadSingleSound(sound);
  }
  // Offset and duration belong to the effect and are read only when one is named.
  if (m.Has("fixFx")) {
    out.fixFx = m.String("fixFx");
    if (out.fixFx.empty()) {
      m.Error("fixFx", "must name an effect object; leave the field out for none");
    }
    out.fixFxOffset = m.Vector("fixFxOffset", out.fixFxOffset);
    out.fixFxDuration = m.Float("fixFxDuration", out.fixFxDuration, 0.05f, 10.0f);
  }
  out.dir = m.Int("dir", out.dir, -1, 1);
  // The range -1 to 1 lets 0 through, which is no side to enter from, so it is refused separately.
  if (m.Has("dir") && out.dir == 0) {
    m.Error("dir", "must be 1 (enters from the right) or -1 (from the left)");
  }
  out.posInitY = ReadRange(m, "posInitY", out.posInitY, -20.0f, 20.0f);
  out.speedMove = ReadRange(m, "speedMove", out.speedMove, 0.1f, 100.0f);
  out.targetFix = m.Vector("targetFix", out.targetFix);
  out.moveToTrainDelay = m.Float("moveToTrainDelay", out.moveToTrainDelay, 0.0f, 60.0f);
  out.waitPos = m.Vector("waitPos", out.waitPos);
  out.scale = m.Float("scale", out.scale, 0.05f, 20.0f);
  // Must come after kind is settled. Both climbers use the first two points; the head and roof
  // points are read for the fire fighter alone.
  if (Climbs(out.kind)) {
    out.targetToJump = m.Vector("targetToJump", out.targetToJump);
    out.targetJump = m.Vector("targetJump", out.targetJump);
    if (out.kind == StaffKind::FireFight) {
      out.targetJumpHead = m.Vector("targetJumpHead", out.targetJumpHead);
      out.targetJumpRoof = m.Vector("targetJumpRoof", out.targetJumpRoof);
    }
    out.jumpPower = m.Float("jumpPower", out.jumpPower, 0.0f, 20.0f);
    out.jumpDuration = m.Float("jumpDuration", out.jumpDuration, 0.05f, 10.0f);
  }
  // Has to stay last: a field read after this call would not yet count as known.
  m.RejectUnknown();
}

}  // namespace

// The view points at a string literal and stays valid; a value outside the table gives an empty
// view.
std::string_view StaffKindName(StaffKind kind) {
  for (const auto& [value, name] : kKindNames) {
    if (value == kind) {
      return name;
    }
  }
  return {};
}

// Replaces out as a whole, and only when the members array could be read; otherwise out keeps what
// it held.
void ReadStaffSceneValues(JsonFields& root, std::vector<std::string>& errors, std::vector<StaffSceneValues>& out) {
  JsonFields section = root.Object("staffs");
  const nlohmann::json* members = section.Array("members");
  section.RejectUnknown();
  if (members == nullptr) {
    return;  // the reader said so
  }
  std::vector<StaffSceneValues> read;
  read.reserve(members->size());
  for (std::size_t i = 0; i < members->size(); ++i) {
    JsonFields m((*members)[i], std::string(kSceneFileName),
                 section.FieldPath("members") + "[" + std::to_string(i) + "]", errors);
    StaffSceneValues member;
    if (m.IsObject()) {
      ReadMember(m, member);
    }
    // An entry that is not an object still takes a slot with default values, so index i in the
    // result stays index i in the data.
    read.push_back(std::move(member));
  }
  out = std::move(read);
}

// Appends one message per mismatch. A member without a known skeleton gets that single message and
// is skipped, as its animations cannot be looked up.
void CheckStaffSkeletons(const std::vector<StaffSceneValues>& staffs, const engine::SkeletonLibrary& skeletons,
                         std::vector<std::string>& problems) {
  for (std::size_t i = 0; i < staffs.size(); ++i) {
    const StaffSceneValues& s = staffs[i];
    const std::string path = std::string(kSceneFileName) + ": staffs.members[" + std::to_string(i) + "].";
    const auto data = skeletons.Find(s.skeleton);
    if (data == nullptr) {
      problems.push_back(path + "skeleton: no skeleton \"" + s.skeleton + "\" in skeletons.json");
      continue;
    }
    for (const auto& [field, name] : {std::pair{"idleAnim", &s.idleAnim}, {"moveAnim", &s.moveAnim},
                                      {"jumpUpAnim", &s.jumpUpAnim}, {"jumpDownAnim", &s.jumpDownAnim},
                                      {"fixAnim", &s.fixAnim}, {"waveHandAnim", &s.waveHandAnim}}) {
      // An empty name passes, which waveHandAnim needs as it may be left blank.
      if (!name->empty() && data->FindAnimation(*name) == nullptr) {
        problems.push_back(path + field + ": skeleton \"" + s.skeleton + "\" has no animation \"" + *name + "\"");
      }
    }
    // A named work animation that the skeleton lacks was already reported above, so its event is
    // not looked for.
    if (const engine::AnimationData* fix = data->FindAnimation(s.fixAnim)) {
      bool found = false;
      for (const engine::EventData& event : fix->events) {
        found = found || event.name == s.fixEvent;
      }
      if (!found) {
        problems.push_back(path + "fixEvent: animation \"" + s.fixAnim + "\" of skeleton \"" + s.skeleton +
                           "\" has no event \"" + s.fixEvent + "\"");
      }
    }
  }
}

}  // namespace game
