#include "platform/uikit/UiLayout.h"

#include "platform/engine/scene/Layers.h"
#include "platform/engine/scene/Scene.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RectMask.h"
#include "platform/uikit/SortingGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;

// The search starts at the parent, so a canvas does not count itself. A disabled canvas above is
// passed over, which lets an enabled one below it become a root.
bool HasCanvasAbove(const GameObject& object) {
  for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent())
    if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) return true;
  return false;
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
  UiRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  // Rectangles that do not meet would come out inverted: 0..10 and 20..30 give min 20 and max 10.
  // Raising max to min makes that an empty rectangle at 20.
  r.max = glm::max(r.max, r.min);
  return r;
}

PixelRect ToPixels(const UiRect& r) {
  PixelRect p;
  // Rounds outwards so pixels covered only in part stay inside the clip: 10.4..20.2 becomes x 10
  // and width 21 - 10 = 11.
  p.x = static_cast<int>(std::floor(r.min.x));
  p.y = static_cast<int>(std::floor(r.min.y));
  p.width = std::max(0, static_cast<int>(std::ceil(r.max.x)) - p.x);
  p.height = std::max(0, static_cast<int>(std::ceil(r.max.y)) - p.y);
  return p;
}

}  // namespace

PixelRect UiLayout::ClipPixelsOf(const UiRect& clip) {
  return ToPixels(clip);
}

float UiLayout::CanvasScale(const PixelRect& view) {
  // An empty view would give a scale of zero or less, and CanvasSize divides by the scale.
  if (view.width <= 0 || view.height <= 0) return 1.0f;
  // The smaller ratio lets the whole design area fit. A 1080 x 2400 view gives min(1.5, 1.875) =
  // 1.5, and CanvasSize then returns 720 x 1600.
  return std::min(static_cast<float>(view.width) / kDesignWidth,
                  static_cast<float>(view.height) / kDesignHeight);
}

glm::vec2 UiLayout::CanvasSize(const PixelRect& view) {
  if (view.width <= 0 || view.height <= 0) return {kDesignWidth, kDesignHeight};
  const float s = CanvasScale(view);
  return {static_cast<float>(view.width) / s, static_cast<float>(view.height) / s};
}

// Returns an index, not a reference, because groups_ may reallocate when a deeper object opens
// another group.
size_t UiLayout::NewGroup(int sortingOrder) {
  // Groups are reused from build to build, so their lists keep what they allocated.
  if (groupCount_ == groups_.size()) groups_.emplace_back();
  Group& g = groups_[groupCount_];
  g.sortingOrder = sortingOrder;
  g.sequence = groupCount_;
  g.elements.clear();
  return groupCount_++;
}

void UiLayout::Build(SceneManager& scenes, const PixelRect& view) {
  ++builds_;
  view_ = view;
  scale_ = CanvasScale(view);
  uiLayer_ = Layers::NameToLayer("UI");
  elements_.clear();
  groupCount_ = 0;
  order_.clear();

  canvases_.clear();
  scenes.Persistent().GetComponents(canvases_);
  for (size_t i = 0; i < scenes.SceneCount(); ++i)
    if (Scene* scene = scenes.SceneAt(i)) scene->GetComponents(canvases_);

  const glm::vec2 size = CanvasSize(view);
  const UiRect root{{0.0f, 0.0f}, size};
  Affine frame;
  frame.scale = glm::vec2(scale_);
  frame.offset = {static_cast<float>(view.x), static_cast<float>(view.y)};
  // The trees under the canvases are recorded once (every object and its components, the
  // inactive ones too, in drawing order) and walked from the record while no scene's tree
  // changed shape: a walk over one array instead of a chase through objects, their child lists
  // and their component lists, which was most of a layout's time.
  if (Scene::StructureVersion() != structure_) {
    nodes_.clear();
    recorded_.clear();
    structure_ = Scene::StructureVersion();
  }
  for (Canvas* canvas : canvases_) {
    if (!canvas->IsActiveAndEnabled() || HasCanvasAbove(*canvas->Owner())) continue;
    State state;
    state.group = NewGroup(canvas->sortingOrder);
    Visit(RecordedTree(*canvas), frame, root, state, true);
  }

  groupOrder_.resize(groupCount_);
  for (size_t i = 0; i < groupOrder_.size(); ++i) groupOrder_[i] = i;
  // A stable insertion sort: a few dozen groups, mostly in order already, and no buffer to
  // allocate each frame as std::stable_sort would.
  for (size_t i = 1; i < groupOrder_.size(); ++i) {
    const size_t g = groupOrder_[i];
    size_t j = i;
    for (; j > 0 && groups_[groupOrder_[j - 1]].sortingOrder > groups_[g].sortingOrder; --j)
      groupOrder_[j] = groupOrder_[j - 1];
    groupOrder_[j] = g;
  }
  for (size_t g : groupOrder_)
    order_.insert(order_.end(), groups_[g].elements.begin(), groups_[g].elements.end());
}

size_t UiLayout::RecordedTree(const Canvas& canvas) {
  for (const auto& [recorded, index] : recorded_)
    if (recorded == &canvas) return index;
  const size_t index = nodes_.size();
  Record(*canvas.Owner());
  recorded_.emplace_back(&canvas, index);
  return index;
}

void UiLayout::Record(GameObject& object) {
  const size_t at = nodes_.size();
  Node n;
  n.object = &object;
  // The first component of each kind, as GetComponent would give it, in one pass.
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    const uint32_t kinds = ComponentKinds<RectTransform, Canvas, SortingGroup, CanvasGroup, Graphic,
                                          ParticleSystemComponent, RectMask>(c);
    if (kinds == 0) continue;
    if ((kinds & 1u) != 0 && n.rt == nullptr) n.rt = ComponentCast<RectTransform>(c);
    if ((kinds & 2u) != 0 && n.canvas == nullptr) n.canvas = ComponentCast<Canvas>(c);
    if ((kinds & 4u) != 0 && n.sorting == nullptr) n.sorting = ComponentCast<SortingGroup>(c);
    if ((kinds & 8u) != 0 && n.canvasGroup == nullptr)
      n.canvasGroup = ComponentCast<CanvasGroup>(c);
    if ((kinds & 16u) != 0 && n.graphic == nullptr) n.graphic = ComponentCast<Graphic>(c);
    if ((kinds & 32u) != 0 && n.ps == nullptr) n.ps = ComponentCast<ParticleSystemComponent>(c);
    if ((kinds & 64u) != 0 && n.mask == nullptr) n.mask = ComponentCast<RectMask>(c);
  }
  nodes_.push_back(n);
  for (size_t i = 0; i < object.ChildCount(); ++i) Record(*object.ChildAt(i));
  nodes_[at].end = nodes_.size();
}

void UiLayout::Visit(size_t index, const Affine& frame, const UiRect& parent, const State& in,
                     bool isRoot) {
  // A layout is bound by memory latency (objects and components sit apart on the heap): ask
  // for what the nodes a little further on read, so those loads overlap this node's work.
  if (index + kPrefetchAhead < nodes_.size()) {
    const Node& ahead = nodes_[index + kPrefetchAhead];
    const char* o = reinterpret_cast<const char*>(ahead.object);
    for (size_t at = 0; at < sizeof(GameObject); at += 64) __builtin_prefetch(o + at);
    __builtin_prefetch(ahead.rt);
    __builtin_prefetch(ahead.graphic);
  }
  const Node& n = nodes_[index];
  GameObject& object = *n.object;
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  RectTransform* rt = n.rt;
  const Canvas* canvas = n.canvas;
  const SortingGroup* sorting = n.sorting;
  const CanvasGroup* canvasGroup = n.canvasGroup;
  Graphic* graphic = n.graphic;
  ParticleSystemComponent* ps = n.ps;
  const RectMask* mask = n.mask;
  UiRect rect = parent;
  glm::vec2 pivot(0.5f);
  const Transform& t = object.GetTransform();
  if (rt != nullptr && !isRoot) {
    rect = rt->Compute(parent);
    const glm::vec2 offset(t.LocalPosition().x, t.LocalPosition().y);
    rect.min += offset;
    rect.max += offset;
    pivot = rt->pivot;
  }
  if (rt != nullptr) rt->SetLastRect(rect);

  // The object's own scale works around its pivot, on itself and everything below it.
  Affine inner = frame;
  if (!isRoot) {
    const glm::vec2 s(t.LocalScale().x, t.LocalScale().y);
    const glm::vec2 p = rect.min + rect.Size() * pivot;
    inner.scale = frame.scale * s;
    inner.offset = frame.Apply(p) - inner.scale * p;
  }
  UiRect screen{inner.Apply(rect.min), inner.Apply(rect.max)};
  if (screen.min.x > screen.max.x) std::swap(screen.min.x, screen.max.x);
  if (screen.min.y > screen.max.y) std::swap(screen.min.y, screen.max.y);

  // Most objects pass their parent's state on unchanged: it is copied only when this object
  // changes it, and read field by field otherwise (a whole-struct copy of fields just written
  // one by one stalls on the store buffer, which cost a large share of every layout).
  const State* st = &in;
  State own;
  auto changed = [&]() -> State& {
    if (st != &own) {
      own = in;
      st = &own;
    }
    return own;
  };
  if (!isRoot) {
    if (canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->overrideSorting)
      changed().group = NewGroup(canvas->sortingOrder);
    if (sorting != nullptr && sorting->IsActiveAndEnabled())
      changed().group = NewGroup(sorting->sortingOrder);
  }
  if (canvasGroup != nullptr && canvasGroup->IsActiveAndEnabled()) {
    State& s = changed();
    s.alpha *= std::clamp(canvasGroup->alpha, 0.0f, 1.0f);
    s.blocks = s.blocks && canvasGroup->blocksRaycasts;
  }

  if (graphic != nullptr && graphic->IsActiveAndEnabled()) {
    groups_[st->group].elements.push_back(elements_.size());
    UiElement& e = elements_.emplace_back();
    e.object = &object;
    e.graphic = graphic;
    e.handle = ComponentHandle<Graphic>(graphic);
    e.screen = screen;
    e.alpha = st->alpha;
    e.blocksRaycasts = st->blocks;
    e.clipped = st->clipped;
    e.clip = st->clip;
    e.clipPixels = st->clipPixels;
    e.pixelsPerUnit = glm::abs(inner.scale);
  }

  if (ps != nullptr && ps->IsActiveAndEnabled()) {
    groups_[st->group].elements.push_back(elements_.size());
    UiElement& e = elements_.emplace_back();
    e.object = &object;
    e.particles = ps;
    e.screen = screen;
    e.origin = inner.Apply(rect.min + rect.Size() * pivot);
    e.alpha = st->alpha;
    e.blocksRaycasts = false;
    e.clipped = st->clipped;
    e.clip = st->clip;
    e.clipPixels = st->clipPixels;
    e.pixelsPerUnit = glm::abs(inner.scale);
  }

  if (mask != nullptr && mask->IsActiveAndEnabled()) {
    State& s = changed();
    s.clip = s.clipped ? Intersect(s.clip, screen) : screen;
    s.clipped = true;
    s.clipPixels = ClipPixelsOf(s.clip);
  }
  for (size_t child = index + 1; child < n.end; child = nodes_[child].end)
    Visit(child, inner, rect, *st, false);
}

const UiElement* UiLayout::Raycast(glm::vec2 p) const {
  for (size_t i = order_.size(); i-- > 0;) {
    const UiElement& e = elements_[order_[i]];
    // The handle is compared before graphic is dereferenced, since the component may have been
    // destroyed after the layout was built.
    if (e.graphic == nullptr || e.handle.Get() != e.graphic) continue;  // particles, or gone
    if (!e.blocksRaycasts || !e.graphic->raycastTarget || e.object->Layer() != uiLayer_) continue;
    if (!e.screen.Contains(p)) continue;
    if (e.clipped && !e.clip.Contains(p)) continue;
    return &e;
  }
  return nullptr;
}

}  // namespace platform
