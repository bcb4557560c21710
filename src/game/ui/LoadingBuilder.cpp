/*
 * Assembles the loading screen's object tree and wires it into the LoadingUi it returns. The
 * component sits on a holder that stays active, while everything visible hangs under a panel that
 * starts hidden and that LoadingUi switches on and off. The scene's times and chase unit are
 * copied in here, so LoadingUi never reads the scene values itself.
 */
#include "game/ui/LoadingBuilder.h"

#include "engine/ui/DrawOrder.h"
#include "game/ui/LoadingSceneValues.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/UiBuildHelpers.h"

namespace game {

namespace {

// Above every screen and popup: the loading hides all of them.
constexpr int kLoadingSortingOrder = 90;
constexpr engine::Vector2 kBarAt{0.0f, -380.0f};
constexpr engine::Vector2 kBarSize{1100.0f, 44.0f};
constexpr engine::Vector2 kFigureSize{90.0f, 110.0f};
// The bar fills in the warm orange of the experience seeds.
constexpr engine::Color kBarFill{0.96f, 0.6f, 0.2f, 1.0f};

}  // namespace

LoadingUi& BuildLoadingUi(engine::Scene& scene, engine::SceneObject& uiParent, const LoadingSceneValues& values) {
  engine::RectTransform& holder = engine::RectTransform::Create(scene, "LoadingUi", &uiParent);
  holder.Stretch();
  LoadingUi& loading = holder.Object().AddComponent<LoadingUi>();
  loading.fadingTime = values.fadingTime;
  loading.defaultFirstLoadingTime = values.defaultFirstLoadingTime;
  loading.fastFirstLoadingTime = values.fastFirstLoadingTime;
  // Only a starting value: both ways of starting a loading choose this time again before they use
  // it.
  loading.firstLoadingTime = values.fastFirstLoadingTime;
  loading.lastLoadingTime = values.lastLoadingTime;
  loading.chaseUnit = values.chaseUnit;

  engine::RectTransform& panel = engine::RectTransform::Create(scene, "LoadingPanel", &holder.Object());
  panel.Stretch();
  panel.Object().AddComponent<engine::DrawOrder>(true, kLoadingSortingOrder);
  // The backdrop takes every press: nothing behind a loading can be touched.
  panel.Object().AddComponent<engine::UiImage>("loading_bg");
  UiLabel(scene, panel.Object(), "Title", {0.0f, 160.0f}, {1200.0f, 200.0f}, 120.0f, "RAILGUARD");
  loading.loadingText = &UiLabel(scene, panel.Object(), "LoadingText", {0.0f, -300.0f}, {600.0f, 80.0f}, 56.0f,
                                 "Loading");
  UiRect(scene, panel.Object(), "BarBack", kBarAt, kBarSize).Object().AddComponent<engine::UiImage>("loading_bar_bg");
  // The fill has the same place and size as its back, and the fill amount reveals a share of its
  // width: 0.9 shows 990 of the 1100 units.
  engine::UiImage& fill =
      UiRect(scene, panel.Object(), "BarFill", kBarAt, kBarSize).Object().AddComponent<engine::UiImage>("loading_bar");
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillAmount(0.0f);
  fill.SetColor(kBarFill);
  fill.SetRaycastTarget(false);
  loading.processFillImg = &fill;
  const auto figure = [&](const char* name, const char* sprite) -> engine::RectTransform& {
    // Only the height matters here. StartChase keeps this y and overwrites the x with the run's
    // start.
    engine::RectTransform& rect = UiRect(scene, panel.Object(), name, {0.0f, values.chaseY}, kFigureSize);
    rect.Object().AddComponent<engine::UiImage>(sprite).SetRaycastTarget(false);
    return rect;
  };
  loading.spider = &figure("Spider", "loading_spider");
  loading.impostor = &figure("Impostor", "loading_impostor");
  loading.panel = &panel.Object();
  // Hidden last, once the pointers are set. IsShowing reads this flag, so it stays false until a
  // loading starts.
  panel.Object().SetActive(false);
  return loading;
}

}  // namespace game
