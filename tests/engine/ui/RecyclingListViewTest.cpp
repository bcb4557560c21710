// The recycling list view: which cells are shown where, snapping to the
// nearer cell with one report, jumps, reloads, bounded reused cells and
// scrolling that allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ListViewTestSupport.h"
#include "engine/ui/RectMask.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::TestCell;

// The empty subclass gives these tests a suite name of their own. Their numbers rest on the shared
// fixture's set-up: 20 cells of 100 along the scroll axis, in a viewport 300 high and 400 wide.
class UiListViewTest : public testing::ListViewSceneTest {};

TEST_F(UiListViewTest, ReloadShowsTheFirstCellsAndMakesOnlyAsManyAsTheViewCanHold) {
  EXPECT_EQ(list.Count(), 20);
  // 20 cells of 100 make 2000 of content; the viewport shows 300 of it, which leaves 1700 to
  // scroll.
  EXPECT_FLOAT_EQ(list.ContentSize(), 2000.0f);
  EXPECT_FLOAT_EQ(list.ScrollSize(), 1700.0f);
  EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.PooledCellCount(), 4u);  // three in view, a fourth for the moment between

  const Rect first = list.VisibleCells()[0]->Object().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(first.YMax(), kViewportTop, 1e-3f);
  EXPECT_NEAR(first.height, 100.0f, 1e-3f);
  EXPECT_NEAR(first.width, 400.0f, 1e-3f);  // cells span the viewport across
}

TEST_F(UiListViewTest, ScrollingShowsTheCellsInViewAtTheirPlaces) {
  list.SetScrollPosition(250.0f);
  // At 250 the viewport covers content from 250 to 550, which touches cells 2 (200 to 300) through
  // 5 (500 to 600). That is the case the fourth pooled cell exists for.
  EXPECT_EQ(ShownIndices(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(list.FirstVisibleIndex(), 2);
  EXPECT_EQ(list.LastVisibleIndex(), 5);
  const ListCellView* third = list.CellAtIndex(3);
  ASSERT_NE(third, nullptr);
  // Screen y grows upwards: cell 3 starts 300 down the content, and scrolling by 250 lifts it, so
  // its top edge sits 50 below the viewport's top.
  EXPECT_NEAR(third->Object().GetComponent<RectTransform>()->ScreenRect().YMax(), kViewportTop + 250.0f - 300.0f,
              1e-3f);
  // Positions are measured along the content, not from the viewport's edge: 350 lies in cell 3.
  // CellAtPosition answers only for cells now shown, while IndexAtPosition also answers for those
  // out of view.
  EXPECT_EQ(list.CellAtPosition(250.0f + 100.0f), third);
  EXPECT_EQ(list.CellAtPosition(50.0f), nullptr);  // index 0 is out of view
  EXPECT_EQ(list.IndexAtPosition(50.0f), 0);
  EXPECT_EQ(list.IndexAtPosition(-1.0f), -1);
  // The end of the content is exclusive: the last cell covers 1900 up to but not including 2000.
  EXPECT_EQ(list.IndexAtPosition(2000.0f), -1);

  list.SetScrollPosition(5000.0f);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 1700.0f);
  EXPECT_EQ(ShownIndices(), (std::vector<int>{17, 18, 19}));
  list.ScrollBy(-5000.0f);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f);
  EXPECT_EQ(list.PooledCellCount(), 4u);
}

// The two offsets are fractions along the viewport and along the cell, 0 for the leading edge and
// 0.5 for the centre. A cell rests at 100 i + 100 * cellCenterOffset - 300 * jumpToOffset, so with
// both at 0.5 cell 3 rests at 300 + 50 - 150 = 200.
struct SnapCase {
  float jumpToOffset;
  float cellCenterOffset;
  float from;
  float settlesAt;
  int index;
};

// WithParamInterface only adds the parameter; the test base itself comes from the scene fixture.
class UiListSnapTest : public testing::ListViewSceneTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(UiListSnapTest, SettlesOnTheNearerCellAndReportsItOnce) {
  const SnapCase c = GetParam();
  list.snapViewportPoint = c.jumpToOffset;
  list.snapCellPoint = c.cellCenterOffset;
  list.SetScrollPosition(c.from);
  list.Snap();
  StepUntilSettled();
  EXPECT_NEAR(list.ScrollPosition(), c.settlesAt, 1e-3f);
  // An ASSERT, because the lines below index the first element and would read past an empty
  // vector.
  ASSERT_EQ(snaps, (std::vector<int>{c.index}));
  ASSERT_NE(snappedCells[0], nullptr);
  EXPECT_EQ(snappedCells[0], list.CellAtIndex(c.index));
  EXPECT_EQ(static_cast<TestCell*>(snappedCells[0])->shown, c.index);
  // Thirty more frames give a repeated report time to show up.
  driver.Step(30);
  EXPECT_EQ(snaps.size(), 1u);
}

// In the centred rows the index is one more than the offset divided by 100. From 240, cell 3 at
// 200 is 40 away and cell 4 at 300 is 60 away, so 3 wins. At offset 0 it is cell 1 that sits
// mid-view, since cell 0 would need a position of -100.
INSTANTIATE_TEST_SUITE_P(Positions, UiListSnapTest,
                         ::testing::Values(
                             // Leading edges aligned: cell i rests at 100 i.
                             SnapCase{0.0f, 0.0f, 240.0f, 200.0f, 2}, SnapCase{0.0f, 0.0f, 260.0f, 300.0f, 3},
                             SnapCase{0.0f, 0.0f, 250.0f, 200.0f, 2},  // a tie takes the lower index
                             SnapCase{0.0f, 0.0f, 1690.0f, 1700.0f, 17}, SnapCase{0.0f, 0.0f, 10.0f, 0.0f, 0},
                             SnapCase{0.0f, 0.0f, 300.0f, 300.0f, 3},  // already there: reported at once
                             // Cell centre to viewport centre: cell i rests at 100 i - 100.
                             SnapCase{0.5f, 0.5f, 240.0f, 200.0f, 3}, SnapCase{0.5f, 0.5f, 260.0f, 300.0f, 4},
                             SnapCase{0.5f, 0.5f, 0.0f, 0.0f, 1}, SnapCase{0.5f, 0.5f, 1700.0f, 1700.0f, 18}));

TEST_F(UiListViewTest, SettlingEasesOverTheSnapDuration) {
  list.snapDuration = 0.5f;
  // A linear ease makes the halfway point easy to work out: 240 to 200 is 40, so half the time
  // gives 220.
  list.snapEase = Ease::Linear;
  list.SetScrollPosition(240.0f);
  list.Snap();
  driver.Step(15);  // a quarter of a second: halfway
  EXPECT_NEAR(list.ScrollPosition(), 220.0f, 0.5f);
  EXPECT_TRUE(snaps.empty());
  // With the 15 before, this makes 31 frames, one more than the half second needs, so rounding in
  // the summed frame times cannot leave the settle unfinished.
  driver.Step(16);
  EXPECT_NEAR(list.ScrollPosition(), 200.0f, 1e-3f);
  EXPECT_EQ(snaps, (std::vector<int>{3}));  // centre on centre by default: cell 3 sits mid-view at 200
}

TEST_F(UiListViewTest, MovingTheListCancelsASettleWithoutAReport) {
  list.SetScrollPosition(240.0f);
  list.Snap();
  driver.Step(2);
  // Setting a position in the middle of a settle has to drop it; a settle that lived on would pull
  // the list away from 640 during the next frames.
  list.SetScrollPosition(640.0f);
  driver.Step(30);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 640.0f);
  EXPECT_TRUE(snaps.empty());

  list.Snap();
  list.Snap();  // asked again: still one report
  StepUntilSettled();
  // From 640 the nearest rest is 600, where cell 7 sits mid-view.
  EXPECT_EQ(snaps, (std::vector<int>{7}));
}

TEST_F(UiListViewTest, AFlungListGlidesThenSnapsByItself) {
  list.snapping = true;
  list.SetVelocity(1500.0f);
  driver.StepUntil([this] { return !snaps.empty(); }, 5.0);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_GT(list.ScrollPosition(), 300.0f);
  const float rest = list.ScrollPosition();
  // Where the glide ends depends on how it slows down, so the test asks only for a multiple of 100
  // and a matching index: a rest at 800, for example, must report cell 9.
  EXPECT_NEAR(rest, std::round(rest / 100.0f) * 100.0f, 1e-3f);
  EXPECT_EQ(snaps[0], static_cast<int>(std::round(rest / 100.0f)) + 1);  // the cell mid-view
  driver.Step(30);
  EXPECT_EQ(snaps.size(), 1u);
  EXPECT_FLOAT_EQ(list.Velocity(), 0.0f);
}

TEST_F(UiListViewTest, WithoutInertiaAVelocityIsASteadySpinUntilTheEnd) {
  list.inertia = false;
  list.useUnscaledTime = false;
  list.SetVelocity(600.0f);
  driver.Step(60);
  // Sixty frames are one second, so 600 a second lands on 600 with no slowing down.
  EXPECT_NEAR(list.ScrollPosition(), 600.0f, 0.5f);
  // Three more seconds would reach 2400; the list has to stop at 1700 and clear its velocity.
  driver.Step(180);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 1700.0f);
  EXPECT_FLOAT_EQ(list.Velocity(), 0.0f);  // ran into the end
}

TEST_F(UiListViewTest, JumpsPutACellPointAtAViewportPoint) {
  int done = 0;
  // With a duration of zero the jump and its callback both finish inside the call, so the checks
  // below need no frame step.
  list.JumpToIndex(5, 0.0f, 0.0f, 0.0f, [&done] { ++done; });
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 500.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(list.FirstVisibleIndex(), 5);

  list.JumpToIndex(10, 0.5f, 0.5f, 0.3f, [&done] { ++done; });  // centre on centre: 1050 - 150
  // Two frames are about 0.03 of the 0.3 seconds, so the list has moved but the callback must not
  // have run again.
  driver.Step(2);
  EXPECT_EQ(done, 1);
  EXPECT_GT(list.ScrollPosition(), 500.0f);
  StepUntilSettled();
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 900.0f);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(ShownIndices(), (std::vector<int>{9, 10, 11}));

  list.JumpToIndex(19);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 1700.0f);  // as far as it goes
  EXPECT_TRUE(snaps.empty());                       // jumps are not snaps
}

TEST_F(UiListViewTest, ReloadTakesTheNewCountAndKeepsTheCellsBounded) {
  list.SetScrollPosition(900.0f);
  delegate.count = 5;
  list.ReloadData();
  // A reload without an argument returns to the start instead of keeping or clamping the old 900.
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f);
  EXPECT_FLOAT_EQ(list.ContentSize(), 500.0f);
  EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2}));

  delegate.count = 2;
  list.ReloadData();
  // Two cells fill 200 of the 300 high viewport; the scroll size stops at 0 instead of going to
  // -100.
  EXPECT_FLOAT_EQ(list.ScrollSize(), 0.0f);
  EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1}));

  delegate.count = 0;
  list.ReloadData();
  EXPECT_TRUE(list.VisibleCells().empty());
  EXPECT_EQ(list.FirstVisibleIndex(), -1);
  // An empty list has no cell to settle on, so Snap must do nothing and report nothing.
  list.Snap();
  EXPECT_TRUE(snaps.empty());

  delegate.count = 500;
  list.ReloadData(1.0f);  // from the end
  // 500 cells of 100 make 50000, less the 300 in view.
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 49700.0f);
  EXPECT_EQ(ShownIndices(), (std::vector<int>{497, 498, 499}));
  EXPECT_EQ(list.PooledCellCount(), 4u);

  // Smaller cells need more at once; the reload makes them, scrolling never does.
  const std::vector<float> sizes(40, 50.0f);
  delegate.count = 40;
  // The delegate holds only a pointer, so the vector must outlive each reload that reads it.
  delegate.sizes = &sizes;
  list.ReloadData();
  // Six cells of 50 fill the 300 high viewport, and a seventh is needed when the first and last
  // are both partly shown.
  EXPECT_EQ(list.PooledCellCount(), 7u);
  // 7 and 50 share no factor, so the steps stop at many different alignments of cells and viewport
  // edge, including those that show seven cells.
  for (float at = 0.0f; at <= list.ScrollSize(); at += 7.0f) {
    list.SetScrollPosition(at);
  }
  EXPECT_EQ(list.PooledCellCount(), 7u);

  std::size_t hidden = 0;
  for (const SceneObject* child : list.Content().Children()) {
    // Cells not in use stay under the content as inactive children, so the inactive ones and the
    // visible ones together must make up the whole pool.
    hidden += child->ActiveSelf() ? 0 : 1;
  }
  EXPECT_EQ(hidden, 7u - list.VisibleCells().size());
}

TEST_F(UiListViewTest, RefreshReachesEveryVisibleCell) {
  // At 150 the viewport covers 150 to 450, so cells 1 to 4 are visible, the first and last only in
  // part; each must be refreshed exactly once.
  list.SetScrollPosition(150.0f);
  list.RefreshVisibleCells();
  for (ListCellView* cell : list.VisibleCells()) {
    EXPECT_EQ(static_cast<TestCell*>(cell)->refreshes, 1);
  }
}

TEST_F(UiListViewTest, ScrollingSpinningAndSnappingAllocateNothing) {
  list.snapDuration = 0.1f;
  list.SetScrollPosition(400.0f);
  driver.Step(10);
  const int fillsBefore = delegate.fills;
  // The jump and ten frames above come before the counter, so only steady running is measured.
  testsupport::AllocationCounter counter;
  float step = 37.0f;
  for (int frame = 0; frame < 600; ++frame) {
    // Each 150-frame round scrolls by hand for 100 frames, spins from frame 100, snaps at frame
    // 140 and otherwise just runs. The spin alternates direction: forwards at frame 100, backwards
    // at 250.
    if (frame % 150 == 100) {
      list.SetVelocity(frame % 300 == 100 ? 2500.0f : -2500.0f);  // a spin
    } else if (frame % 150 == 140) {
      list.Snap();
    } else if (frame % 150 < 100) {
      // The step turns round before it would pass either end, so the list keeps moving and
      // recycling instead of resting against a limit.
      if (list.ScrollPosition() + step > list.ScrollSize() || list.ScrollPosition() + step < 0.0f) {
        step = -step;
      }
      list.ScrollBy(step);
    }
    driver.Step();
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(delegate.fills, fillsBefore + 100);  // cells really were recycled
  EXPECT_EQ(list.PooledCellCount(), 4u);
}

TEST_F(UiListViewTest, DraggingScrollsTheListAndTakesThePressFromACellButton) {
  int clicks = 0;
  // Cell 1 lies 100 to 200 below the viewport's top, so the point 150 down is its middle.
  UiButton& cellButton = list.VisibleCells()[1]->Object().AddComponent<UiButton>();
  cellButton.AddListener([&clicks] { ++clicks; });
  list.inertia = false;

  const Vector2 onCell{960.0f, kViewportTop - 150.0f};  // the middle cell
  input.Tap(onCell);
  EXPECT_EQ(clicks, 1);

  input.PointerDown(onCell);
  input.PointerMove(onCell + Vector2{0.0f, 5.0f});  // under the threshold: still a press
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f);
  // The expected scroll counts from the last pointer position before the drag took over, here 5,
  // so 105 gives 100 and 85 gives 80.
  input.PointerMove(onCell + Vector2{0.0f, 105.0f});
  EXPECT_TRUE(list.IsDragging());
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 100.0f);  // upwards drags the content up
  input.PointerMove(onCell + Vector2{0.0f, 85.0f});
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 80.0f);
  input.PointerUp(onCell + Vector2{0.0f, 85.0f});
  EXPECT_FALSE(list.IsDragging());
  // The cell moved 80 up with the content and is still under the finger at release, so without the
  // drag taking the press this would be a second click.
  EXPECT_EQ(clicks, 1);
  driver.Step(10);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 80.0f);
}

TEST_F(UiListViewTest, ADraggedAndReleasedSnappingListSettlesOnACell) {
  list.snapping = true;
  // Without inertia there is no glide after the release, so the settle starts from where the
  // finger left the list.
  list.inertia = false;
  const Vector2 start{960.0f, 540.0f};
  input.PointerDown(start);
  input.PointerMove(start + Vector2{0.0f, 20.0f});
  input.PointerMove(start + Vector2{0.0f, 140.0f});
  input.PointerUp(start + Vector2{0.0f, 140.0f});
  StepUntilSettled();
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 100.0f);  // dragged 140: the nearer rest is 100
  // At 100 the middle of the viewport is at 250, the centre of cell 2.
  EXPECT_EQ(snaps, (std::vector<int>{2}));
}

TEST_F(UiListViewTest, AFingerThatStopsBeforeLiftingLeavesTheListWhereItIs) {
  const Vector2 start{960.0f, 540.0f};
  driver.Step();
  input.PointerDown(start);
  for (int frame = 1; frame <= 10; ++frame) {
    input.PointerMove(start + Vector2{0.0f, 20.0f * static_cast<float>(frame)});
    driver.Step();
  }
  // No moves arrive while the finger rests, so the tracked speed has to die away with the frames;
  // a speed kept from the last move would fling the list on release.
  driver.Step(60);  // the finger rests on the glass for a second
  const float held = list.ScrollPosition();
  input.PointerUp(start + Vector2{0.0f, 200.0f});
  driver.Step(60);
  EXPECT_NEAR(list.ScrollPosition(), held, 1.0f);
}

// However many moves the front end feeds per frame, the list leaves with the finger's speed.
class UiListFlingTest : public testing::ListViewSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(UiListFlingTest, AFlingLeavesTheFingersSpeed) {
  const int movesPerFrame = GetParam();
  const float speed = 600.0f;  // canvas units (here pixels) per second
  // The distance per frame stays the same however it is split: at 60 frames a second it is 10,
  // sent as one move of 10, two of 5 or four of 2.5.
  const float perMove = speed * driver.FrameDelta() / static_cast<float>(movesPerFrame);
  const Vector2 start{960.0f, 540.0f};
  driver.Step();
  input.PointerDown(start);
  float moved = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    for (int move = 0; move < movesPerFrame; ++move) {
      moved += perMove;
      input.PointerMove(start + Vector2{0.0f, moved});
    }
    driver.Step();
  }
  input.PointerUp(start + Vector2{0.0f, moved});
  // The tolerance is 2 percent, 588 to 612. Taking only the last move over a whole frame would
  // give 300 with two moves per frame and fail.
  EXPECT_NEAR(list.Velocity(), speed, speed * 0.02f);
}

INSTANTIATE_TEST_SUITE_P(MovesPerFrame, UiListFlingTest, ::testing::Values(1, 2, 4));

TEST_F(UiListViewTest, AListHiddenWhileMovingIsStillWhenShownAgain) {
  // A pooled popup closed mid-glide or mid-settle opens on a list at rest, with no late report.
  list.snapDuration = 0.5f;
  list.SetScrollPosition(240.0f);
  list.Snap();
  driver.Step(3);
  viewport.Object().SetActive(false);
  viewport.Object().SetActive(true);
  // Read after the list is shown again, so any stopping point is accepted and only further
  // movement fails. The 60 frames that follow are twice the settle's half second.
  const float settling = list.ScrollPosition();
  driver.Step(60);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), settling);
  EXPECT_TRUE(snaps.empty());
  EXPECT_FALSE(list.IsSnapping());

  // The same check for a glide: the velocity has to be gone too, or the list would drift on once
  // shown.
  list.SetVelocity(1500.0f);
  driver.Step(3);
  viewport.Object().SetActive(false);
  viewport.Object().SetActive(true);
  const float gliding = list.ScrollPosition();
  driver.Step(10);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), gliding);
  EXPECT_FLOAT_EQ(list.Velocity(), 0.0f);
}

// A list in a popup that is still hidden: prepared at set-up, its first load
// when the popup shows makes no cell and allocates nothing; unprepared, the
// same load makes its cells then.
TEST_F(UiListViewTest, APreparedListInAHiddenPopupLoadsWithoutMakingCells) {
  // The unprepared pass is the control: it must allocate, which shows that the counter does notice
  // cells being made.
  for (const bool prepared : {true, false}) {
    SCOPED_TRACE(prepared ? "prepared" : "not prepared");
    RectTransform& popup = MakeRect(canvas.Object(), "Popup", {}, {400.0f, 300.0f});
    // The popup is hidden before the window and its list are added, so the list is set up entirely
    // under an inactive parent.
    popup.Object().SetActive(false);
    RectTransform& window = MakeRect(popup.Object(), "Window", {}, {400.0f, 300.0f});
    RecyclingListView& hidden = window.Object().AddComponent<RecyclingListView>();
    hidden.SetCellPrefab(testing::TestCellPrefab());
    testing::TestDelegate data;
    data.count = 20;
    hidden.SetDelegate(&data);
    if (prepared) {
      hidden.PrepareFor(data.count, data.size);
      EXPECT_EQ(hidden.PooledCellCount(), 4u) << "a 300 high window shows four 100 high cells at most";
      EXPECT_NE(window.Object().GetComponent<RectMask>(), nullptr) << "the mask comes with the preparation";
    }
    popup.Object().SetActive(true);
    // Taken after showing the popup but before the reload, so an unprepared pool still at 0 shows
    // that becoming visible makes no cells by itself.
    const std::size_t cellsBefore = hidden.PooledCellCount();
    testsupport::AllocationCounter counter;
    hidden.ReloadData();
    // The count is read before the checks below, so nothing they allocate is included.
    const std::size_t allocations = counter.Count();
    EXPECT_EQ(hidden.PooledCellCount(), 4u);
    // At the start three cells of 100 fill the window exactly; the fourth pooled cell stays in
    // reserve.
    EXPECT_EQ(hidden.VisibleCells().size(), 3u);
    if (prepared) {
      EXPECT_EQ(cellsBefore, 4u);
      EXPECT_EQ(allocations, 0u);
    } else {
      EXPECT_EQ(cellsBefore, 0u);
      EXPECT_GT(allocations, 0u);
    }
  }
}

class UiHorizontalListTest : public testing::ListViewSceneTest {
 protected:
  // The direction goes in through the fixture's constructor, so the list is already horizontal
  // when the test body starts.
  UiHorizontalListTest() : ListViewSceneTest(ScrollDirection::Horizontal) {}
};

TEST_F(UiHorizontalListTest, CellsRunLeftToRightAndALeftwardDragScrollsOn) {
  EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3}));  // 400 wide: four cells
  const Rect first = list.VisibleCells()[0]->Object().GetComponent<RectTransform>()->ScreenRect();
  // The 400 wide viewport is centred on x 960, so the first cell's left edge is at 760.
  EXPECT_NEAR(first.x, 960.0f - 200.0f, 1e-3f);
  EXPECT_NEAR(first.height, 300.0f, 1e-3f);
  list.inertia = false;
  input.PointerDown({960.0f, 540.0f});
  input.PointerMove({940.0f, 540.0f});
  input.PointerMove({760.0f, 540.0f});
  input.PointerUp({760.0f, 540.0f});
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 200.0f);  // the drag starts from the press point
  EXPECT_EQ(ShownIndices(), (std::vector<int>{2, 3, 4, 5}));
  // Four cells fill the 400 wide viewport, and a fifth covers positions where both edge cells are
  // cut.
  EXPECT_EQ(list.PooledCellCount(), 5u);
}

}  // namespace
}  // namespace engine
