// The confirm popup: a title, a text and one or two buttons. With one button
// (ShowConfirmToClose: the notices of a failed advert, the skin shop's
// "coming soon") its press closes the popup and runs the caller's action;
// with two (ShowConfirmWithAction: leaving a level) each closes it and runs
// its own.
//
// Every showing replaces the actions of the one before, so a popup shown
// twice in a row runs only the second caller's action, whichever button is
// pressed. The popup hides before the action runs: an action that opens the
// popup again (or another screen in its place) is not hidden straight after.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/ui/UIBase.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class Popup : public UIBase {
 public:
  static constexpr std::string_view kDefaultTitle = "Notice";

  // An empty title reads "Notice".
  void ShowConfirmToClose(std::string_view title, std::string_view contentStr, std::string_view yes,
                          std::function<void()> yesAction);
  void ShowConfirmWithAction(std::string_view title, std::string_view contentStr, std::string_view yes,
                             std::string_view no, std::function<void()> yesAction, std::function<void()> noAction);
  // Hides at once.
  void Close() override;

  void OnYes();
  void OnNo();
  const std::string& Message() const { return message_; }
  const std::string& Title() const { return title_; }

  engine::UiText* titleText = nullptr;
  engine::UiText* contentText = nullptr;
  // The confirm button (the only one of a one-button notice) and the cancel button.
  engine::UiButton* yesButton = nullptr;
  engine::UiText* yesText = nullptr;
  engine::UiButton* noButton = nullptr;
  engine::UiText* noText = nullptr;

 private:
  void Fill(std::string_view title, std::string_view contentStr, std::string_view yes);
  void Answer(std::function<void()> action);

  std::function<void()> yesAction_;
  std::function<void()> noAction_;
  std::string message_;
  std::string title_;
};

}  // namespace game
