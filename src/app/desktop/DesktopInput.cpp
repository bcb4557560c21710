/*
 * Each call to Translate looks at one event and returns one action, while source_ carries the
 * press from call to call. A press sets source_, moves and releases count only from the pointer it
 * names, and a release, lost focus or minimising clears it. Positions are converted with the sizes
 * last given to SetWindowSize, so those must be set before the first press and again after a
 * Resized command. Apply then hands the pointer part to the UI input.
 */
#include "app/desktop/DesktopInput.h"

#include <algorithm>

#include "engine/ui/UiInput.h"

namespace app {

// Sizes are raised to at least 1, so the divisions in FromWindowPoint stay defined when a width or
// height of zero comes in.
void DesktopInput::SetWindowSize(int pointsWidth, int pointsHeight, int pixelsWidth, int pixelsHeight) {
  pointsWidth_ = std::max(1, pointsWidth);
  pointsHeight_ = std::max(1, pointsHeight);
  pixelsWidth_ = std::max(1, pixelsWidth);
  pixelsHeight_ = std::max(1, pixelsHeight);
}

// With 800 x 600 points and 1600 x 1200 pixels both scales are 2, so the point (100, 50) becomes
// (200, 1200 - 100) = (200, 1100).
engine::Vector2 DesktopInput::FromWindowPoint(float x, float y) const {
  const float sx = static_cast<float>(pixelsWidth_) / static_cast<float>(pointsWidth_);
  const float sy = static_cast<float>(pixelsHeight_) / static_cast<float>(pointsHeight_);
  return {x * sx, static_cast<float>(pixelsHeight_) - y * sy};
}

// The input is already a share of the window, so the point size plays no part: at 1600 x 1200
// pixels, (0.25, 0.25) becomes (400, 900).
engine::Vector2 DesktopInput::FromTouch(float x, float y) const {
  return {x * static_cast<float>(pixelsWidth_), (1.0f - y) * static_cast<float>(pixelsHeight_)};
}

DesktopInputAction DesktopInput::Translate(const SDL_Event& event) {
  DesktopInputAction action;
  switch (event.type) {
    case SDL_QUIT:
      action.command = DesktopCommand::Quit;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      // A held key keeps sending key-down events; without the repeat test the pause would flip on
      // and off while Escape is down.
      if (key == SDLK_ESCAPE && event.key.repeat == 0) {
        action.command = DesktopCommand::TogglePause;
      } else if ((key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0)) &&
                 event.key.repeat == 0) {
        action.command = DesktopCommand::ToggleFullscreen;
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        const float notches = static_cast<float>(event.wheel.y);
        // A flipped wheel reports the opposite sign, so 3 becomes -3 here and the caller sees one
        // direction on every system.
        action.wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          source_ != Source::None) {
        break;
      }
      source_ = Source::Mouse;
      action.pointer = PointerPhase::Down;
      action.screen = FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) {
        break;
      }
      action.pointer = PointerPhase::Move;
      action.screen = FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          source_ != Source::Mouse) {
        break;
      }
      source_ = Source::None;
      action.pointer = PointerPhase::Up;
      action.screen = FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None) {
        break;
      }
      source_ = Source::Finger;
      // Later finger events must match this id, so a second finger can neither drag nor end the
      // press.
      fingerId_ = event.tfinger.fingerId;
      action.pointer = PointerPhase::Down;
      action.screen = FromTouch(event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERMOTION:
      if (source_ != Source::Finger || event.tfinger.touchId == SDL_MOUSE_TOUCHID ||
          event.tfinger.fingerId != fingerId_) {
        break;
      }
      action.pointer = PointerPhase::Move;
      action.screen = FromTouch(event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERUP:
      if (source_ != Source::Finger || event.tfinger.touchId == SDL_MOUSE_TOUCHID ||
          event.tfinger.fingerId != fingerId_) {
        break;
      }
      source_ = Source::None;
      action.pointer = PointerPhase::Up;
      action.screen = FromTouch(event.tfinger.x, event.tfinger.y);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          // SDL can send both events for one resize, so the caller must cope with this command
          // arriving twice.
          action.command = DesktopCommand::Resized;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // Minimising also runs the focus-lost step, so one action can carry both this command
          // and a Cancel.
          action.command = DesktopCommand::Minimized;
          [[fallthrough]];
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A press the window will never see released ends here, without a click.
          if (source_ != Source::None) {
            source_ = Source::None;
            // source_ is cleared first, so a release that still arrives later is ignored and a
            // cancelled press cannot turn into a click.
            action.pointer = PointerPhase::Cancel;
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
          action.command = DesktopCommand::Restored;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return action;
}

void DesktopInput::Apply(const DesktopInputAction& action, engine::UiInput& input) {
  switch (action.pointer) {
    case PointerPhase::Down:
      input.PointerDown(action.screen);
      break;
    case PointerPhase::Move:
      input.PointerMove(action.screen);
      break;
    case PointerPhase::Up:
      input.PointerUp(action.screen);
      break;
    case PointerPhase::Cancel:
      input.Cancel();
      break;
    case PointerPhase::None:
      break;
  }
}

}  // namespace app
