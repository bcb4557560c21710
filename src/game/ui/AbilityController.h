// One reel of the ability slot machine (CONTRACT DRAFT: the popup builder
// replaces this comment and the stub .cpp).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ListViewDelegate.h"
#include "game/abilities/Ability.h"

namespace engine {
class AudioSource;
class RecyclingListView;
class UiButton;
}  // namespace engine

namespace game {

class AbilityController : public engine::Component, public engine::ListViewDelegate {
 public:
  // Makes the reel its list's delegate (once) and registers the stop callback.
  void InitDelegate();
  // The reel's entries, shown from the top.
  void Reload(const std::vector<Ability>& abilities);
  // Spins to the last entry (plus offsetPosition), loopCount passes, then snaps.
  // The middle reel (isMid) fades the roll sound out when it completes.
  void JumpToSpecifiedIndex(bool isMid, bool isLast, engine::AudioSource* rollAbilitySound);
  // Back to the first entry; the button is cleared and made non-interactable.
  void ResetScrollPosition();
  // The button loses its listeners and is made non-interactable.
  void ResetButton();

  // The ability the reel stopped on (valid from its stop until the next load).
  Ability currentAbility;
  engine::UiButton* selectAbilityRepresentButton = nullptr;
  bool isLast = false;

  int CellCount(engine::RecyclingListView& list) override;
  float CellSize(engine::RecyclingListView& list, int dataIndex) override;
  void FillCell(engine::RecyclingListView& list, engine::ListCellView& cell, int dataIndex) override;

 private:
  std::vector<Ability> _data;
};

}  // namespace game
