/*
 * Draws the banner strip and the full-screen advert card from sizes given as fractions of the
 * output, so both scale with the window. It keeps no state between frames: countdown, closability
 * and format come from the card, and the animation from the clock passed in. DrawCard paints back
 * to front, with the close button last.
 */
#include "app/desktop/AdCardRenderer.h"

#include <cmath>
#include <string>

#include "app/desktop/Shapes.h"
#include "app/desktop/TextRenderer.h"

namespace app {

namespace {

constexpr SDL_Color kCardBack{18, 22, 34, 255};
constexpr SDL_Color kCardPanel{44, 58, 92, 255};
constexpr SDL_Color kAccent{255, 196, 64, 255};
constexpr SDL_Color kWhite{240, 242, 248, 255};
constexpr SDL_Color kDim{150, 158, 176, 255};
constexpr SDL_Color kBanner{26, 30, 40, 235};
constexpr SDL_Color kCloseLive{214, 70, 60, 255};
constexpr SDL_Color kCloseEarly{110, 70, 70, 255};

const char* Title(engine::AdFormat format) {
  switch (format) {
    case engine::AdFormat::Rewarded:
      return "Rewarded video";
    case engine::AdFormat::AppOpen:
      return "Welcome back";
    default:
      return "Advertisement";
  }
}

}  // namespace

// Rounded to whole pixels: 1080 high gives 75.6, so 76.
float AdCardRenderer::BannerHeight(int height) { return std::round(static_cast<float>(height) * 0.07f); }

SDL_FRect AdCardRenderer::CloseButtonRect(int width, int height) {
  // The button leaves half its size free above and to the right. At 1920 by 1080 it is 97.2
  // square, with its corner at (1774.2, 48.6).
  const float size = static_cast<float>(height) * 0.09f;
  return SDL_FRect{static_cast<float>(width) - size * 1.5f, size * 0.5f, size, size};
}

void AdCardRenderer::DrawBanner(int width, int height) {
  const float h = BannerHeight(height);
  const float y = static_cast<float>(height) - h;
  shapes_.FillRect(0.0f, y, static_cast<float>(width), h, kBanner);
  shapes_.FillRect(0.0f, y, static_cast<float>(width), 2.0f, kAccent);
  text_.Draw("Local ad network banner  -  Railguard: more trains, more guns", static_cast<float>(width) * 0.5f,
             y + h * 0.5f, h * 0.42f, kDim);
}

void AdCardRenderer::DrawCard(const engine::LocalAdCard& card, int width, int height, double realSeconds) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  shapes_.FillRect(0.0f, 0.0f, w, h, kCardBack);
  const float panelW = w * 0.6f;
  const float panelH = h * 0.56f;
  const float px = (w - panelW) * 0.5f;
  const float py = (h - panelH) * 0.5f;
  shapes_.FillRoundedRect(px, py, panelW, panelH, h * 0.03f, kCardPanel);
  // A slowly turning sun, so the card is visibly alive while it counts.
  const float cx = w * 0.5f;
  const float cy = py + panelH * 0.36f;
  const float r = panelH * 0.16f;
  // 40 degrees a second, one turn in 9 s. The wrap is done in double before narrowing, so a
  // long-running clock does not make the motion jerky.
  const float turn = static_cast<float>(std::fmod(realSeconds * 40.0, 360.0));
  for (int i = 0; i < 8; ++i) {
    // Each bar passes through the centre and shows at both ends, so 8 bars at 22.5 degree steps
    // cover the half circle and make 16 rays.
    shapes_.FillRotatedRect(cx, cy, r * 2.6f, r * 0.18f, turn + static_cast<float>(i) * 22.5f, kAccent);
  }
  shapes_.FillCircle(cx, cy, r, kAccent);
  text_.Draw(Title(card.format), cx, py + panelH * 0.66f, h * 0.06f, kWhite);
  std::string status;
  if (card.secondsLeft > 0.0) {
    // Rounded up, so 4.2 shows as "5 s" and the count never reads 0 while time is left.
    status = std::to_string(static_cast<int>(std::ceil(card.secondsLeft))) + " s";
    if (card.format == engine::AdFormat::Rewarded) {
      status += "  -  watch to the end for your reward";
    }
  } else {
    status = card.format == engine::AdFormat::Rewarded ? "Reward earned - close to collect" : "You can close the ad";
  }
  text_.Draw(status, cx, py + panelH * 0.82f, h * 0.04f, card.secondsLeft > 0.0 ? kDim : kAccent);
  if (card.isClosable) {
    const SDL_FRect close = CloseButtonRect(width, height);
    // Closable with time left gets the duller red, as the countdown has not run out.
    const bool early = card.secondsLeft > 0.0;
    // The disc is inscribed in CloseButtonRect's square, so the two stay aligned if the size
    // changes.
    shapes_.FillCircle(close.x + close.w * 0.5f, close.y + close.h * 0.5f, close.w * 0.5f,
                       early ? kCloseEarly : kCloseLive);
    text_.Draw("X", close.x + close.w * 0.5f, close.y + close.h * 0.5f, close.h * 0.6f, kWhite);
  }
}

}  // namespace app
