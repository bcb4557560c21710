/*
 * Reads the HUD section into a working copy of the caller's values and hands the copy over only if
 * nothing was reported on the way. Each part has its own reader, which takes the present value as
 * the fallback for a field and gives the limits it must keep. Checks that compare two fields come
 * last, once each field has passed by itself.
 */
#include "game/ui/HudSceneValues.h"

#include "game/util/JsonFields.h"

namespace game {

namespace {

// Checks width and height only when the key is present: [34, 0] is reported, [2000, 1] passes. The
// test is written as a negated "in range", so NaN fails it too. A bad size is still returned, and
// it is the reported error that keeps it from reaching the caller's values.
engine::Vector3 Size(JsonFields& s, const char* key, engine::Vector3 fallback) {
  const engine::Vector3 size = s.Vector(key, fallback);
  if (s.IsObject() && s.Has(key) && !(size.x > 0.0f && size.y > 0.0f && size.x <= 2000.0f && size.y <= 2000.0f)) {
    s.Error(key, "must be [width, height] between 0 and 2000 canvas units");
  }
  return size;
}

void ReadExpBar(JsonFields& s, ExpBarSceneValues& v) {
  v.position = s.Vector("position", v.position);
  v.size = Size(s, "size", v.size);
  v.backSprite = s.Name("backSprite", v.backSprite, "must name a sprite");
  v.fillSprite = s.Name("fillSprite", v.fillSprite, "must name a sprite");
  v.levelFontSize = s.Float("levelFontSize", v.levelFontSize, 8.0f, 200.0f);
  // Comes after all the reads, because the fields asked for are what tells known keys from unknown
  // ones. A new field must be read above this line.
  s.RejectUnknown();
}

void ReadWaveStrip(JsonFields& s, WaveStripSceneValues& v) {
  v.position = s.Vector("position", v.position);
  v.originSize = s.Float("originSize", v.originSize, 0.0f, 2000.0f);
  v.height = s.Float("height", v.height, 1.0f, 1000.0f);
  v.stripSprite = s.Name("stripSprite", v.stripSprite, "must name a sprite");
  v.passedSprite = s.Name("passedSprite", v.passedSprite, "must name a sprite");
  v.playingSprite = s.Name("playingSprite", v.playingSprite, "must name a sprite");
  v.notPassSprite = s.Name("notPassSprite", v.notPassSprite, "must name a sprite");
  v.waveHeight = s.Float("waveHeight", v.waveHeight, 1.0f, 1000.0f);
  v.checkpointHeight = s.Float("checkpointHeight", v.checkpointHeight, 1.0f, 1000.0f);
  v.thunderSprite = s.Name("thunderSprite", v.thunderSprite, "must name a sprite");
  v.bossSprite = s.Name("bossSprite", v.bossSprite, "must name a sprite");
  v.iconSize = Size(s, "iconSize", v.iconSize);
  v.arrowSprite = s.Name("arrowSprite", v.arrowSprite, "must name a sprite");
  v.arrowSize = Size(s, "arrowSize", v.arrowSize);
  v.arrowMoveDur = s.Float("arrowMoveDur", v.arrowMoveDur, 0.0f, 10.0f);
  v.arrowIdleLength = s.Float("arrowIdleLength", v.arrowIdleLength, 0.05f, 10.0f);
  v.arrowMoveLength = s.Float("arrowMoveLength", v.arrowMoveLength, 0.0f, 10.0f);
  s.RejectUnknown();
}

void ReadRail(JsonFields& s, RailSceneValues& v) {
  v.position = s.Vector("position", v.position);
  v.startPos = s.Float("startPos", v.startPos, -2000.0f, 2000.0f);
  v.lengthRails = s.Float("lengthRails", v.lengthRails, 1.0f, 2000.0f);
  v.railSprite = s.Name("railSprite", v.railSprite, "must name a sprite");
  v.railHeight = s.Float("railHeight", v.railHeight, 1.0f, 200.0f);
  v.markerSprite = s.Name("markerSprite", v.markerSprite, "must name a sprite");
  v.markerSize = Size(s, "markerSize", v.markerSize);
  v.lastCheckPointSprite = s.Name("lastCheckPointSprite", v.lastCheckPointSprite, "must name a sprite");
  v.lastCheckPointSize = Size(s, "lastCheckPointSize", v.lastCheckPointSize);
  v.trainSprite = s.Name("trainSprite", v.trainSprite, "must name a sprite");
  v.trainSize = Size(s, "trainSize", v.trainSize);
  s.RejectUnknown();
}

}  // namespace

void ReadHudSceneValues(JsonFields& root, std::vector<std::string>& errors, HudSceneValues& out) {
  // The list may already hold errors from other sections, so only its growth counts as a failure
  // here.
  const std::size_t before = errors.size();
  HudSceneValues v = out;
  JsonFields hud = root.Object("hud");
  JsonFields expBar = hud.Object("expBar");
  ReadExpBar(expBar, v.expBar);
  JsonFields strip = hud.Object("waveStrip");
  ReadWaveStrip(strip, v.waveStrip);
  JsonFields rail = hud.Object("rail");
  ReadRail(rail, v.rail);
  hud.RejectUnknown();
  // Comparing heights makes sense only if both were read cleanly. Equal heights pass; with a strip
  // of 90, a checkpoint of 100 is reported, and the wave check below is then skipped.
  if (errors.size() == before && v.waveStrip.checkpointHeight > v.waveStrip.height) {
    strip.Error("checkpointHeight", "must not be taller than the strip (height)");
  }
  if (errors.size() == before && v.waveStrip.waveHeight > v.waveStrip.height) {
    strip.Error("waveHeight", "must not be taller than the strip (height)");
  }
  if (errors.size() == before) {
    out = v;
  }
}

}  // namespace game
