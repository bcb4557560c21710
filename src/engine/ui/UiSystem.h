// The display state of one scene: screen, cameras, canvases, world renderers,
// sprite sizes, sorting layers and the pointer input router.
//
// There is one per scene, made on first use by UiSystem::Of(scene) and
// dropped when the scene ends (through the scene's end callbacks, before its
// objects are torn down; hooks that may run during teardown use Find, which
// then answers nullptr). Cameras, canvases and world renderers register
// themselves while they are enabled. Cameras and canvases are few and keep
// their registration order (which camera is the main one depends on it);
// renderers, which pools switch on and off by the hundred, leave their list
// in O(1) by swapping with the last, since their draw order comes from their
// sort keys and never from the list.
//
// For the front end: set the screen, register sprite sizes and sorting
// layers, feed pointer events to Input(), then each frame after Scene::Frame
// call BuildWorldDrawList and BuildUiDrawList and draw what they return, back
// to front. Both reuse the caller's vectors and the system's scratch, so a
// steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Screen.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInput.h"

namespace engine {

class Camera2D;
class Canvas;
class InputBarrier;
class Renderer2D;
class Scene;

class UiSystem {
 public:
  // The scene's system, made on first use. During the scene's teardown it
  // answers a detached stand-in (and logs), since the real one is gone.
  static UiSystem& Of(Scene& scene);
  // The scene's system if it has one.
  static UiSystem* Find(const Scene& scene);

  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Screen& GetScreen() { return screen_; }
  const Screen& GetScreen() const { return screen_; }
  SpriteCatalog& Sprites() { return sprites_; }
  const SpriteCatalog& Sprites() const { return sprites_; }
  SortingLayers& Layers() { return layers_; }
  const SortingLayers& Layers() const { return layers_; }
  UiInput& Input() { return input_; }

  // The first enabled camera flagged main, in registration order, or nullptr.
  Camera2D* MainCamera() const;
  const std::vector<Camera2D*>& Cameras() const { return cameras_; }
  // Enabled canvases, root and nested, in registration order.
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  // Lays out every enabled root canvas for the current screen and cameras.
  void SyncCanvases();

  // Enabled UI graphics of every root canvas, back to front (see UiDrawList).
  void BuildUiDrawList(std::vector<UiDrawItem>& out);
  // Enabled world renderers, back to front: by sorting layer, then order (a
  // sorting group sorts its renderers as one block), then registration.
  void BuildWorldDrawList(std::vector<Renderer2D*>& out);

  // ---- registration by the components themselves
  void AddCamera(Camera2D& camera);
  void RemoveCamera(Camera2D& camera);
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddRenderer(Renderer2D& renderer);
  void RemoveRenderer(Renderer2D& renderer);
  // Input barriers enabled now (see InputBarrier).
  void AddBarrier(InputBarrier& barrier);
  void RemoveBarrier(InputBarrier& barrier);
  const std::vector<InputBarrier*>& Barriers() const { return barriers_; }
  // The UI draw list built afresh into the barriers' own scratch.
  const std::vector<UiDrawItem>& BarrierScratchDrawList();
  // Increasing numbers for draw-order ties.
  int NextSerial() { return ++serial_; }

 private:
  struct WorldSortEntry {
    std::int64_t key[4];
    Renderer2D* renderer;
  };

  Screen screen_;
  SpriteCatalog sprites_;
  SortingLayers layers_;
  std::vector<Camera2D*> cameras_;
  std::vector<Canvas*> canvases_;
  std::vector<Renderer2D*> renderers_;
  std::vector<InputBarrier*> barriers_;
  std::vector<UiDrawItem> barrierItems_;
  std::vector<WorldSortEntry> worldScratch_;
  UiDrawList drawList_;
  UiInput input_;
  int serial_ = 0;
};

}  // namespace engine
