// The window's mouse wheel on the gun shop: presses and drags reach the
// shop's buttons and list through the UI input router like every other
// screen; the wheel has no pointer phase, so it is routed here, to the same
// ScrollBy a drag ends in. One notch moves half a row.
#pragma once

namespace game {
struct LevelScene;
}

namespace app {

// Scrolls the shop's list when the shop is open; true when it took the wheel.
bool ScrollShopByWheel(const game::LevelScene& refs, float notches);

}  // namespace app
