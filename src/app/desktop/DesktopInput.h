// SDL's window events turned into what the game listens to: one pointer in
// the engine's screen space (pixels, origin bottom-left, y up) and a few
// commands (quit, pause, full screen).
//
// Mouse and touch are one finger. The left button or the first finger down
// starts a press; moves of that same pointer drag; its release ends it.
// Other buttons and further fingers are ignored, as the game takes one touch.
// SDL mirrors touches as mouse events and can mirror the mouse as touches;
// both mirrors are dropped here, so a tap is never seen twice. Positions are
// scaled from window points to the renderer's output pixels (a high-density
// display has more pixels than points) and flipped to y up. Losing focus or
// the window going away ends a press without a click.
//
// Translate is pure (an event in, an action out), so it is tested without a
// window; Apply feeds an action's pointer part to the UI input router.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class UiInput;
}

namespace app {

enum class PointerPhase { None, Down, Move, Up, Cancel };

enum class DesktopCommand {
  None,
  Quit,
  TogglePause,       // Escape
  ToggleFullscreen,  // F11 or Alt+Enter
  Resized,           // the window's drawable size may have changed
  Minimized,         // the game goes to the background
  Restored,          // and comes back
};

struct DesktopInputAction {
  PointerPhase pointer = PointerPhase::None;
  engine::Vector2 screen{};  // engine screen pixels, for pointer actions
  DesktopCommand command = DesktopCommand::None;
  // Mouse-wheel notches, positive away from the player (scrolls a list up).
  float wheel = 0.0f;
};

class DesktopInput {
 public:
  // The window's size in points and its drawable size in pixels.
  void SetWindowSize(int pointsWidth, int pointsHeight, int pixelsWidth, int pixelsHeight);

  DesktopInputAction Translate(const SDL_Event& event);
  // Sends the pointer part to the router (commands are the caller's).
  static void Apply(const DesktopInputAction& action, engine::UiInput& input);

  bool IsPointerDown() const { return source_ != Source::None; }

  // Window points to engine screen pixels.
  engine::Vector2 FromWindowPoint(float x, float y) const;
  // Normalised touch coordinates (0..1 of the window, y down) to engine screen pixels.
  engine::Vector2 FromTouch(float x, float y) const;

 private:
  enum class Source { None, Mouse, Finger };

  int pointsWidth_ = 1;
  int pointsHeight_ = 1;
  int pixelsWidth_ = 1;
  int pixelsHeight_ = 1;
  Source source_ = Source::None;
  std::int64_t fingerId_ = 0;
};

}  // namespace app
