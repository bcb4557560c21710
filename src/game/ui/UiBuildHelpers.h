// Small builders for the screens made in code: a rect at a position and
// size under a parent, a text in one, and a button with its image and label.
// Positions are anchored positions on the 1920x1080 reference canvas.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

inline engine::RectTransform& UiRect(engine::Scene& scene, engine::SceneObject& parent, std::string_view name,
                                     engine::Vector2 at, engine::Vector2 size) {
  engine::RectTransform& rect = engine::RectTransform::Create(scene, name, &parent);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

inline engine::UiText& UiLabel(engine::Scene& scene, engine::SceneObject& parent, std::string_view name,
                               engine::Vector2 at, engine::Vector2 size, float fontSize, std::string_view text = {}) {
  engine::UiText& label = UiRect(scene, parent, name, at, size).Object().AddComponent<engine::UiText>(text);
  label.SetFontSize(fontSize);
  label.SetRaycastTarget(false);
  return label;
}

inline engine::UiButton& UiLabelledButton(engine::Scene& scene, engine::SceneObject& parent, std::string_view name,
                                          engine::Vector2 at, engine::Vector2 size, std::string_view sprite,
                                          std::string_view text, float fontSize) {
  engine::RectTransform& rect = UiRect(scene, parent, name, at, size);
  rect.Object().AddComponent<engine::UiImage>(sprite);
  engine::UiButton& button = rect.Object().AddComponent<engine::UiButton>();
  UiLabel(scene, rect.Object(), "Label", {}, size, fontSize, text);
  return button;
}

// An image that only shows: touches fall through it to what lies below.
inline engine::UiImage& UiStillImage(engine::Scene& scene, engine::SceneObject& parent, std::string_view name,
                                     engine::Vector2 at, engine::Vector2 size, std::string_view sprite,
                                     engine::Color color = {}) {
  engine::UiImage& image = UiRect(scene, parent, name, at, size).Object().AddComponent<engine::UiImage>(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// A button of the plain (white) look in a colour of its own.
inline engine::UiButton& UiTinted(engine::UiButton& button, engine::Color color) {
  engine::UiImage* image = button.Object().GetComponent<engine::UiImage>();
  image->SetSprite("button_plain");
  image->SetColor(color);
  return button;
}

// A full-screen popup root drawn at its own order, holding a dimmed backdrop
// that takes (and swallows) every stray touch.
inline engine::SceneObject& UiPopupRoot(engine::Scene& scene, engine::SceneObject& parent, std::string_view name,
                                        int order, engine::Color backdrop = {0.0f, 0.0f, 0.0f, 0.72f}) {
  engine::RectTransform& root = engine::RectTransform::Create(scene, name, &parent);
  root.Stretch();
  root.Object().AddComponent<engine::DrawOrder>(true, order);
  engine::RectTransform& dim = engine::RectTransform::Create(scene, "Backdrop", &root.Object());
  dim.Stretch();
  dim.Object().AddComponent<engine::UiImage>().SetColor(backdrop);
  return root.Object();
}

// The board of a popup, centred.
inline engine::SceneObject& UiPanel(engine::Scene& scene, engine::SceneObject& root, engine::Vector2 size) {
  engine::SceneObject& panel = UiRect(scene, root, "Panel", {}, size).Object();
  panel.AddComponent<engine::UiImage>("popup_panel");
  return panel;
}

}  // namespace game
