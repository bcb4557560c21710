// What the Escape key does in the window: it presses the in-level screen's
// pause button, as a finger would (a press the input barrier refuses is
// refused here too), and, with the pause popup up, its continue button, so
// the same key pauses and resumes (through the 3-2-1 countdown). Only a
// running game pauses: a revival offer or a countdown that froze time keeps
// its own.
#pragma once

namespace game {
struct LevelScene;
}

namespace app {

// True when a button took the press.
bool PressPauseKey(const game::LevelScene& scene);

}  // namespace app
