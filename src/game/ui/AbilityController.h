// One reel of the ability slot machine: a vertical recycling list of ability
// icons (the reel is its list's delegate) that spins to its last entry,
// snaps there and reports the ability it stopped on.
//
// The roll loads every reel with the whole catalogue, the offered ability
// last, and the spin ends at the last entry (plus offsetPosition), so the
// snap that follows settles on the offer; the scene values are checked at
// load so that it does. The spin is a linear, speed-based tween of the
// list's scroll position ("AbilityScrollSpin"), run loopCount times from the
// top, while the label under the reel follows the icon passing its probe
// point. The stop writes the name and the group frame, keeps the ability,
// and arms the reel's choose button, which stays off until the last reel
// (isLast) has stopped and the ability manager turns all three on.
//
// The entries point into the ability catalogue. The stop copies its entry
// into currentAbility; MakeRoomFor gives that copy room for the longest
// name, sprite and conflict list of the catalogue once, so a stop does not
// allocate in play.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ListViewDelegate.h"
#include "game/abilities/Ability.h"
#include "game/abilities/AbilityGenType.h"

namespace engine {
class AudioClip;
class AudioSource;
class RecyclingListView;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

struct AbilityBorderData;
class SelectAbilityPopup;

class AbilityController : public engine::Component, public engine::ListViewDelegate {
 public:
  // The label reads the cell this far below the window's top edge (canvas units).
  static constexpr float kLabelProbe = 100.0f;

  // Makes the reel its list's delegate (once) and registers the stop callback.
  void InitDelegate();
  // The reel's entries (the catalogue's, by address), shown from the top.
  void Reload(const std::vector<const Ability*>& abilities);
  // Room for a catalogue's entries, in the list, in currentAbility and in the list view's cells.
  void MakeRoomFor(const std::vector<Ability>& catalogue);
  // Spins to the last entry (plus offsetPosition), loopCount passes, then snaps.
  // The middle reel (isMid) fades the roll sound out when it completes; the
  // second flag is not read (the reel's own isLast decides).
  void JumpToSpecifiedIndex(bool isMid, bool isLast, engine::AudioSource* rollAbilitySound);
  // Back to the first entry; the button is cleared and made non-interactable.
  void ResetScrollPosition();
  // The button loses its listeners and is made non-interactable.
  void ResetButton();

  // The list's stop report: the reel settled on _data[dataIndex].
  void ScrollerSnapped(engine::RecyclingListView& view, int cellIndex, int dataIndex, engine::ListCellView* cellView);

  int CellCount(engine::RecyclingListView& list) override;
  float CellSize(engine::RecyclingListView& list, int dataIndex) override;
  void FillCell(engine::RecyclingListView& list, engine::ListCellView& cell, int dataIndex) override;

  const std::vector<const Ability*>& Data() const { return _data; }
  // The reel has stopped since its last load.
  bool IsStopped() const { return isStopped; }

  // ---- set in the scene
  engine::RecyclingListView* scroller = nullptr;
  engine::Prefab slotCellViewTemplate;  // the AbilityCellView template (the list builds its cells from it)
  engine::UiText* nameText = nullptr;
  // The group frames; null: the ability manager's.
  const AbilityBorderData* abilityBorder = nullptr;
  engine::UiImage* borderImg = nullptr;
  float height = 150.0f;
  Ability currentAbility;
  bool isLast = false;
  float offsetPosition = -60.0f;
  float speedSpin = 4000.0f;
  int loopCount = 2;
  engine::UiButton* selectAbilityRepresentButton = nullptr;
  // The popup whose claim-all button the last reel's stop shows.
  SelectAbilityPopup* selectAbilityPopup = nullptr;
  // The name frame's tint per group.
  std::array<engine::Color, kAbilityGenCount> groupColors{};

 protected:
  void OnCreate() override;

 private:
  void ShowLabel(const Ability& ability);
  void FollowSpin();
  void EndSpin(bool isMid, engine::AudioSource* rollAbilitySound, const engine::AudioClip* rollClip);

  std::vector<const Ability*> _data;
  bool isStopped = false;
};

}  // namespace game
