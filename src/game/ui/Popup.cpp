/*
 * One popup object serves every confirm, with one button or two. Each showing replaces the texts,
 * handlers and actions of the last, and a press goes through Answer, which closes the popup before
 * running the chosen action.
 */
#include "game/ui/Popup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"

namespace game {

namespace {

void SetLabel(engine::UiText* text, std::string_view value) {
  if (text != nullptr) {
    text->SetText(value);
  }
}

// Drops the handlers of an earlier showing and gives the button its one handler.
void Bind(engine::UiButton* button, engine::UiButton::Listener handler) {
  if (button == nullptr) {
    return;
  }
  // Without this a second showing's press would call OnYes twice, and the extra call could answer
  // a popup that the first action had just opened.
  button->RemoveAllListeners();
  button->AddListener(std::move(handler));
}

}  // namespace

void Popup::Fill(std::string_view title, std::string_view contentStr, std::string_view yes) {
  // The views are copied into members, so the texts don't depend on the caller's strings
  // afterwards. An empty title becomes the default one.
  title_ = title.empty() ? std::string(kDefaultTitle) : std::string(title);
  message_.assign(contentStr.data(), contentStr.size());
  SetLabel(titleText, title_);
  SetLabel(contentText, message_);
  SetLabel(yesText, yes);
}

void Popup::ShowConfirmToClose(std::string_view title, std::string_view contentStr, std::string_view yes,
                               std::function<void()> yesAction) {
  Fill(title, contentStr, yes);
  yesAction_ = std::move(yesAction);
  noAction_ = nullptr;
  Bind(yesButton, [this] { OnYes(); });
  if (noButton != nullptr) {
    noButton->RemoveAllListeners();
    // Stays off until ShowConfirmWithAction turns it on again.
    noButton->Object().SetActive(false);
  }
  Active();
}

void Popup::ShowConfirmWithAction(std::string_view title, std::string_view contentStr, std::string_view yes,
                                  std::string_view no, std::function<void()> yesAction,
                                  std::function<void()> noAction) {
  Fill(title, contentStr, yes);
  SetLabel(noText, no);
  yesAction_ = std::move(yesAction);
  noAction_ = std::move(noAction);
  Bind(yesButton, [this] { OnYes(); });
  Bind(noButton, [this] { OnNo(); });
  if (noButton != nullptr) {
    noButton->Object().SetActive(true);
  }
  Active();
}

void Popup::Close() { Object().SetActive(false); }

void Popup::Answer(std::function<void()> action) {
  PlaySound(SingleSoundFx::Tap);
  // Both are cleared before the action runs, because the action may show this popup again and
  // store new ones that must survive.
  yesAction_ = nullptr;
  noAction_ = nullptr;
  Close();
  if (action) {
    action();
  }
}

void Popup::OnYes() {
  if (IsShowing()) {
    Answer(std::move(yesAction_));
  }
}

void Popup::OnNo() {
  if (IsShowing()) {
    Answer(std::move(noAction_));
  }
}

}  // namespace game
