#pragma once
// One pass over the canvases of a SceneManager: every drawable UI element (an object with a
// graphic, or a particle system, under an active canvas) with its rectangle in framebuffer
// pixels, its canvas-group alpha and raycast blocking, its clip rectangle, and the order the
// canvases (and sorting groups) draw in.
//
// A particle system on a canvas draws there, in the canvas's order, its local x and y in
// design units from the object's pivot (3D cameras should leave the "UI" layer out of their
// culling mask, so it is not drawn twice).
//
// Root canvases are laid out at the 720 x 1280 design size, widened or heightened to the view's
// shape, and scaled to the view. Each RectTransform's LastRect is updated on the way. Pointers
// in the result are valid until the scene changes; rebuild each frame.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/PixelRect.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/RectTransform.h"

#include <glm/vec2.hpp>

#include <utility>
#include <vector>

namespace platform {

class ParticleSystemComponent;

// A graphic, or a particle system drawn on the canvas (then `graphic` is null and `particles`
// is set, with `origin` the pixel its local space starts from).
struct UiElement {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  ParticleSystemComponent* particles = nullptr;
  glm::vec2 origin{0.0f};
  ComponentHandle<Graphic> handle;  // to check that `graphic` still lives in a later frame
  UiRect screen;                    // framebuffer pixels
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool clipped = false;
  UiRect clip;           // framebuffer pixels, when clipped
  PixelRect clipPixels;  // the same, whole pixels for the scissor
  glm::vec2 pixelsPerUnit{1.0f};
};

class UiLayout {
 public:
  // The design size of a root canvas for a view (at least 720 x 1280, the view's shape).
  static glm::vec2 CanvasSize(const PixelRect& view);
  // Pixels per design unit for a view.
  static float CanvasScale(const PixelRect& view);

  void Build(SceneManager& scenes, const PixelRect& view);

  const std::vector<UiElement>& Elements() const { return elements_; }
  // Element indexes, first drawn first.
  const std::vector<size_t>& DrawOrder() const { return order_; }
  const PixelRect& View() const { return view_; }
  // How many times Build ran, for tests and benchmarks that count layouts per frame.
  uint64_t BuildCount() const { return builds_; }

  // The topmost element under a framebuffer point that takes raycasts: its graphic is a
  // raycast target on the "UI" layer, every canvas group above it blocks raycasts, and the
  // point is inside its rectangle and its clip. Null when none.
  const UiElement* Raycast(glm::vec2 framebufferPoint) const;

 private:
  struct Affine {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
  };
  struct State {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    UiRect clip;
    PixelRect clipPixels;  // the clip in whole pixels (empty, as the empty clip rounds)
    size_t group = 0;
  };
  struct Group {
    int sortingOrder = 0;
    size_t sequence = 0;
    std::vector<size_t> elements;
  };

  // One object under a canvas as recorded: its first component of each kind the layout reads
  // (null when it has none), and where its subtree ends in the record.
  struct Node {
    GameObject* object = nullptr;
    RectTransform* rt = nullptr;
    const class Canvas* canvas = nullptr;
    const class SortingGroup* sorting = nullptr;
    const class CanvasGroup* canvasGroup = nullptr;
    Graphic* graphic = nullptr;
    ParticleSystemComponent* ps = nullptr;
    const class RectMask* mask = nullptr;
    size_t end = 0;  // one past the last node below this one
  };
  static constexpr size_t kPrefetchAhead = 4;

  static PixelRect ClipPixelsOf(const UiRect& clip);
  // The record of a root canvas's tree, made when not yet made since the last change of shape.
  size_t RecordedTree(const class Canvas& canvas);
  void Record(GameObject& object);
  void Visit(size_t index, const Affine& frame, const UiRect& parent, const State& in, bool isRoot);
  size_t NewGroup(int sortingOrder);

  PixelRect view_;
  float scale_ = 1.0f;
  std::vector<UiElement> elements_;
  std::vector<Group> groups_;  // the first groupCount_ are this build's
  size_t groupCount_ = 0;
  std::vector<size_t> groupOrder_;
  std::vector<size_t> order_;
  std::vector<class Canvas*> canvases_;
  // The trees under the root canvases, depth first, each object before its children; valid
  // while Scene::StructureVersion() is `structure_`.
  std::vector<Node> nodes_;
  std::vector<std::pair<const class Canvas*, size_t>> recorded_;  // a root canvas, its node
  uint64_t structure_ = ~uint64_t{0};
  int uiLayer_ = 5;
  uint64_t builds_ = 0;
};

}  // namespace platform
