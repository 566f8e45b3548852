// The pantry's list scrolled at full speed in the whole game booted headless: once its rows
// exist, a frame of scrolling (moving the content, recycling the rows that left the viewport,
// re-binding them to the records coming in) makes no heap allocation. Its own executable,
// since it counts every operator new of the process.
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "game/GameTestSupport.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/VirtualList.h"
#include "ui/ChooseSkinForm.h"
#include "ui/skin/FoodRowCellView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// The address sanitizer owns new and delete (it pairs them itself), so under it the count is not
// taken and the test skips.
#if defined(__SANITIZE_ADDRESS__)
#define GOBBLE_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GOBBLE_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef GOBBLE_COUNTS_ALLOCATIONS
#define GOBBLE_COUNTS_ALLOCATIONS 1
#endif

#if GOBBLE_COUNTS_ALLOCATIONS
// Every form of new and delete that a sanitizer would otherwise take over, so that what one
// allocates the other frees.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#endif

namespace gobble_test {
namespace {

using gobble::UIFormId;

class ChooserScrollAllocation : public GameFixture {};

TEST_F(ChooserScrollAllocation, AScrollFrameAllocatesNothingOnceTheRowsExist) {
  if (!GOBBLE_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the address sanitizer owns new and delete";
  // Twelve foods owned, the thirteenth buyable, the rest masked: the rows pass through every
  // kind of cell.
  SeedSettings([](platform::SettingsStore& store) {
    store.SetBool(gobble::Constant::Setting::IsCreatedPlayer, true);
    store.SetString(gobble::Constant::Setting::PlayerName, "Mia");
    store.SetObject(gobble::Constant::Setting::FoodLockInfo, std::vector<int32_t>(12, 1));
    store.SetInt(gobble::Constant::Setting::FoodCurrentId, 12);
  });
  Launch(240);
  ASSERT_TRUE(gobble::UIExtension::OpenUIForm(UIFormId::ChooseSkinForm).has_value());
  auto* form = dynamic_cast<gobble::ChooseSkinForm*>(
      gobble::UIExtension::GetUIForm(UIFormId::ChooseSkinForm));
  for (int i = 0; i < 30 && form == nullptr; ++i) {
    game_->RunFrame();
    form = dynamic_cast<gobble::ChooseSkinForm*>(
        gobble::UIExtension::GetUIForm(UIFormId::ChooseSkinForm));
  }
  ASSERT_NE(form, nullptr);
  form->OnFoodButtonClick();
  game_->RunFrames(3);
  gobble::FoodScrollerController* foods = form->FoodController();
  ASSERT_NE(foods, nullptr);
  platform::VirtualList* list = foods->scroller.Get();
  ASSERT_NE(list, nullptr);
  auto* scroll = list->Owner()->GetComponent<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);

  // Two rows a frame, turning at either end of the list.
  float step = 2.0f * 226.0f;
  const auto scrollOnce = [&] {
    if (!scroll->ScrollBy({0.0f, step})) {
      step = -step;
      scroll->ScrollBy({0.0f, step});
    }
  };
  // Every row made and every record shown once.
  for (int i = 0; i < 40; ++i) {
    scrollOnce();
    game_->RunFrame();
  }
  const size_t rowsMade = list->CreatedCellCount();

  long allocations = 0;
  std::set<int> firstRows;
  for (int frame = 0; frame < 60; ++frame) {
    const long before = g_allocations.load();
    scrollOnce();
    list->Tick();  // this frame's recycling and re-binding
    allocations += g_allocations.load() - before;
    firstRows.insert(list->VisibleRange().first);
    game_->RunFrame();
  }
  EXPECT_EQ(allocations, 0);
  // The frames did scroll the whole list and re-bind rows, with the rows made before.
  EXPECT_GE(firstRows.size(), 4u);
  EXPECT_EQ(list->CreatedCellCount(), rowsMade);
  // And the rows show their records: the first cell of each visible row shows the first food
  // of that row.
  std::vector<gobble::FoodRowCellView*> cells;
  form->Owner()->GetComponentsInChildren(cells);
  const auto [first, last] = list->VisibleRange();
  for (int row = first; row <= last; ++row) {
    bool found = false;
    for (const gobble::FoodRowCellView* cell : cells)
      if (cell->Owner()->ActiveInHierarchy() && cell->DataIndex == row * 3 &&
          cell->Data() == foods->DataGroup()[static_cast<size_t>(row * 3)])
        found = true;
    EXPECT_TRUE(found) << "row " << row;
  }
}

}  // namespace
}  // namespace gobble_test
