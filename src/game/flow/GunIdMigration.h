// The one-time move of old gun ids to the current table, at the start of
// every launch's first loading screen, before anything reads the gun state:
// owners of old gun 2 get gun 4, owners of old gun 3 get gun 7, a mounted old
// gun is replaced by its successor, and a marker key makes it run only once.
#pragma once

namespace game {

// Returns whether the migration ran (false when it had already run before).
bool MigrateGunIds();

}  // namespace game
