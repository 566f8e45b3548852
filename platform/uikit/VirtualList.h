#pragma once
// A virtualised list on a ScrollRect (same object): only the cells that show in the viewport
// exist, and cells that scroll out are recycled for those that scroll in.
//
// The data source gives the cell count, each cell's size along the scroll axis and a view for
// a cell index; a view function calls DequeueCell() to reuse a recycled cell (and makes a new
// one under Content() only when that gives null), then fills it for the index. The list places
// the cell (stretched across the content, at its offset) and activates it. Call ReloadData
// when the data changed; the list refreshes its cells once a frame (Tick).
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class GameObject;
class RectTransform;
class ScrollRect;
class VirtualList;

struct VirtualListSource {
  std::function<int()> cellCount;
  std::function<float(int index)> cellSize;  // design units along the scroll axis
  std::function<GameObject*(VirtualList& list, int index)> cellView;
};

class VirtualList : public Component {
 public:
  static constexpr std::string_view kTypeName = "VirtualList";
  std::string_view TypeName() const override { return kTypeName; }

  float spacing = 0.0f;
  float paddingStart = 0.0f;  // before the first cell (top or left)
  float paddingEnd = 0.0f;

  void SetSource(VirtualListSource source);
  // Recycles every cell and reads count and sizes again.
  void ReloadData();
  // A recycled cell (inactive) or null.
  GameObject* DequeueCell();
  // The scroll content, where new cells go; null without a ScrollRect with content.
  GameObject* Content() const;

  // Places the visible cells; the UI system calls it once a frame. True when that changed
  // what there is to lay out: the content's length, or a cell shown, placed or recycled.
  bool Tick();

  // The indexes shown now, first to last (empty when none).
  std::pair<int, int> VisibleRange() const { return visible_; }
  int CellCount() const { return static_cast<int>(offsets_.size()); }
  // The offset of a cell from the content's start (design units).
  float CellOffset(int index) const;
  size_t ActiveCellCount() const { return active_.size(); }
  size_t RecycledCellCount() const { return pool_.size(); }
  // Views made so far (active + recycled + lost): a cell is made only when none is free.
  size_t CreatedCellCount() const { return created_; }
  // Scrolls so that a cell's start is at the viewport's start.
  void JumpTo(int index);

 protected:
  void OnDisable() override;

 private:
  ScrollRect* Scroll() const;
  bool Vertical() const;
  void Recycle(size_t activeIndex);

  VirtualListSource source_;
  bool dirty_ = true;
  std::vector<float> offsets_;
  std::vector<float> sizes_;
  float total_ = 0.0f;
  std::vector<std::pair<int, ObjectHandle>> active_;
  std::vector<ObjectHandle> pool_;
  std::vector<ObjectHandle> known_;  // every cell view seen, to count new ones
  size_t created_ = 0;
  std::pair<int, int> visible_{0, -1};
};

}  // namespace platform
