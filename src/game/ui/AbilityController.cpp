// STUB so the tree builds while the popup builder writes the real reel.
#include "game/ui/AbilityController.h"

namespace game {

void AbilityController::InitDelegate() {}
void AbilityController::Reload(const std::vector<Ability>& abilities) { _data = abilities; }
void AbilityController::JumpToSpecifiedIndex(bool, bool, engine::AudioSource*) {}
void AbilityController::ResetScrollPosition() {}
void AbilityController::ResetButton() {}
int AbilityController::CellCount(engine::RecyclingListView&) { return static_cast<int>(_data.size()); }
float AbilityController::CellSize(engine::RecyclingListView&, int) { return 0.0f; }
void AbilityController::FillCell(engine::RecyclingListView&, engine::ListCellView&, int) {}

}  // namespace game
