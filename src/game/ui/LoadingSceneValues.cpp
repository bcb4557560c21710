/*
 * Reads the loading times and chase layout into a copy and commits them all together, only if this
 * section added no error.
 */
#include "game/ui/LoadingSceneValues.h"

#include "game/util/JsonFields.h"

namespace game {

void ReadLoadingSceneValues(JsonFields& root, std::vector<std::string>& errors, LoadingSceneValues& out) {
  const std::size_t before = errors.size();
  LoadingSceneValues v = out;
  JsonFields s = root.Object("loading");
  v.fadingTime = s.Float("fadingTime", v.fadingTime, 0.0f, 10.0f);
  v.defaultFirstLoadingTime = s.Float("defaultFirstLoadingTime", v.defaultFirstLoadingTime, 0.05f, 30.0f);
  v.fastFirstLoadingTime = s.Float("fastFirstLoadingTime", v.fastFirstLoadingTime, 0.05f, 30.0f);
  v.lastLoadingTime = s.Float("lastLoadingTime", v.lastLoadingTime, 0.05f, 30.0f);
  v.chaseY = s.Float("chaseY", v.chaseY, -540.0f, 540.0f);
  v.chaseUnit = s.Float("chaseUnit", v.chaseUnit, 1.0f, 400.0f);
  s.RejectUnknown();
  // Compared only when the fields read cleanly, so one bad field doesn't also raise this error.
  // Equal times pass; 2.5 fast against 2.0 default is refused.
  if (errors.size() == before && v.fastFirstLoadingTime > v.defaultFirstLoadingTime) {
    s.Error("fastFirstLoadingTime", "must not be longer than defaultFirstLoadingTime");
  }
  if (errors.size() == before) {
    out = v;
  }
}

}  // namespace game
