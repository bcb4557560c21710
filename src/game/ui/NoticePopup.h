// The confirm popup: a title, a message and one button whose press closes
// it and runs what the caller gave (a failed rewarded request restores its
// screen there).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class NoticePopup : public engine::Component {
 public:
  void Show(const std::string& title, const std::string& message, const std::string& button,
            std::function<void()> onClose);
  void OnButton();
  bool IsShowing() const { return Object().ActiveSelf(); }
  const std::string& Message() const { return message_; }

  engine::UiText* titleText = nullptr;
  engine::UiText* messageText = nullptr;
  engine::UiText* buttonText = nullptr;
  engine::UiButton* button = nullptr;

 protected:
  void OnCreate() override;

 private:
  std::function<void()> onClose_;
  std::string message_;
};

}  // namespace game
