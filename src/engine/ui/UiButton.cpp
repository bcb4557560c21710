/*
 * Runs a button's listeners on a click and lets them change the listener lists as they run. Click
 * walks listeners_ with running_ raised; meanwhile AddListener fills added_ and removals only
 * clear alive flags. Settle applies both once running_ is back to zero, so listeners_ changes size
 * only between clicks.
 */
#include "engine/ui/UiButton.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputBarrier.h"

namespace engine {

UiButton::UiButton() {
  listeners_.reserve(kListenerRoom);
  added_.reserve(kListenerRoom);
}

void UiButton::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Enabling again does not bring a press back; only a new OnPointerDown sets isPressed_.
  if (!interactable) {
    isPressed_ = false;
  }
}

bool UiButton::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(Object()); }

int UiButton::AddListener(Listener listener) {
  const int id = nextId_++;
  std::vector<Entry>& target = running_ > 0 ? added_ : listeners_;
  target.push_back(Entry{id, true, std::move(listener)});
  return id;
}

// Marks the entry instead of erasing it, since erasing during Click would shift the entries under
// its loop. An unknown id matches nothing.
void UiButton::RemoveListener(int id) {
  for (Entry& entry : listeners_) {
    if (entry.id == id) {
      entry.alive = false;
    }
  }
  for (Entry& entry : added_) {
    if (entry.id == id) {
      entry.alive = false;
    }
  }
  Settle();
}

void UiButton::RemoveAllListeners() {
  for (Entry& entry : listeners_) {
    entry.alive = false;
  }
  for (Entry& entry : added_) {
    entry.alive = false;
  }
  Settle();
}

std::size_t UiButton::ListenerCount() const {
  std::size_t count = 0;
  for (const Entry& entry : listeners_) {
    count += entry.alive ? 1 : 0;
  }
  for (const Entry& entry : added_) {
    count += entry.alive ? 1 : 0;
  }
  return count;
}

bool UiButton::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable() || InputBarrier::Covers(Object())) {
    return false;
  }
  // A counter rather than a flag, because a listener may call Click again: running_ goes 1, 2, 1,
  // the inner Settle returns early, and the outer one does the merge.
  ++running_;
  // Index loop and a size read each time: additions go to added_, so the
  // vector never reallocates under a running listener.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i].alive) {
      listeners_[i].call();
    }
  }
  --running_;
  Settle();
  return true;
}

// Drops removed listeners and merges the ones added meanwhile, once no listener runs.
void UiButton::Settle() {
  if (running_ > 0) {
    return;
  }
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.alive; }),
                   listeners_.end());
  // Merged entries go behind the survivors, which keeps the order of adding; one added and removed
  // during the same click is dropped here.
  for (Entry& entry : added_) {
    if (entry.alive) {
      listeners_.push_back(std::move(entry));
    }
  }
  added_.clear();
}

void UiButton::OnPointerDown(const PointerEvent& /*event*/) { isPressed_ = IsInteractable(); }

void UiButton::OnPointerUp(const PointerEvent& /*event*/) { isPressed_ = false; }

void UiButton::OnPointerClick(const PointerEvent& /*event*/) { Click(); }

void UiButton::OnDisable() {
  isPressed_ = false;
  PointerHandler::OnDisable();
}

}  // namespace engine
