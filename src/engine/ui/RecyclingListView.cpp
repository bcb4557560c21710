/*
 * Scrolls a long list with a small pool of cells that are hidden and refilled as they leave and
 * enter the view. ReloadData turns the delegate's cell sizes into tables of offsets and sizes,
 * which the searches, placement and jumps all read. Drags, glides, jumps and snaps change the
 * position through ApplyScroll, which clamps it, moves the content and lets UpdateVisible pick the
 * cells. Each cell is in pool_ for good and moves between active_, kept in index order, and free_.
 * OnUpdate advances either a timed motion or the velocity, never both in one frame.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/ListViewDelegate.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// In canvas units: how close counts as being at a snap target, and how much of a glide step may go
// missing before the list counts as stopped by its end.
constexpr float kArrived = 1e-4f;

}  // namespace

// ---- set-up

void RecyclingListView::OnCreate() { PrepareViewport(); }

// The mask and the content; at creation, or earlier by PrepareFor (a list in
// a hidden popup is created only when the popup first shows).
void RecyclingListView::PrepareViewport() {
  // This can run twice, from PrepareFor and then OnCreate, so it adds only what is not there yet.
  if (Object().GetComponent<RectMask>() == nullptr) {
    Object().AddComponent<RectMask>();
  }
  Content();
}

RectTransform& RecyclingListView::Viewport() { return RectTransform::Of(Object()); }

SceneObject& RecyclingListView::Content() {
  if (content_ == nullptr) {
    // content_ must be set before LayoutContent runs, because that calls Content() again and would
    // otherwise create content without end.
    content_ = &RectTransform::Create(GetScene(), "Content", &Object()).Object();
    LayoutContent();
  }
  return *content_;
}

void RecyclingListView::SetDirection(ScrollDirection direction) {
  direction_ = direction;
  if (content_ != nullptr) {
    for (ListCellView* cell : pool_) {
      PrepareCellAnchors(RectTransform::Of(cell->Object()));
    }
    // LayoutContent ends in UpdateVisible, which may swap cells for the new axis. The active cells
    // are therefore placed after it, which also gives the kept ones their size and position along
    // the new direction.
    LayoutContent();
    for (ListCellView* cell : active_) {
      PlaceCell(*cell, cell->dataIndex_);
    }
  }
}

void RecyclingListView::SetCellPrefab(Prefab prefab) {
  // pool_ holds shown and free cells alike, so this destroys them all; the lists are then emptied
  // so that no pointer to a destroyed cell remains. New cells are built from the new prefab when
  // next needed.
  for (ListCellView* cell : pool_) {
    GetScene().Destroy(cell->Object());
  }
  pool_.clear();
  free_.clear();
  active_.clear();
  firstVisible_ = lastVisible_ = -1;
  cellPrefab_ = std::move(prefab);
  warnedPrefab_ = false;
}

// Content and cells both hang from the leading edge (top or left) and stretch across the other
// axis. An offset therefore counts from the content's start, and a sizeDelta of 0 across means
// full width or height.
void RecyclingListView::PrepareCellAnchors(RectTransform& rect) const {
  if (direction_ == ScrollDirection::Vertical) {
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
  } else {
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 0.5f});
  }
}

void RecyclingListView::LayoutContent() {
  RectTransform& content = RectTransform::Of(Content());
  PrepareCellAnchors(content);
  if (direction_ == ScrollDirection::Vertical) {
    content.SetSizeDelta({0.0f, contentSize_});
  } else {
    content.SetSizeDelta({contentSize_, 0.0f});
  }
  // Applies the position again, since a new content size or direction can change the scroll range
  // it is clamped to.
  ApplyScroll(scrollPosition_);
}

// ---- data

void RecyclingListView::ReloadData(float scrollPositionFactor) {
  StopMovement();
  isDragging_ = false;
  dragMoved_ = 0.0f;
  // Cells go back to the pool before the tables change, so every cell shown afterwards is filled
  // anew, even for an index that was visible before.
  for (ListCellView* cell : active_) {
    RecycleCell(*cell);
  }
  active_.clear();
  firstVisible_ = lastVisible_ = -1;

  const int count = delegate_ != nullptr ? std::max(0, delegate_->CellCount(*this)) : 0;
  offsets_.resize(static_cast<std::size_t>(count));
  sizes_.resize(static_cast<std::size_t>(count));
  // With padding 10 at both ends, spacing 5 and sizes 40 and 60, the offsets are 10 and 55 and the
  // content size is 125; no spacing follows the last cell.
  float at = paddingStart_;
  for (int i = 0; i < count; ++i) {
    const float size = std::max(0.0f, delegate_->CellSize(*this, i));
    offsets_[static_cast<std::size_t>(i)] = at;
    sizes_[static_cast<std::size_t>(i)] = size;
    at += size + (i + 1 < count ? spacing_ : 0.0f);
  }
  contentSize_ = at + paddingEnd_;

  // Make every cell the view can ever need now, so scrolling never creates one.
  const auto needed = static_cast<std::size_t>(MaxVisibleCells());
  while (pool_.size() < needed) {
    if (CreateCell() == nullptr) {
      break;
    }
  }
  // None of these lists holds more cells than the pool, so scrolling does not reallocate them
  // unless the pool itself grows.
  active_.reserve(pool_.size());
  activeScratch_.reserve(pool_.size());
  free_.reserve(pool_.size());

  // The factor is a share of the scroll range: 0 is the start, 1 the end.
  scrollPosition_ = Clamp01(scrollPositionFactor) * ScrollSize();
  laidOutViewport_ = -1.0f;
  LayoutContent();
}

void RecyclingListView::PrepareFor(int count, float cellSize) {
  PrepareViewport();
  const auto n = static_cast<std::size_t>(std::max(0, count));
  offsets_.reserve(n);
  sizes_.reserve(n);
  // As MaxVisibleCells counts for equal cells: those starting within one cell and a viewport.
  const float step = std::max(0.0f, cellSize) + spacing_;
  // For 100-unit cells with spacing 10 and a viewport of 300, step is 110 and reach 400. Cells
  // starting at 0, 110, 220 and 330 count, so 4 are built. A step of zero or less would never get
  // to reach, so then all n cells count.
  const float reach = std::max(0.0f, cellSize) + ViewportSize();
  std::size_t needed = 0;
  while (needed < n && (step <= 0.0f || static_cast<float>(needed) * step < reach)) {
    ++needed;
  }
  while (pool_.size() < needed) {
    if (CreateCell() == nullptr) {
      break;
    }
  }
  active_.reserve(pool_.size());
  activeScratch_.reserve(pool_.size());
  free_.reserve(pool_.size());
}

void RecyclingListView::RefreshVisibleCells() {
  // Goes by index and reads the size each time, so a RefreshCellView that changes the active list
  // does not leave an invalid iterator.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    active_[i]->RefreshCellView();
  }
}

// The most cells show when cell i is about to leave at the start, so everything beginning before
// its trailing edge plus one viewport counts. With touching 100-unit cells and a viewport of 250,
// cell 0 reaches 350 and cells 0 to 3 count, giving 4. j only moves forward, which keeps the pass
// linear.
int RecyclingListView::MaxVisibleCells() const {
  const int count = Count();
  const float viewport = ViewportSize();
  int most = 0;
  int j = 0;
  for (int i = 0; i < count; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    const float reach = offsets_[ui] + sizes_[ui] + viewport;
    j = std::max(j, i);
    while (j < count && offsets_[static_cast<std::size_t>(j)] < reach) {
      ++j;
    }
    most = std::max(most, j - i);
  }
  return most;
}

// ---- scrolling

float RecyclingListView::ViewportSize() const {
  const RectTransform* rect = RectTransform::Find(Object());
  if (rect == nullptr) {
    return 0.0f;
  }
  const Vector2 size = rect->Size();
  return direction_ == ScrollDirection::Vertical ? size.y : size.x;
}

// Content shorter than the viewport gives 0, which pins the list at its start.
float RecyclingListView::ScrollSize() const { return std::max(0.0f, contentSize_ - ViewportSize()); }

void RecyclingListView::SetScrollPosition(float position) {
  StopMovement();
  ApplyScroll(position);
}

void RecyclingListView::SetVelocity(float velocity) {
  // A running jump or snap is dropped first, because OnUpdate ignores the velocity while a motion
  // runs.
  motion_ = Motion::None;
  jumpDone_ = nullptr;
  velocity_ = velocity;
}

// Abandons a jump or snap where it stands: the jump's callback is discarded without being called,
// and the snap is not reported.
void RecyclingListView::StopMovement() {
  motion_ = Motion::None;
  jumpDone_ = nullptr;
  velocity_ = 0.0f;
}

// The content moves against the scroll: up for a vertical list, left for a horizontal one. The
// visible cells are worked out even when the position stays the same, since the viewport or the
// tables may have changed.
void RecyclingListView::ApplyScroll(float position) {
  scrollPosition_ = std::clamp(position, 0.0f, ScrollSize());
  if (content_ != nullptr) {
    RectTransform& content = RectTransform::Of(*content_);
    if (direction_ == ScrollDirection::Vertical) {
      content.SetAnchoredPosition({0.0f, scrollPosition_});
    } else {
      content.SetAnchoredPosition({-scrollPosition_, 0.0f});
    }
  }
  UpdateVisible();
}

// ---- cells

void RecyclingListView::UpdateVisible() {
  const int count = Count();
  const float viewport = ViewportSize();
  laidOutViewport_ = viewport;
  int first = -1;
  int last = -1;
  if (count > 0 && content_ != nullptr) {
    // With touching 100-unit cells, a viewport of 250 and position 120, the view spans 120 to 370:
    // cell 1 is the first to end past 120 and cell 3 the last to start before 370.
    const float start = scrollPosition_;
    const float end = scrollPosition_ + viewport;
    // First cell whose trailing edge is past the start.
    int lo = 0;
    int hi = count;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      const auto m = static_cast<std::size_t>(mid);
      if (offsets_[m] + sizes_[m] > start) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    first = lo;
    // Last cell whose leading edge is before the end.
    lo = first;
    hi = count;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (offsets_[static_cast<std::size_t>(mid)] < end) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    last = lo - 1;
    // A view lying wholly within padding or spacing touches no cell; the searches then cross and
    // nothing is shown.
    if (first >= count || last < first) {
      first = last = -1;
    }
  }
  // While the same cells stay in view they ride along with the content, and the delegate is not
  // asked to fill them again.
  if (first == firstVisible_ && last == lastVisible_ && active_.size() == static_cast<std::size_t>(last - first + 1)) {
    return;
  }
  // Cells that left the view go back first, so the ones entering can reuse them.
  activeScratch_.clear();
  for (ListCellView* cell : active_) {
    if (first < 0 || cell->dataIndex_ < first || cell->dataIndex_ > last) {
      RecycleCell(*cell);
    } else {
      activeScratch_.push_back(cell);
    }
  }
  active_.clear();
  // The kept cells are still in index order, so one pass merges them with the new ones. Going from
  // 1..3 to 2..4, cells 2 and 3 stay untouched and the cell that showed 1 is filled for 4.
  if (first >= 0) {
    std::size_t kept = 0;
    for (int index = first; index <= last; ++index) {
      if (kept < activeScratch_.size() && activeScratch_[kept]->dataIndex_ == index) {
        active_.push_back(activeScratch_[kept++]);
        continue;
      }
      ListCellView* cell = TakeCell();
      if (cell == nullptr) {
        // Without a cell the run ends early. The range recorded below is what is really shown, so
        // the next update sees a difference and tries again.
        break;
      }
      PlaceCell(*cell, index);
      cell->Object().SetActive(true);
      // Added before the fill, so a delegate calling CellAtIndex already finds this cell, placed
      // and active.
      active_.push_back(cell);
      if (delegate_ != nullptr) {
        delegate_->FillCell(*this, *cell, index);
      }
    }
  }
  firstVisible_ = active_.empty() ? -1 : active_.front()->dataIndex_;
  lastVisible_ = active_.empty() ? -1 : active_.back()->dataIndex_;
}

ListCellView* RecyclingListView::TakeCell() {
  if (!free_.empty()) {
    ListCellView* cell = free_.back();
    free_.pop_back();
    return cell;
  }
  // Only when the viewport grew past what the last reload planned for.
  ListCellView* cell = CreateCell();
  if (cell != nullptr) {
    // CreateCell puts the new cell at the back of free_; it is taken off here, or it would be
    // handed out twice.
    free_.pop_back();
  }
  return cell;
}

ListCellView* RecyclingListView::CreateCell() {
  if (!cellPrefab_.build) {
    // Logged once per prefab, since scrolling may ask for a cell again and again; SetCellPrefab
    // arms the message anew.
    if (!warnedPrefab_) {
      warnedPrefab_ = true;
      Log::Error("ui: list view '{}' has no cell prefab", Object().Name());
    }
    return nullptr;
  }
  SceneObject* root = GetScene().Instantiate(cellPrefab_, &Content());
  if (root == nullptr) {
    return nullptr;
  }
  ListCellView* cell = root->GetComponent<ListCellView>();
  if (cell == nullptr) {
    if (!warnedPrefab_) {
      warnedPrefab_ = true;
      Log::Error("ui: list view '{}': cell prefab '{}' has no ListCellView on its root", Object().Name(),
                 cellPrefab_.name);
    }
    GetScene().Destroy(*root);
    return nullptr;
  }
  cell->list_ = this;
  PrepareCellAnchors(RectTransform::Of(*root));
  root->SetActive(false);
  pool_.push_back(cell);
  free_.push_back(cell);
  return cell;
}

// The index must be within the size and offset tables. Offsets grow downwards in a vertical list
// while y grows upwards, hence the minus sign.
void RecyclingListView::PlaceCell(ListCellView& cell, int dataIndex) {
  const auto i = static_cast<std::size_t>(dataIndex);
  cell.dataIndex_ = dataIndex;
  cell.cellIndex_ = dataIndex;
  RectTransform& rect = RectTransform::Of(cell.Object());
  if (direction_ == ScrollDirection::Vertical) {
    rect.SetSizeDelta({0.0f, sizes_[i]});
    rect.SetAnchoredPosition({0.0f, -offsets_[i]});
  } else {
    rect.SetSizeDelta({sizes_[i], 0.0f});
    rect.SetAnchoredPosition({offsets_[i], 0.0f});
  }
}

// Leaves active_ alone: callers loop over that list while recycling and clear it themselves
// afterwards.
void RecyclingListView::RecycleCell(ListCellView& cell) {
  cell.Object().SetActive(false);
  cell.dataIndex_ = -1;
  cell.cellIndex_ = -1;
  free_.push_back(&cell);
}

// ---- positions

float RecyclingListView::ScrollPositionOfIndex(int dataIndex, float cellOffset) const {
  // An index out of range gives 0, the start of the list. A cellOffset of 0 means the leading
  // edge, 0.5 the middle and 1 the trailing edge; the result is not clamped to the scroll range.
  if (dataIndex < 0 || dataIndex >= Count()) {
    return 0.0f;
  }
  const auto i = static_cast<std::size_t>(dataIndex);
  return offsets_[i] + cellOffset * sizes_[i];
}

int RecyclingListView::IndexAtPosition(float contentPosition) const {
  const int count = Count();
  int lo = 0;
  int hi = count;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const auto m = static_cast<std::size_t>(mid);
    if (offsets_[m] + sizes_[m] > contentPosition) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  // The cell found may start only after the position, which then lies in padding or spacing and
  // gives -1. With cells at 10 to 50 and 55 to 115, position 52 finds the second cell but 55 > 52.
  // A leading edge belongs to its cell, a trailing edge does not.
  if (lo < count && offsets_[static_cast<std::size_t>(lo)] <= contentPosition) {
    return lo;
  }
  return -1;
}

ListCellView* RecyclingListView::CellAtIndex(int dataIndex) const {
  for (ListCellView* cell : active_) {
    if (cell->dataIndex_ == dataIndex) {
      return cell;
    }
  }
  return nullptr;
}

ListCellView* RecyclingListView::CellAtPosition(float contentPosition) const {
  const int index = IndexAtPosition(contentPosition);
  return index >= 0 ? CellAtIndex(index) : nullptr;
}

// ---- jumps and snapping

void RecyclingListView::JumpToIndex(int dataIndex, float viewportOffset, float cellOffset, float duration,
                                    JumpCallback onComplete) {
  // A bad index leaves any current movement running, and onComplete is not called.
  if (dataIndex < 0 || dataIndex >= Count()) {
    Log::Warn("ui: list view '{}' asked to jump to index {} of {}", Object().Name(), dataIndex, Count());
    return;
  }
  // Brings a point of the cell to a point of the viewport. For a cell at 500 of size 100, both
  // offsets 0.5 and a viewport of 300, the target is 550 - 150 = 400, which centres the cell.
  const float target = ScrollPositionOfIndex(dataIndex, cellOffset) - viewportOffset * ViewportSize();
  StartMotion(Motion::Jump, target, duration, Ease::OutQuad);
  // Stored after StartMotion, which clears the callback of any earlier jump. With no duration, the
  // callback runs before this method returns.
  jumpDone_ = std::move(onComplete);
  if (duration <= 0.0f) {
    FinishMotion();
  }
}

int RecyclingListView::NearestSnapIndex() const {
  const int count = Count();
  if (count == 0) {
    return -1;
  }
  const float jumpPoint = snapViewportPoint * ViewportSize();
  // The scroll position at which cell i would sit on the snap point. It can lie outside the scroll
  // range; StartMotion clamps the target later.
  const auto aligned = [&](int i) {
    const auto u = static_cast<std::size_t>(i);
    return offsets_[u] + snapCellPoint * sizes_[u] - jumpPoint;
  };
  // aligned() grows with the index: find the first at or past the position, then compare with the one before.
  int lo = 0;
  int hi = count;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (aligned(mid) < scrollPosition_) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == count) {
    return count - 1;
  }
  // A tie goes to the earlier cell: with aligned positions 0, 100 and 200, position 150 picks
  // index 1, and 160 picks index 2.
  if (lo > 0 && scrollPosition_ - aligned(lo - 1) <= aligned(lo) - scrollPosition_) {
    return lo - 1;
  }
  return lo;
}

void RecyclingListView::Snap() {
  const int index = NearestSnapIndex();
  if (index < 0) {
    return;
  }
  const float jumpPoint = snapViewportPoint * ViewportSize();
  const float target = ScrollPositionOfIndex(index, snapCellPoint) - jumpPoint;
  StartMotion(Motion::Snap, target, snapDuration, snapEase);
  snapIndex_ = index;
  // Compares with the clamped target, so a cell at the list's end that cannot reach the snap point
  // still counts as arrived. The snap is reported even when nothing had to move.
  if (snapDuration <= 0.0f || std::fabs(motionTo_ - scrollPosition_) <= kArrived) {
    FinishMotion();
  }
}

void RecyclingListView::StartMotion(Motion motion, float target, float duration, Ease ease) {
  velocity_ = 0.0f;
  jumpDone_ = nullptr;
  motion_ = motion;
  motionFrom_ = scrollPosition_;
  // Clamped here, not just in ApplyScroll, so the easing ends on a reachable position instead of
  // waiting at the edge for the rest of its time.
  motionTo_ = std::clamp(target, 0.0f, ScrollSize());
  motionDuration_ = std::max(0.0f, duration);
  motionElapsed_ = 0.0f;
  motionEase_ = ease;
}

void RecyclingListView::FinishMotion() {
  const Motion finished = motion_;
  // The motion is cleared and its index or callback taken into a local before anything is called,
  // so the receiver can start another jump or snap without it being wiped here.
  motion_ = Motion::None;
  ApplyScroll(motionTo_);
  if (finished == Motion::Snap) {
    const int index = snapIndex_;
    if (snapped_) {
      snapped_(*this, index, index, CellAtIndex(index));
    }
  } else if (finished == Motion::Jump) {
    JumpCallback done = std::move(jumpDone_);
    jumpDone_ = nullptr;
    if (done) {
      done();
    }
  }
}

// ---- per frame

float RecyclingListView::FrameDelta() const {
  const Time& time = GetScene().GetTime();
  return useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
}

void RecyclingListView::OnUpdate() {
  // A resized viewport changes both the scroll range and the cells in view, so the position is
  // applied again.
  if (ViewportSize() != laidOutViewport_) {
    ApplyScroll(scrollPosition_);
  }
  if (isDragging_) {
    TrackDragVelocity();
  }
  const float dt = FrameDelta();
  if (motion_ != Motion::None) {
    motionElapsed_ += dt;
    // A duration of zero always ends here, so the division below never divides by zero.
    if (motionElapsed_ >= motionDuration_) {
      FinishMotion();
    } else {
      const float t = EvaluateEase(motionEase_, motionElapsed_ / motionDuration_);
      ApplyScroll(Lerp(motionFrom_, motionTo_, t));
    }
    return;
  }
  if (isDragging_ || velocity_ == 0.0f || dt <= 0.0f) {
    return;
  }
  if (inertia) {
    // The rate is the share of speed kept per second, so slowing does not depend on the frame
    // rate: at 0.25, half the speed is left after half a second.
    velocity_ *= std::pow(decelerationRate, dt);
  }
  const float before = scrollPosition_;
  ApplyScroll(scrollPosition_ + velocity_ * dt);
  // The clamp swallowed part of the step, so an end was reached: from 395 with a range of 400, a
  // step of 10 falls 5 short and the glide stops.
  const bool blocked = std::fabs(scrollPosition_ - (before + velocity_ * dt)) > kArrived;
  if (blocked) {
    velocity_ = 0.0f;
  }
  if (snapping && std::fabs(velocity_) < snapBelowSpeed) {
    velocity_ = 0.0f;
    Snap();
  } else if (inertia && std::fabs(velocity_) < 1.0f) {
    velocity_ = 0.0f;
  }
}

// ---- dragging

float RecyclingListView::Along(const Vector2& local) const {
  // Dragging up moves a vertical list's content up (further along); dragging left, a horizontal one's.
  return direction_ == ScrollDirection::Vertical ? local.y : -local.x;
}

void RecyclingListView::OnBeginDrag(const PointerEvent& /*event*/) {
  StopMovement();
  isDragging_ = true;
  dragMoved_ = 0.0f;
}

// Once per frame while dragged (and once more at the release, for the moves since
// the last frame): the velocity follows what the finger covered over the frame,
// so a finger that rests lets it die away and several moves in one frame count
// together.
void RecyclingListView::TrackDragVelocity() {
  // Real time whatever useUnscaledTime says, since the finger does not slow down with the game. In
  // a 0.02 s frame the new speed weighs 0.2: 10 units moved is 500 per second, which lifts a
  // velocity of 0 to 100.
  const float dt = GetScene().GetTime().UnscaledDeltaTime();
  if (dt > 0.0f) {
    velocity_ = Lerp(velocity_, dragMoved_ / dt, std::min(1.0f, dt * 10.0f));
  }
  dragMoved_ = 0.0f;
}

void RecyclingListView::OnDrag(const PointerEvent& event) {
  // A reload or disable in mid-drag ends the drag here, so the finger's later moves do nothing
  // until a new drag begins.
  if (!isDragging_) {
    return;
  }
  RectTransform& viewport = Viewport();
  Vector2 now;
  Vector2 before;
  // Both points are measured in the viewport, which stays put while the content scrolls, so the
  // difference is the finger's own movement in canvas units at any screen scale.
  viewport.ScreenToLocal(event.position, now);
  viewport.ScreenToLocal(event.position - event.delta, before);
  const float moved = Along(now - before);
  ApplyScroll(scrollPosition_ + moved);
  dragMoved_ += moved;
}

void RecyclingListView::OnEndDrag(const PointerEvent& /*event*/) {
  // Only movement not yet counted is blended in; tracking again with none would pull the release
  // speed towards zero.
  if (isDragging_ && dragMoved_ != 0.0f) {
    TrackDragVelocity();
  }
  isDragging_ = false;
  if (!inertia) {
    velocity_ = 0.0f;
  }
  // A slow release settles at once; after a faster one OnUpdate snaps when the glide has slowed
  // enough.
  if (snapping && std::fabs(velocity_) < snapBelowSpeed) {
    velocity_ = 0.0f;
    Snap();
  }
}

void RecyclingListView::OnDisable() {
  // Shown again (a pooled popup), the list starts at rest: no glide, settle or
  // jump carries over, and no report arrives for a settle asked for before.
  StopMovement();
  isDragging_ = false;
  dragMoved_ = 0.0f;
  PointerHandler::OnDisable();
}

}  // namespace engine
