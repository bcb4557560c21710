// check-data's cross check of the backdrop and the HUD against the window's
// look tables: every map's backdrop (maps.json "bgs") has a sky look and
// every map layer's sprite a layer look in looks.json, and every sprite of
// the scene's "hud" section has a UI look in ui_looks.json. A table that
// does not load is skipped here (its own check has said why).
#pragma once

#include <iosfwd>

namespace app {

struct DataCheckContext;

bool CheckHudLooks(const DataCheckContext& context, std::ostream& out, std::ostream& err);

}  // namespace app
