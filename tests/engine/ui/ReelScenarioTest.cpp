// A three-reel slot machine built the way the ability popup is: each reel a
// vertical recycling list spun by a speed-based tween of its scroll position,
// snapped when the spin ends, reporting the ability it stopped on; the last
// reel's stop makes the choose buttons work, and a tap takes an ability.
// Driven headlessly frame by frame, with taps through the input router.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Prefab.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/ListViewDelegate.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

// Spins three scrolling lists to a chosen last entry and checks what the buttons do before and
// after they stop. The fixture wires each Reel to its scroller, label, button and the shared
// SlotMachine. A roll goes through Reload and then JumpToSpecifiedIndex, whose tween updates the
// label each time it moves and ends in Snap. The snap callback runs ScrollerSnapped, which records
// the ability and sets the button's listener, and the last reel's stop then unlocks the buttons of
// all reels. The list's cells carry their ability in AbilityCell, so the label can read it from
// whichever cell is passing.
class AbilityCell : public ListCellView {
 public:
  int ability = -1;
};

class SlotMachine;

class Reel : public Component, public ListViewDelegate {
 public:
  static constexpr float kCellHeight = 100.0f;

  RecyclingListView* scroller = nullptr;
  UiButton* chooseButton = nullptr;
  UiText* nameText = nullptr;
  SlotMachine* machine = nullptr;
  bool isLast = false;
  // Added to the last entry's scroll position, so the tween ends short of it and Snap covers the
  // remaining distance.
  float offsetPosition = -130.0f;
  float speedSpin = 3000.0f;
  int loopCount = 1;
  std::vector<int> data;
  int currentAbility = -1;
  // Counts label writes made during the spin only; the final write in ScrollerSnapped is left out.
  int labelChanges = 0;

  // The null check makes repeated calls harmless: delegate and snap callback are set together,
  // once. The callback captures this, so the reel must stay alive as long as its scroller can
  // snap.
  void InitDelegate() {
    if (scroller->Delegate() == nullptr) {
      scroller->SetDelegate(this);
      scroller->SetSnappedCallback(
          [this](RecyclingListView&, int, int dataIndex, ListCellView*) { ScrollerSnapped(dataIndex); });
    }
  }

  void Reload(const std::vector<int>& abilities) {
    data = abilities;
    scroller->ReloadData();
  }

  // Needs a non-empty data, since the target is the entry at size - 1. Call it after Reload, so
  // that the scroller's positions match the new data.
  void JumpToSpecifiedIndex() {
    const float target = scroller->ScrollPositionOfIndex(static_cast<int>(data.size()) - 1) + offsetPosition;
    // With SetSpeedBased the fourth argument is a speed in scroll units per second, not a
    // duration. A pass of about 900 units at 3000 takes about 0.3 seconds, and Restart runs each
    // further loop from the start again.
    UiTweens::ScrollPosition(GetScene().Tweens(), *scroller, target, speedSpin)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetLoops(loopCount, LoopType::Restart)
        .SetId("AbilityScrollSpin")
        .OnUpdate([this] {
          // 150 is half the 300-high viewport, so this finds the cell at the middle of the reel.
          // The result can be null, and the cast relies on the prefab's view being an AbilityCell.
          if (auto* cell = static_cast<AbilityCell*>(scroller->CellAtPosition(scroller->ScrollPosition() + 150.0f))) {
            const std::string name = "Ability " + std::to_string(cell->ability);
            // Several updates can see the same cell in the middle, so the label is written and
            // counted only when the name differs.
            if (name != nameText->Text()) {
              nameText->SetText(name);
              ++labelChanges;
            }
          }
        })
        .OnComplete([this] { scroller->Snap(); });
  }

  int CellCount(RecyclingListView&) override { return static_cast<int>(data.size()); }
  float CellSize(RecyclingListView&, int) override { return kCellHeight; }
  void FillCell(RecyclingListView&, ListCellView& cell, int dataIndex) override {
    static_cast<AbilityCell&>(cell).ability = data[static_cast<std::size_t>(dataIndex)];
  }

  void ScrollerSnapped(int dataIndex);
};

class SlotMachine : public Component {
 public:
  std::vector<Reel*> reels;
  int chosen = -1;
  bool buttonsEnabled = false;

  void EnableButtonScroll() {
    buttonsEnabled = true;
    for (Reel* reel : reels) {
      reel->chooseButton->SetInteractable(true);
    }
  }
};

// Defined after SlotMachine because it uses that class's members. dataIndex indexes data directly,
// so data must still be the list the scroller was loaded with.
void Reel::ScrollerSnapped(int dataIndex) {
  currentAbility = data[static_cast<std::size_t>(dataIndex)];
  nameText->SetText("Ability " + std::to_string(currentAbility));
  // Clearing first leaves one listener per button however many rolls are made. The listener reads
  // currentAbility when tapped, not when it is added.
  chooseButton->RemoveAllListeners();
  chooseButton->AddListener([this] { machine->chosen = currentAbility; });
  if (isLast) {
    machine->EnableButtonScroll();
  }
}

class UiReelScenarioTest : public testing::UiSceneTest {
 protected:
  UiReelScenarioTest() {
    Canvas& canvas = MakeCanvas();
    SceneObject& popup = MakeRect(canvas.Object(), "SelectAbilityPopup", {}, {1200.0f, 800.0f}).Object();
    machine = &popup.AddComponent<SlotMachine>();
    const Prefab cell{"AbilityCellView", [](SceneObject& root) {
                        RectTransform::Of(root);
                        root.AddComponent<UiImage>();
                        root.AddComponent<AbilityCell>();
                      }};
    for (int k = 0; k < 3; ++k) {
      const float x = -300.0f + 300.0f * static_cast<float>(k);
      RectTransform& view = MakeRect(popup, "Reel", {x, 50.0f}, {200.0f, 300.0f});
      Reel& reel = view.Object().AddComponent<Reel>();
      reel.scroller = &view.Object().AddComponent<RecyclingListView>();
      reel.scroller->SetCellPrefab(cell);
      // Padding of half a viewport less half a cell, 150 - 50, lets the first and last cells reach
      // the middle. With ten cells the last spans 1000 to 1100, so centring it puts the scroll
      // position at 1050 - 150 = 900.
      reel.scroller->SetPadding(100.0f, 100.0f);
      reel.scroller->snapViewportPoint = 0.5f;
      reel.scroller->snapCellPoint = 0.5f;
      reel.scroller->useUnscaledTime = false;
      reel.chooseButton = &MakeButton(popup, "Choose", {x, -250.0f}, {200.0f, 80.0f}, nullptr);
      reel.chooseButton->SetInteractable(false);
      reel.nameText = &MakeRect(popup, "Name", {x, -150.0f}, {200.0f, 40.0f}).Object().AddComponent<UiText>();
      reel.machine = machine;
      reel.isLast = k == 2;
      // One, two and three loops make the reels stop from left to right, so the reel marked isLast
      // really is the last to finish.
      reel.loopCount = k + 1;
      reel.InitDelegate();
      machine->reels.push_back(&reel);
    }
  }

  // Ten abilities, 0 to 9, with the rolled one moved to the end: Catalogue(7) gives 0 to 6, 8, 9,
  // 7. The list keeps ten entries only while rolled is in that range.
  static std::vector<int> Catalogue(int rolled) {
    std::vector<int> abilities;
    for (int a = 0; a < 10; ++a) {
      if (a != rolled) {
        abilities.push_back(a);
      }
    }
    abilities.push_back(rolled);  // the roll goes last: the spin ends there
    return abilities;
  }

  SlotMachine* machine = nullptr;
};

TEST_F(UiReelScenarioTest, ReelsSpinStopOnTheirRollsAndOnlyThenTakeAChoice) {
  const int rolls[3] = {7, 3, 5};
  for (int k = 0; k < 3; ++k) {
    machine->reels[static_cast<std::size_t>(k)]->Reload(Catalogue(rolls[k]));
    machine->reels[static_cast<std::size_t>(k)]->JumpToSpecifiedIndex();
  }
  const Vector2 secondButton = Center({0.0f, -250.0f});

  driver.Step(10);
  input.Tap(secondButton);  // still spinning: the buttons do nothing yet
  EXPECT_EQ(machine->chosen, -1);
  // The three spins share this id, so it stays active until no reel is spinning.
  EXPECT_TRUE(scene.Tweens().IsActive("AbilityScrollSpin"));

  // Waits on buttonsEnabled, which only the last reel's snap sets, with a limit of 5 seconds.
  ASSERT_TRUE(driver.StepUntil([this] { return machine->buttonsEnabled; }, 5.0));
  for (int k = 0; k < 3; ++k) {
    const Reel& reel = *machine->reels[static_cast<std::size_t>(k)];
    SCOPED_TRACE(k);
    EXPECT_EQ(reel.currentAbility, rolls[k]);
    EXPECT_FLOAT_EQ(reel.scroller->ScrollPosition(), 900.0f);  // the last entry centred
    EXPECT_EQ(reel.nameText->Text(), "Ability " + std::to_string(rolls[k]));
    EXPECT_GT(reel.labelChanges, 3);  // the label flickered with the reel
    // A viewport of 300 over cells of 100 touches at most four cells at once, so more would mean
    // cells are not being recycled.
    EXPECT_LE(reel.scroller->PooledCellCount(), 4u);
  }
  EXPECT_FALSE(scene.Tweens().IsActive("AbilityScrollSpin"));

  input.Tap(secondButton);
  EXPECT_EQ(machine->chosen, 3);
  input.Tap(Center({300.0f, -250.0f}));
  EXPECT_EQ(machine->chosen, 5);

  // The next roll: a reload puts every reel back at the top, listeners replaced on the next stop.
  machine->reels[0]->Reload(Catalogue(1));
  EXPECT_FLOAT_EQ(machine->reels[0]->scroller->ScrollPosition(), 0.0f);
  machine->reels[0]->JumpToSpecifiedIndex();
  // The reel still holds 7 from the first roll, so reaching 1 proves a new snap.
  driver.StepUntil([this] { return machine->reels[0]->currentAbility == 1; }, 3.0);
  input.Tap(Center({-300.0f, -250.0f}));
  EXPECT_EQ(machine->chosen, 1);
}

}  // namespace
}  // namespace engine
