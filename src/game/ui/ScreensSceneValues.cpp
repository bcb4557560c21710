/*
 * Reads the "screens" section into a copy of the caller's values and hands the copy back only if
 * nothing went wrong. A missing field keeps the value `out` came in with. `errors` may already
 * hold entries from earlier reads, so its size on entry is the mark that later checks compare
 * with.
 */
#include "game/ui/ScreensSceneValues.h"

#include <algorithm>

#include "game/util/JsonFields.h"

namespace game {

void ReadScreensSceneValues(JsonFields& root, std::vector<std::string>& errors, ScreensSceneValues& out) {
  const std::size_t before = errors.size();
  ScreensSceneValues v = out;
  JsonFields s = root.Object("screens");
  v.maxCountdown = s.Int("maxCountdown", v.maxCountdown, 1, 10);
  v.popupActiveSeconds = s.Float("popupActiveSeconds", v.popupActiveSeconds, 0.0f, 5.0f);
  v.popupDeactiveSeconds = s.Float("popupDeactiveSeconds", v.popupDeactiveSeconds, 0.0f, 5.0f);
  v.topBarSortingOrder = s.Int("topBarSortingOrder", v.topBarSortingOrder, 0, 1000);
  v.topBarOnTopSortingOrder = s.Int("topBarOnTopSortingOrder", v.topBarOnTopSortingOrder, 0, 1000);
  v.pauseSortingOrder = s.Int("pauseSortingOrder", v.pauseSortingOrder, 0, 1000);
  v.countdownSortingOrder = s.Int("countdownSortingOrder", v.countdownSortingOrder, 0, 1000);
  v.settingSortingOrder = s.Int("settingSortingOrder", v.settingSortingOrder, 0, 1000);
  v.confirmSortingOrder = s.Int("confirmSortingOrder", v.confirmSortingOrder, 0, 1000);
  v.barrierSortingOrder = s.Int("barrierSortingOrder", v.barrierSortingOrder, 0, 1000);
  const std::vector<float> handle = s.FloatList("toggleHandleX");
  // A missing list is fine and keeps the old pair; one present with, say, three numbers is an
  // error.
  if (s.Has("toggleHandleX") && handle.size() != 2) {
    s.Error("toggleHandleX", "must hold two numbers, the handle's x for off and for on");
  } else if (handle.size() == 2) {
    v.toggleHandleX = {handle[0], handle[1]};
  }
  JsonFields sprites = s.Object("toggleSprites");
  const char* names[2] = {"off", "on"};
  for (std::size_t i = 0; i < 2; ++i) {
    v.toggleSprites[i] = sprites.String(names[i], v.toggleSprites[i]);
    // Complains only about a name that is given but empty; a missing one keeps its value.
    if (sprites.IsObject() && sprites.Has(names[i]) && v.toggleSprites[i].empty()) {
      sprites.Error(names[i], "must name a sprite");
    }
  }
  sprites.RejectUnknown();
  // The orders are compared only when the section is there and was read without error; otherwise
  // one bad field would bring follow-on errors.
  if (errors.size() == before && s.IsObject()) {
    const int highest = std::max({v.topBarSortingOrder, v.topBarOnTopSortingOrder, v.pauseSortingOrder,
                                  v.countdownSortingOrder, v.settingSortingOrder, v.confirmSortingOrder});
    // Equal is not enough: with 60 as the highest of the others, the barrier needs at least 61.
    if (v.barrierSortingOrder <= highest) {
      s.Error("barrierSortingOrder", "must be above every other draw order of the section (" +
                                         std::to_string(highest) + "), or a press could slip past the barrier");
    }
    if (v.topBarOnTopSortingOrder <= v.topBarSortingOrder) {
      s.Error("topBarOnTopSortingOrder", "must be above topBarSortingOrder");
    }
    if (v.confirmSortingOrder <= v.pauseSortingOrder) {
      s.Error("confirmSortingOrder", "must be above pauseSortingOrder (the exit confirmation opens from the pause)");
    }
  }
  s.RejectUnknown();
  // All or nothing: one error leaves `out` untouched.
  if (errors.size() == before) {
    out = v;
  }
}

}  // namespace game
