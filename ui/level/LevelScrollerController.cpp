/*
 * Cuts the flat star list into pages and serves them to a virtual list. OnEnable installs
 * callbacks through which the list asks for the page count, the height and the view of a page;
 * UpdateData rebuilds dataGroup and makes the list ask again. GetCellView takes a recycled view if
 * there is one, otherwise builds it from the template, and then fills it with the page's data.
 */
#include "ui/level/LevelScrollerController.h"

#include "contest/StarComponent.h"
#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"
#include "ui/UGuiForm.h"
#include "ui/level/LevelCellView.h"

#include <algorithm>

namespace gobble {

std::vector<LevelCellData> LevelScrollerController::BuildPages(
    const std::vector<int32_t>& stars, const std::vector<int32_t>& unlockCounts) {
  std::vector<LevelCellData> pages;
  // Rounds up so that leftover levels get a page: 23 entries give (23 + 9) / 10 = 3 pages, the
  // last with levels 21 to 23.
  const size_t count = (stars.size() + kLevelsPerPage - 1) / kLevelsPerPage;
  if (stars.size() % kLevelsPerPage != 0)
    platform::Log::Warning("{} star entries are not whole pages of {}; the last page holds {}.",
                           stars.size(), kLevelsPerPage, stars.size() % kLevelsPerPage);
  if (count > unlockCounts.size())
    platform::Log::Warning("{} level pages but {} unlock totals; the pages beyond take the last.",
                           count, unlockCounts.size());
  for (size_t i = 0; i < count; ++i) {
    LevelCellData page;
    const size_t first = i * kLevelsPerPage;
    const size_t end = std::min(first + kLevelsPerPage, stars.size());
    for (size_t k = first; k < end; ++k) {
      // Star entries are indexed from 0 and levels from 1, so entry 10, the first on the second
      // page, is level 11.
      page.levelGroup.push_back(static_cast<int32_t>(k) + 1);
      page.starIdGroup.push_back(stars[k]);
    }
    // Pages past the end of the totals reuse the last one: with 2 totals, page index 4 reads index
    // 1. With no totals the count stays 0.
    if (!unlockCounts.empty())
      page.unlockedCount = unlockCounts[std::min(i, unlockCounts.size() - 1)];
    pages.push_back(std::move(page));
  }
  return pages;
}

void LevelScrollerController::UpdateData() {
  // Without a star component the list ends up empty instead of keeping old pages.
  dataGroup.clear();
  if (const StarComponent* star = GameEntry::Star()) {
    const auto& totals = star->GetStarUnlockCountGroup();
    dataGroup =
        BuildPages(star->GetStarGroup(), std::vector<int32_t>(totals.begin(), totals.end()));
  }
  platform::VirtualList* list = scroller.Get();
  if (list == nullptr) return;
  // The reload comes after dataGroup is rebuilt, because the list's callbacks read the page count
  // and contents from it.
  list->ReloadData();
  if (auto* scroll = list->Owner()->GetComponent<platform::ScrollRect>()) {
    // Stops any scroll still running, which would otherwise carry the content away from the top
    // position set next.
    scroll->StopMovement();
    if (platform::RectTransform* content = scroll->Content())
      content->anchoredPosition = glm::vec2(0.0f);
  }
}

platform::GameObject* LevelScrollerController::GetCellView(platform::VirtualList& list,
                                                           int dataIndex) {
  platform::GameObject* view = list.DequeueCell();
  if (view == nullptr) {
    const platform::GameObject* page = cellTemplate.Get();
    if (page == nullptr || page->GetComponent<LevelCellView>() == nullptr) {
      platform::Log::Error("滚动条错误");
      return nullptr;
    }
    const platform::FormLogic* form = nullptr;
    // Walks up from this object to the nearest form, since new cells are instantiated through the
    // form that owns the layout.
    for (platform::GameObject* at = Owner(); at != nullptr && form == nullptr; at = at->Parent())
      form = at->GetComponent<platform::FormLogic>();
    platform::GameObject* content = list.Content();
    if (form == nullptr || content == nullptr) return nullptr;
    view = form->InstantiateFromLayout(*page, *content);
    if (view == nullptr) return nullptr;
    // Texts are translated once, when the view is created; a recycled view skips this step.
    UGuiForm::TranslateTexts(*view);
  }
  auto* cell = view->GetComponent<LevelCellView>();
  if (cell == nullptr) {
    platform::Log::Error("滚动条错误");
    return nullptr;
  }
  if (dataIndex >= 0 && dataIndex < GetNumberOfCells())
    cell->SetData(dataGroup[static_cast<size_t>(dataIndex)]);
  return view;
}

void LevelScrollerController::OnEnable() {
  platform::VirtualList* list = scroller.Get();
  if (list == nullptr) {
    platform::Log::Warning("'{}': the level list controller has no list.", Owner()->Name());
    return;
  }
  // The list keeps these callbacks, so they hold a handle. If the controller is gone they answer
  // with 0 pages, 0 height or no view.
  const platform::ComponentHandle<LevelScrollerController> self(this);
  platform::VirtualListSource source;
  source.cellCount = [self] {
    const LevelScrollerController* c = self.Get();
    return c != nullptr ? c->GetNumberOfCells() : 0;
  };
  source.cellSize = [self](int index) {
    const LevelScrollerController* c = self.Get();
    return c != nullptr ? c->GetCellViewSize(index) : 0.0f;
  };
  source.cellView = [self](platform::VirtualList& l, int index) -> platform::GameObject* {
    LevelScrollerController* c = self.Get();
    return c != nullptr ? c->GetCellView(l, index) : nullptr;
  };
  list->SetSource(std::move(source));
}

}  // namespace gobble
