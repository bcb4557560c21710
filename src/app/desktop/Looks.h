// What every named thing of the world looks like when drawn as vector
// shapes: the train's skeletons, the guns, each enemy kind, bullets, seeds,
// gates, and every effect, keyed by the names the scene gives them (skeleton
// data names, sprite names, pooled object names). A key ending in '*' covers
// every name starting with what precedes it ("PlayerMuzzle_*"); the longest
// such prefix wins, and the key "*" alone is the fallback for names nobody
// described, so a new effect still shows as something.
//
// data/looks.json holds the table (see its "_about"). Colours are names from
// Palette.h, so the whole world keeps one palette. Loading is all or nothing:
// the first bad field gives one message naming the file, the line and the
// field, and the table already held stays as it was.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/LookTableText.h"

namespace app {

enum class LookShape {
  // actors
  Box,
  Circle,
  Train,
  Gun,
  Spider,
  Bat,
  Bony,
  Boss,
  Crew,
  Staff,  // a repair crew member, posed by his animation, with his kind's tool
  Cart,
  Gate,
  Gem,
  Bullet,
  Rocket,
  Tunnel,  // a stretch of roof: drawn as long as the tunnel is, not its look's width
  // the backdrop: a map's sky (fill at the top, accent at the horizon, outline
  // the ground) and its scrolling layers, a row of features `width` apart and
  // up to `height` tall, repeating with the layer
  Sky,
  Hills,
  Mesas,
  Peaks,   // accent: the snow or ember on the tops
  Pines,
  Clouds,
  Crags,
  Cacti,
  // effects
  Flash,      // a muzzle flash: a short star along the effect's facing
  Sparks,     // an impact: sparks flying out and fading
  Explosion,  // a fireball with a shock ring and debris
  Ring,       // a widening ring with motes (level up, ability picks)
  Death,      // a collapsing blob of the kind's colour with splatter
  Particles,  // the effect's live particles as soft dots (smoke, trails)
};

std::optional<LookShape> LookShapeFromName(std::string_view name);
std::string_view LookShapeName(LookShape shape);
bool IsEffectShape(LookShape shape);

struct Look {
  std::string name;
  LookShape shape = LookShape::Box;
  // World units: the body's box for actors, the reach for effects.
  float width = 1.0f;
  float height = 1.0f;
  SDL_Color fill{255, 255, 255, 255};
  SDL_Color outline{0, 0, 0, 255};
  SDL_Color accent{255, 255, 255, 255};
  // Legs, sparks, motes: how many of the repeated parts.
  int count = 8;
};

// The painted scenery the track runs through (world units).
struct Scenery {
  float railY = -1.0f;         // top of the rails; the train's wheels sit on it
  float horizonY = 0.4f;       // where the far hills meet the sky
  float sleeperSpacing = 0.9f;
};

inline constexpr std::string_view kLooksFileName = "looks.json";

class Looks {
 public:
  // Reads dataDir/looks.json.
  bool Load(const std::string& dataDir, std::string* error);
  // The same from text; fileName names it in messages.
  bool LoadFromText(std::string_view text, std::string_view fileName, std::string* error);

  // Exact name, else the longest matching prefix key, else the "*" fallback, else nullptr.
  const Look* Find(std::string_view name) const;
  // Exact name or prefix only (no fallback): what tests of coverage ask.
  const Look* FindDescribed(std::string_view name) const;
  const Scenery& GetScenery() const { return scenery_; }
  std::size_t Count() const { return index_.Count() + (fallback_ ? 1 : 0); }

 private:
  LookIndex<Look> index_;  // prefix names without the '*'
  std::optional<Look> fallback_;
  Scenery scenery_;
};

}  // namespace app
