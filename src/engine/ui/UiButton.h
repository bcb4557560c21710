// A button: listeners run when it is clicked while interactable.
//
// Click() is what a completed press calls (the input router on release over
// the button, or a headless test or bot directly); it does nothing when the
// button is not active and enabled or not interactable (its own flag, or a
// canvas group above that is not interactable), or when an input barrier is
// drawn above it (InputBarrier), so a direct Click presses exactly what a
// finger could. A non-interactable button
// still takes the press, so a touch on a greyed-out button does not fall
// through to what lies below it.
//
// Listeners run in the order added. A listener may add or remove listeners,
// the usual "replace this button's listeners" included: removals take effect
// at once (a removed listener that has not run yet does not run), additions
// from the next click; the storage of a running listener is never touched
// while it runs. Listeners live inline (no heap); the lists are reserved for
// kListenerRoom entries when the button is made, so the usual "replace the
// listener" of a popup in play allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/tween/InplaceFunction.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class UiButton : public PointerHandler {
 public:
  using Listener = InplaceFunction<void(), 64>;

  static constexpr std::size_t kListenerRoom = 4;

  UiButton();

  bool InteractableSelf() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own flag and every canvas group above.
  bool IsInteractable() const;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners();
  std::size_t ListenerCount() const;

  // Runs the listeners when active, enabled and interactable; returns whether they ran.
  bool Click();
  // Held down by a pointer right now (for the renderer's pressed look).
  bool IsPressed() const { return isPressed_; }

  bool AcceptsPress() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnDisable() override;

 private:
  struct Entry {
    int id = 0;
    bool alive = true;
    Listener call;
  };

  void Settle();

  std::vector<Entry> listeners_;
  std::vector<Entry> added_;  // added while listeners run; merged afterwards
  int nextId_ = 1;
  int running_ = 0;
  bool interactable_ = true;
  bool isPressed_ = false;
};

}  // namespace engine
