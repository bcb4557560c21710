// Draws a member of the station's repair crew in the pose of his current
// animation: walking (legs striding), jumping (knees tucked, arms up),
// working with his kind's tool (a hammer swung down onto the wheel, a
// wrench turning on a nut, a welding torch under a dark visor, a fire hose
// held out level), waving, or standing. The tool comes from the look's name
// (StaffHammer, StaffWrench, StaffWeld, StaffFireFight); the sparks and the
// spray are the member's effect object, drawn with the other effects.
#pragma once

#include "app/desktop/Looks.h"

namespace app {

class Shapes;
struct WorldDrawItem;
struct WorldView;

void PaintStaff(Shapes& shapes, const WorldView& view, const WorldDrawItem& item, const Look& look, float ink);

}  // namespace app
