/*
 * Shows a one-button notice and, when the button is pressed, hides it and runs the caller's
 * callback once.
 */
#include "game/ui/NoticePopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"

namespace game {

void NoticePopup::OnCreate() {
  if (button != nullptr) {
    button->AddListener([this] { OnButton(); });
  }
}

void NoticePopup::Show(const std::string& title, const std::string& message, const std::string& label,
                       std::function<void()> onClose) {
  message_ = message;
  if (titleText != nullptr) {
    titleText->SetText(title);
  }
  if (messageText != nullptr) {
    messageText->SetText(message);
  }
  if (buttonText != nullptr) {
    buttonText->SetText(label);
  }
  // Replaces a callback still waiting from an earlier Show, which then never runs.
  onClose_ = std::move(onClose);
  Object().SetActive(true);
}

void NoticePopup::OnButton() {
  if (!IsShowing()) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  Object().SetActive(false);
  // Moved out and cleared before the call, so a callback that shows another notice keeps the new
  // onClose_.
  std::function<void()> done = std::move(onClose_);
  onClose_ = nullptr;
  if (done) {
    done();
  }
}

}  // namespace game
