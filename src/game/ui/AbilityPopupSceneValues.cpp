// Reads the "abilityPopup" section: the popup's layout, the reels' geometry
// and spins (one object per reel under "reels", left to right), the group
// colours (keyed by group name, so none can be missing or doubled), the
// claim-all button and the pause list. After the fields, the reels are
// checked as a whole: each must settle on its last entry and each must stop
// after the one to its left.
#include "game/ui/AbilityPopupSceneValues.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/anim/SkeletonLibrary.h"
#include "game/flow/SceneData.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

constexpr float kMaxCanvas = 4000.0f;  // canvas units: twice the reference width
constexpr float kMaxFontSize = 300.0f;
constexpr float kMaxSpeed = 1e6f;
constexpr int kMaxLoops = 50;
// Caps the snap and fade times as well as the longest spin. The message in CheckReels spells out
// 10 s, so the two have to change together.
constexpr float kMaxSeconds = 10.0f;
// Catalogue sizes the settle check covers (the catalogue is loaded separately).
constexpr int kFewestCells = 2;
constexpr int kMostCells = 64;

// A present but empty string is an error of its own; a missing key is left to the String call. The
// empty value is still returned, which does no harm because the caller discards its whole working
// copy once an error is recorded.
std::string NonEmpty(JsonFields& fields, const char* key, const std::string& fallback) {
  const bool present = fields.IsObject() && fields.Has(key);
  std::string value = fields.String(key, fallback);
  if (present && value.empty()) {
    fields.Error(key, "must not be empty");
  }
  return value;
}

// Accepts exactly four numbers, each from 0 to 1 inclusive. Whatever the failure, the fallback
// comes back, so reading can go on and collect further errors.
engine::Color ReadColor(JsonFields& fields, std::string_view key, const engine::Color& fallback) {
  if (!fields.IsObject() || !fields.Has(key)) {
    fields.FloatList(key);  // reports the missing field
    return fallback;
  }
  const std::vector<float> list = fields.FloatList(key);
  if (list.size() != 4 || std::any_of(list.begin(), list.end(), [](float v) { return v < 0.0f || v > 1.0f; })) {
    fields.Error(key, "must be [r, g, b, a] with each part from 0 to 1");
    return fallback;
  }
  return {list[0], list[1], list[2], list[3]};
}

// A size or position on the canvas: both parts within the canvas bounds, sizes positive.
engine::Vector3 ReadCanvasVector(JsonFields& fields, const char* key, const engine::Vector3& fallback, bool isSize) {
  const engine::Vector3 v = fields.Vector(key, fallback);
  const float low = isSize ? 1.0f : -kMaxCanvas;
  if (v.x < low || v.y < low || v.x > kMaxCanvas || v.y > kMaxCanvas) {
    std::ostringstream problem;
    problem << (isSize ? "must be a size from 1 to " : "must lie within ±") << kMaxCanvas << " canvas units";
    fields.Error(key, problem.str());
    return fallback;
  }
  return v;
}

// The number of reels is checked before any is read, so the indexing below stays within both
// arrays. On a wrong count nothing is changed in out.
void ReadReels(JsonFields& section, std::vector<std::string>& errors, AbilityPopupSceneValues& out) {
  const nlohmann::json* reels = section.Array("reels");
  if (reels == nullptr) {
    return;
  }
  if (reels->size() != out.reels.size()) {
    section.Error("reels", "must list exactly 3 reels, left to right, found " + std::to_string(reels->size()));
    return;
  }
  for (std::size_t i = 0; i < out.reels.size(); ++i) {
    // Each reel gets its own reader with a path ending in its index, such as reels[1], so a
    // message points at the right entry. It shares the errors vector, which is how the final count
    // sees its problems.
    JsonFields reel((*reels)[i], std::string(kSceneFileName), section.FieldPath("reels") + "[" + std::to_string(i) + "]",
                    errors);
    if (!reel.IsObject()) {
      continue;  // the reader said so
    }
    out.reels[i].speedSpin = reel.Float("speedSpin", out.reels[i].speedSpin, 1.0f, kMaxSpeed);
    out.reels[i].loopCount = reel.Int("loopCount", out.reels[i].loopCount, 1, kMaxLoops);
    reel.RejectUnknown();
  }
}

// The reels as a whole; only run when every field read cleanly.
void CheckReels(JsonFields& section, const AbilityPopupSceneValues& v) {
  // Every count is tried because the clamping in SpinEnd can affect short lists differently from
  // long ones. With the default geometry and offset -60, two cells end at 115 between snap points
  // 0 and 150, which selects cell 1. An offset of -110 would end at 65, nearer to cell 0, and be
  // refused. The first failing count ends the check, so one bad offset gives one message.
  for (int count = kFewestCells; count <= kMostCells; ++count) {
    if (v.SnappedIndex(count) != count - 1) {
      std::ostringstream problem;
      problem << "with height " << v.height << ", windowHeight " << v.windowHeight << " and windowPadding "
              << v.windowPadding << " a reel of " << count << " cells settles on cell " << v.SnappedIndex(count)
              << ", not on its last one; bring offsetPosition nearer to 0";
      section.Error("offsetPosition", problem.str());
      return;
    }
  }
  for (std::size_t i = 1; i < v.reels.size(); ++i) {
    // Both reels are compared at the same cell count, so the scroll distance cancels out and only
    // loopCount / speedSpin matters. Equal times are refused too.
    if (!(v.SpinSeconds(static_cast<int>(i), kMostCells) > v.SpinSeconds(static_cast<int>(i) - 1, kMostCells))) {
      section.Error("reels[" + std::to_string(i) + "]",
                    "must spin longer (loopCount / speedSpin) than the reel to its left: the third reel's stop opens "
                    "the choice");
      return;
    }
  }
  // Testing the last reel is enough, as the loop above has shown that it spins longest. The
  // defaults pass: 4 passes of 9415 units at 4000 per second take about 9.4 s.
  if (v.SpinSeconds(static_cast<int>(v.reels.size()) - 1, kMostCells) > kMaxSeconds) {
    section.Error("reels", "the last reel would spin longer than 10 s with a full catalogue");
  }
}

}  // namespace

// Gives the scroll position where a pass ends, or 0 for an empty reel. With the defaults and 3
// cells the content is 500 long, the furthest scroll is 300 and the last cell starts at 325, so
// the offset of -60 gives 265.
float AbilityPopupSceneValues::SpinEnd(int count) const {
  if (count <= 0) {
    return 0.0f;
  }
  const float content = 2.0f * windowPadding + static_cast<float>(count) * height;
  // Content shorter than the window cannot scroll. The floor of 0 also keeps the upper bound of
  // the clamp from falling below its lower bound.
  const float scrollSize = std::max(0.0f, content - windowHeight);
  const float lastEdge = windowPadding + static_cast<float>(count - 1) * height;
  return std::clamp(lastEdge + offsetPosition, 0.0f, scrollSize);
}

// The list view's own rule (the snap point nearest to the window's, ties to the lower index).
int AbilityPopupSceneValues::SnappedIndex(int count) const {
  if (count <= 0) {
    return -1;
  }
  const float at = SpinEnd(count);
  // The scroll position at which cell i's snap point lies on the window's snap point. With the
  // defaults this is 150 * i.
  const auto aligned = [&](int i) {
    return windowPadding + static_cast<float>(i) * height + snapCellPoint * height - snapViewportPoint * windowHeight;
  };
  int lo = 0;
  // Finds the first cell whose aligned position is not before the end of the spin; the nearest
  // cell is then this one or the one before it. For 3 cells ending at 265 the candidates are 150
  // and 300, and 300 is nearer, so cell 2 wins.
  while (lo < count && aligned(lo) < at) {
    ++lo;
  }
  if (lo == count) {
    return count - 1;
  }
  if (lo > 0 && at - aligned(lo - 1) <= aligned(lo) - at) {
    return lo - 1;
  }
  return lo;
}

// An out-of-range reel number is clamped to the first or last reel. The division relies on a
// positive speedSpin, which the reader ensures by its minimum of 1.
float AbilityPopupSceneValues::SpinSeconds(int reel, int count) const {
  const AbilityReelSceneValues& r = reels[static_cast<std::size_t>(std::clamp(reel, 0, 2))];
  return static_cast<float>(r.loopCount) * SpinEnd(count) / r.speedSpin;
}

// All or nothing: values are read into a copy that starts from out, and out is replaced only if
// this call added no error. Comparing with the count at entry keeps errors from other sections
// from blocking this one.
void ReadAbilityPopupSceneValues(JsonFields& root, std::vector<std::string>& errors, AbilityPopupSceneValues& out) {
  const std::size_t before = errors.size();
  JsonFields s = root.Object("abilityPopup");
  AbilityPopupSceneValues v = out;

  v.sortingOrder = s.Int("sortingOrder", v.sortingOrder, -1000, 1000);
  v.backdropColor = ReadColor(s, "backdropColor", v.backdropColor);
  v.panelSprite = NonEmpty(s, "panelSprite", v.panelSprite);
  v.panelSize = ReadCanvasVector(s, "panelSize", v.panelSize, true);
  v.titlePosition = ReadCanvasVector(s, "titlePosition", v.titlePosition, false);
  v.titleFontSize = s.Float("titleFontSize", v.titleFontSize, 1.0f, kMaxFontSize);
  v.remainingPosition = ReadCanvasVector(s, "remainingPosition", v.remainingPosition, false);
  v.remainingFontSize = s.Float("remainingFontSize", v.remainingFontSize, 1.0f, kMaxFontSize);
  v.selectAbilityTextPosition = ReadCanvasVector(s, "selectAbilityTextPosition", v.selectAbilityTextPosition, false);
  v.selectAbilityText = NonEmpty(s, "selectAbilityText", v.selectAbilityText);
  v.selectAbilityFontSize = s.Float("selectAbilityFontSize", v.selectAbilityFontSize, 1.0f, kMaxFontSize);

  v.reelsY = s.Float("reelsY", v.reelsY, -kMaxCanvas, kMaxCanvas);
  v.reelSpacing = s.Float("reelSpacing", v.reelSpacing, 1.0f, kMaxCanvas);
  v.reelFrameSprite = NonEmpty(s, "reelFrameSprite", v.reelFrameSprite);
  v.reelFrameSize = ReadCanvasVector(s, "reelFrameSize", v.reelFrameSize, true);
  v.windowPosition = ReadCanvasVector(s, "windowPosition", v.windowPosition, false);
  v.windowWidth = s.Float("windowWidth", v.windowWidth, 1.0f, kMaxCanvas);
  v.windowHeight = s.Float("windowHeight", v.windowHeight, 1.0f, kMaxCanvas);
  v.windowPadding = s.Float("windowPadding", v.windowPadding, 0.0f, kMaxCanvas);
  v.height = s.Float("height", v.height, 1.0f, kMaxCanvas);
  v.iconSize = ReadCanvasVector(s, "iconSize", v.iconSize, true);
  v.offsetPosition = s.Float("offsetPosition", v.offsetPosition, -kMaxCanvas, kMaxCanvas);
  v.snapViewportPoint = s.Float("snapViewportPoint", v.snapViewportPoint, 0.0f, 1.0f);
  v.snapCellPoint = s.Float("snapCellPoint", v.snapCellPoint, 0.0f, 1.0f);
  v.snapDuration = s.Float("snapDuration", v.snapDuration, 0.0f, kMaxSeconds);
  ReadReels(s, errors, v);
  v.namePosition = ReadCanvasVector(s, "namePosition", v.namePosition, false);
  v.nameFrameSize = ReadCanvasVector(s, "nameFrameSize", v.nameFrameSize, true);
  v.nameFontSize = s.Float("nameFontSize", v.nameFontSize, 1.0f, kMaxFontSize);
  JsonFields colors = s.Object("groupColors");
  for (int g = 0; g < kAbilityGenCount; ++g) {
    const auto i = static_cast<std::size_t>(g);
    v.groupColors[i] = ReadColor(colors, kAbilityGenTypeNames[i], v.groupColors[i]);
  }
  colors.RejectUnknown();

  v.claimAllPosition = ReadCanvasVector(s, "claimAllPosition", v.claimAllPosition, false);
  v.claimAllSize = ReadCanvasVector(s, "claimAllSize", v.claimAllSize, true);
  v.claimAllSprite = NonEmpty(s, "claimAllSprite", v.claimAllSprite);
  v.claimAllText = NonEmpty(s, "claimAllText", v.claimAllText);
  v.claimAllFontSize = s.Float("claimAllFontSize", v.claimAllFontSize, 1.0f, kMaxFontSize);
  v.claimAllShowTime = s.Float("claimAllShowTime", v.claimAllShowTime, 0.0f, kMaxSeconds);

  v.abilityListPosition = ReadCanvasVector(s, "abilityListPosition", v.abilityListPosition, false);
  v.abilityListColumns = s.Int("abilityListColumns", v.abilityListColumns, 1, 20);
  v.abilityListSpacing = s.Float("abilityListSpacing", v.abilityListSpacing, 1.0f, kMaxCanvas);
  v.abilityItemSize = ReadCanvasVector(s, "abilityItemSize", v.abilityItemSize, true);
  v.abilityItemIconSize = ReadCanvasVector(s, "abilityItemIconSize", v.abilityItemIconSize, true);

  // Checking reels made partly of fallback values could report problems the scene does not have,
  // so any earlier error skips this step.
  if (errors.size() == before && s.IsObject()) {
    CheckReels(s, v);
  }
  // Has to come before the final comparison, so that an unknown field also keeps the old values in
  // place.
  s.RejectUnknown();
  if (errors.size() == before) {
    out = v;
  }
}

void CheckAbilityPopupSceneValuesSkeletons(const AbilityPopupSceneValues& values,
                                           const engine::SkeletonLibrary& skeletons,
                                           std::vector<std::string>& problems) {
  (void)values;
  (void)skeletons;
  (void)problems;
}

}  // namespace game
