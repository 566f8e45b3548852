/*
 * Turns a scroll position into the small set of cells that must exist. Reloading only raises a
 * flag; Tick then rebuilds the offset and size tables from the source, works out which indexes
 * overlap the viewport, recycles the cells outside that range and asks the source for the ones it
 * lacks. Cells move between the active list and the pool as handles, so one destroyed elsewhere
 * drops out instead of dangling.
 */
#include "platform/uikit/VirtualList.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace platform {

void VirtualList::SetSource(VirtualListSource source) {
  source_ = std::move(source);
  ReloadData();
}

void VirtualList::ReloadData() {
  // Only marks the data stale, so several calls in a frame cost one rebuild; until the next Tick,
  // offsets and cell count are still the old ones.
  dirty_ = true;
}

ScrollRect* VirtualList::Scroll() const {
  return Owner() != nullptr ? Owner()->GetComponent<ScrollRect>() : nullptr;
}

bool VirtualList::Vertical() const {
  const ScrollRect* s = Scroll();
  // Horizontal only when the ScrollRect scrolls horizontally and not vertically; both or neither
  // counts as vertical.
  return s == nullptr || s->vertical || !s->horizontal;
}

GameObject* VirtualList::Content() const {
  const ScrollRect* s = Scroll();
  RectTransform* c = s != nullptr ? s->Content() : nullptr;
  return c != nullptr ? c->Owner() : nullptr;
}

float VirtualList::CellOffset(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= offsets_.size()) return 0.0f;
  return offsets_[static_cast<size_t>(index)];
}

GameObject* VirtualList::DequeueCell() {
  while (!pool_.empty()) {
    GameObject* cell = pool_.back().Get();
    pool_.pop_back();
    if (cell != nullptr) return cell;
  }
  return nullptr;
}

void VirtualList::Recycle(size_t activeIndex) {
  if (GameObject* cell = active_[activeIndex].second.Get()) {
    cell->SetActive(false);
    pool_.push_back(cell->Handle());
  }
  // The erase shifts later entries down, so callers that recycle in a loop go from the back.
  active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(activeIndex));
}

void VirtualList::OnDisable() {
  while (!active_.empty()) Recycle(active_.size() - 1);
  // Forces a full rebuild on the first Tick after the list is enabled again, since Tick does
  // nothing while it is inactive.
  dirty_ = true;
}

void VirtualList::JumpTo(int index) {
  ScrollRect* s = Scroll();
  RectTransform* c = s != nullptr ? s->Content() : nullptr;
  if (c == nullptr) return;
  if (Vertical()) {
    // An index out of range has offset 0, so it scrolls to the start.
    c->anchoredPosition.y = CellOffset(index);
  } else {
    c->anchoredPosition.x = -CellOffset(index);
  }
  s->ScrollBy(glm::vec2(0.0f));  // back within bounds
}

bool VirtualList::Tick() {
  ScrollRect* scroll = Scroll();
  RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
  if (content == nullptr || viewport == nullptr || !IsActiveAndEnabled()) return false;
  const bool vertical = Vertical();
  bool changed = false;

  if (dirty_) {
    // Cleared before the source is called, so a ReloadData made from inside its callbacks holds
    // for the next Tick.
    dirty_ = false;
    changed = true;
    while (!active_.empty()) Recycle(active_.size() - 1);
    const int count = source_.cellCount ? std::max(source_.cellCount(), 0) : 0;
    offsets_.assign(static_cast<size_t>(count), 0.0f);
    sizes_.assign(static_cast<size_t>(count), 0.0f);
    float at = paddingStart;
    for (int i = 0; i < count; ++i) {
      float size = source_.cellSize ? source_.cellSize(i) : 0.0f;
      if (!std::isfinite(size) || size < 0.0f) size = 0.0f;
      offsets_[static_cast<size_t>(i)] = at;
      sizes_[static_cast<size_t>(i)] = size;
      // Spacing goes between cells only: padding 10, three cells of 50 and spacing 5 give offsets
      // 10, 65 and 120, and 170 before the end padding.
      at += size + (i + 1 < count ? spacing : 0.0f);
    }
    total_ = at + paddingEnd;
    // The content runs from the viewport's start edge; its length is the cells'.
    if (vertical) {
      content->anchorMin = {0.0f, 1.0f};
      content->anchorMax = {1.0f, 1.0f};
      content->pivot = {0.5f, 1.0f};
      content->sizeDelta = {0.0f, total_};
    } else {
      content->anchorMin = {0.0f, 0.0f};
      content->anchorMax = {0.0f, 1.0f};
      content->pivot = {0.0f, 0.5f};
      content->sizeDelta = {total_, 0.0f};
    }
  }

  const UiRect view = viewport->LastRect();
  const float viewLength = vertical ? view.Size().y : view.Size().x;
  // Scrolling forward moves vertical content up (positive y) but horizontal content left (negative
  // x), hence the sign.
  const float scrolled = vertical ? content->anchoredPosition.y : -content->anchoredPosition.x;
  const float start = scrolled;
  const float end = scrolled + viewLength;
  // First cell whose end passes the window's start, last whose start is before its end.
  int first = static_cast<int>(std::upper_bound(offsets_.begin(), offsets_.end(), start) -
                               offsets_.begin()) -
              1;
  // Above the first cell, inside the start padding, the search yields -1.
  first = std::max(first, 0);
  while (first < CellCount() &&
         offsets_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] <= start)
    ++first;
  int last =
      static_cast<int>(std::lower_bound(offsets_.begin(), offsets_.end(), end) - offsets_.begin()) -
      1;
  last = std::min(last, CellCount() - 1);
  // With the offsets 10, 65, 120 and a window from 62 to 122, the search finds cell 0, which ends
  // at 60 and is skipped, so the range is 1 to 2.
  visible_ = {first, last};

  for (size_t i = active_.size(); i-- > 0;) {
    const int index = active_[i].first;
    if (index < first || index > last || !active_[i].second.IsValid()) {
      Recycle(i);
      changed = true;
    }
  }
  for (int index = first; index <= last; ++index) {
    const bool shown = std::any_of(active_.begin(), active_.end(),
                                   [index](const auto& a) { return a.first == index; });
    if (shown) continue;
    GameObject* cell = source_.cellView ? source_.cellView(*this, index) : nullptr;
    // A null view leaves a gap, and the index is asked for again on the next Tick because it never
    // became active.
    if (cell == nullptr) continue;
    if (std::find(known_.begin(), known_.end(), cell->Handle()) == known_.end()) {
      known_.push_back(cell->Handle());
      ++created_;
    }
    if (cell->Parent() != content->Owner()) cell->SetParent(content->Owner(), false);
    auto* rect = cell->GetComponent<RectTransform>();
    if (rect == nullptr) rect = cell->AddComponent<RectTransform>();
    const float offset = offsets_[static_cast<size_t>(index)];
    const float size = sizes_[static_cast<size_t>(index)];
    if (vertical) {
      rect->anchorMin = {0.0f, 1.0f};
      rect->anchorMax = {1.0f, 1.0f};
      rect->pivot = {0.5f, 1.0f};
      rect->sizeDelta = {0.0f, size};
      rect->anchoredPosition = {0.0f, -offset};
    } else {
      rect->anchorMin = {0.0f, 0.0f};
      rect->anchorMax = {0.0f, 1.0f};
      rect->pivot = {0.0f, 0.5f};
      rect->sizeDelta = {size, 0.0f};
      rect->anchoredPosition = {offset, 0.0f};
    }
    cell->SetActive(true);
    active_.emplace_back(index, cell->Handle());
    changed = true;
  }
  return changed;
}

}  // namespace platform
