// A scrolling list that shows many data cells with a few reused cell objects.
//
// The list's object is the viewport (its RectTransform; a RectMask is added
// so cells are clipped to it). It makes a "Content" child that moves with
// the scroll position and holds the cells. Cells come from the cell prefab;
// the list makes as many as can be seen at once (worked out at each reload
// from the cell sizes and the viewport) and reuses them: a cell that leaves
// the view is hidden and shown again for the next index that enters, filled
// by the delegate. Nothing is created or allocated while scrolling. The
// content and the cells belong to the list: never destroy or re-parent them.
// To take drags that start between cells, give the viewport a raycast-target
// image (transparent if need be).
//
// Coordinates are along the scroll direction, in the viewport's canvas
// units, from the content's leading edge (top for a vertical list, left for a
// horizontal one): cell i starts at paddingStart + the sizes and spacings of
// the cells before it. The scroll position is the content position at the
// viewport's leading edge, clamped to [0, ScrollSize()].
//
// Motion: the game can set the position (a tween spinning a reel), scroll by
// a delta, or give a velocity; a drag by the player moves it directly and
// leaves a velocity behind: the finger's speed, followed frame by frame (a
// finger that stops before lifting leaves none). With inertia the velocity
// decays by decelerationRate per second; without it a velocity set by code
// stays until changed (a constant spin) and a drag leaves none. Running into
// either end stops the velocity.
//
// Snapping: Snap() settles on the cell whose snap point (snapCellPoint
// of the way along it) is nearest to the viewport's jump point
// (snapViewportPoint of the way along the viewport), i.e. the nearer cell
// whichever way it lies; an exact tie takes the lower index. With `snapping`
// on, the list also snaps by itself when a drag or an inertial glide slows
// below snapBelowSpeed. The settle eases over snapDuration (at once
// when 0 or already there) and then reports the cell once through the
// snapped callback. Setting the position, scrolling, giving a velocity,
// jumping, reloading or dragging cancel a settle in progress, without a
// report. Hiding the list ends every motion (glide, settle, jump) without a
// report, so a pooled list is at rest when shown again. Do not replace the
// snapped callback from inside it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class ListCellView;
class ListViewDelegate;
class RectTransform;
class SceneObject;

enum class ScrollDirection { Vertical, Horizontal };

class RecyclingListView : public PointerHandler {
 public:
  using SnappedCallback = InplaceFunction<void(RecyclingListView&, int cellIndex, int dataIndex, ListCellView* cell)>;
  using JumpCallback = InplaceFunction<void()>;

  RecyclingListView() = default;
  explicit RecyclingListView(ScrollDirection direction) : direction_(direction) {}

  // ---- set-up
  ScrollDirection Direction() const { return direction_; }
  void SetDirection(ScrollDirection direction);
  ListViewDelegate* Delegate() const { return delegate_; }
  void SetDelegate(ListViewDelegate* delegate) { delegate_ = delegate; }
  // The prefab every cell is built from; its root must carry a ListCellView.
  // Changing it destroys the cells made from the old one.
  void SetCellPrefab(Prefab prefab);
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  void SetPadding(float start, float end) {
    paddingStart_ = start;
    paddingEnd_ = end;
  }

  bool isDraggable = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second
  bool snapping = false;
  float snapBelowSpeed = 100.0f;   // units per second
  float snapViewportPoint = 0.5f;  // 0 = leading edge of the viewport, 1 = trailing edge
  float snapCellPoint = 0.5f;      // 0 = leading edge of the cell, 1 = trailing edge
  float snapDuration = 0.2f;
  Ease snapEase = Ease::OutQuad;
  // Motion runs on real time, so lists work in a paused game.
  bool useUnscaledTime = true;

  // ---- data
  // Asks the delegate for the cells again and shows them from scrollPositionFactor
  // of the way (0 = the start); cancels any motion.
  void ReloadData(float scrollPositionFactor = 0.0f);
  // RefreshCellView on every visible cell.
  void RefreshVisibleCells();
  // Makes, now, the cells and the room a load of `count` cells of `cellSize`
  // will need with the viewport as it is (a set-up step, so that the first
  // load in play creates and allocates nothing). More cells are still made
  // by a load that needs them.
  void PrepareFor(int count, float cellSize);
  int Count() const { return static_cast<int>(sizes_.size()); }

  // ---- scrolling
  float ScrollPosition() const { return scrollPosition_; }
  // Jumps there (clamped), ending any velocity, settle or jump.
  void SetScrollPosition(float position);
  void ScrollBy(float delta) { SetScrollPosition(scrollPosition_ + delta); }
  float ScrollSize() const;
  float Velocity() const { return velocity_; }
  // Ends any settle or jump and moves at this speed (units per second).
  void SetVelocity(float velocity);
  void StopMovement();
  float ViewportSize() const;
  float ContentSize() const { return contentSize_; }

  // ---- positions (content coordinates)
  // The content position of a point of a cell: 0 its leading edge, 1 its trailing edge (not clamped).
  float ScrollPositionOfIndex(int dataIndex, float cellOffset = 0.0f) const;
  // The cell covering a content position, or -1 (outside, or in a gap).
  int IndexAtPosition(float contentPosition) const;
  ListCellView* CellAtIndex(int dataIndex) const;
  ListCellView* CellAtPosition(float contentPosition) const;

  // ---- jumps and snapping
  // Puts the cell's point cellOffset at the viewport's point viewportOffset (both 0..1
  // from the leading edges), at once or eased over duration; onComplete runs when there.
  void JumpToIndex(int dataIndex, float viewportOffset = 0.0f, float cellOffset = 0.0f, float duration = 0.0f,
                   JumpCallback onComplete = nullptr);
  void Snap();
  bool IsSnapping() const { return motion_ == Motion::Snap; }
  bool IsJumping() const { return motion_ == Motion::Jump; }
  bool IsDragging() const { return isDragging_; }
  void SetSnappedCallback(SnappedCallback callback) { snapped_ = std::move(callback); }

  // ---- cells
  // Visible data indices, inclusive; -1 when nothing is visible.
  int FirstVisibleIndex() const { return firstVisible_; }
  int LastVisibleIndex() const { return lastVisible_; }
  // Visible cells in data order.
  const std::vector<ListCellView*>& VisibleCells() const { return active_; }
  // Cell objects made so far (visible and recycled).
  std::size_t PooledCellCount() const { return pool_.size(); }
  const std::vector<ListCellView*>& PooledCells() const { return pool_; }
  SceneObject& Content();

  // ---- pointer
  bool AcceptsDrag() const override { return isDraggable; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  enum class Motion { None, Snap, Jump };

  RectTransform& Viewport();
  void PrepareViewport();
  void LayoutContent();
  void ApplyScroll(float position);
  void UpdateVisible();
  ListCellView* TakeCell();
  ListCellView* CreateCell();
  void PlaceCell(ListCellView& cell, int dataIndex);
  void RecycleCell(ListCellView& cell);
  void PrepareCellAnchors(RectTransform& rect) const;
  int MaxVisibleCells() const;
  int NearestSnapIndex() const;
  void StartMotion(Motion motion, float target, float duration, Ease ease);
  void FinishMotion();
  float Along(const Vector2& local) const;
  float FrameDelta() const;
  void TrackDragVelocity();

  ScrollDirection direction_ = ScrollDirection::Vertical;
  ListViewDelegate* delegate_ = nullptr;
  Prefab cellPrefab_;
  float spacing_ = 0.0f;
  float paddingStart_ = 0.0f;
  float paddingEnd_ = 0.0f;

  std::vector<float> offsets_;
  std::vector<float> sizes_;
  float contentSize_ = 0.0f;
  float scrollPosition_ = 0.0f;
  float velocity_ = 0.0f;
  float laidOutViewport_ = -1.0f;

  SceneObject* content_ = nullptr;
  std::vector<ListCellView*> pool_;
  std::vector<ListCellView*> free_;
  std::vector<ListCellView*> active_;
  std::vector<ListCellView*> activeScratch_;
  int firstVisible_ = -1;
  int lastVisible_ = -1;

  Motion motion_ = Motion::None;
  float motionFrom_ = 0.0f;
  float motionTo_ = 0.0f;
  float motionDuration_ = 0.0f;
  float motionElapsed_ = 0.0f;
  Ease motionEase_ = Ease::OutQuad;
  int snapIndex_ = -1;
  SnappedCallback snapped_;
  JumpCallback jumpDone_;
  bool isDragging_ = false;
  // Distance dragged since the velocity was last updated.
  float dragMoved_ = 0.0f;
  bool warnedPrefab_ = false;
};

}  // namespace engine
