/*
 * Copies a canvas's sorting order, plus an offset, to a sorting group on its own object. The order
 * is read once per enable, so a later change on the canvas is picked up only when the object is
 * enabled again.
 */
#include "ui/SetSortingOrder.h"

#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/SortingGroup.h"

namespace gobble {

void SetSortingOrder::OnEnable() {
  Apply(cts_.Restart(), platform::ComponentHandle<SetSortingOrder>(this)).Forget();
}

platform::Task<> SetSortingOrder::Apply(platform::CancellationToken /*token*/,
                                        platform::ComponentHandle<SetSortingOrder> self) {
  co_await platform::NextFrame();
  SetSortingOrder* s = self.Get();
  if (s == nullptr) co_return;
  platform::GameObject* target = s->canvas.Get();
  const platform::Canvas* canvas =
      target != nullptr ? target->GetComponent<platform::Canvas>() : nullptr;
  // Leaves before a sorting group is looked for or added, so an object without a canvas to follow
  // stays as it was.
  if (canvas == nullptr) {
    platform::Log::Warning("SetSortingOrder on '{}' has no canvas to follow.", s->Owner()->Name());
    co_return;
  }
  auto* group = s->Owner()->GetComponent<platform::SortingGroup>();
  if (group == nullptr) group = s->Owner()->AddComponent<platform::SortingGroup>();
  // A canvas at order 20 with the default offset of 1 gives 21.
  if (group != nullptr) group->sortingOrder = canvas->sortingOrder + s->orderOffset;
}

}  // namespace gobble
