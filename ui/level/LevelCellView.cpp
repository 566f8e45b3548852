/*
 * Fills one chooser page from its LevelCellData. SetData keeps a copy of the page, hands a level
 * and a rating to each button that has one, then works out from the same ratings whether the page
 * counts as opened and which tip to show. Objects absent from the layout are skipped, so a partial
 * layout still shows the rest.
 */
#include "ui/level/LevelCellView.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/UiText.h"
#include "ui/level/LevelRowCellView.h"

#include <algorithm>
#include <string>

namespace gobble {

namespace {

// Child `index` of `parent`, and the text on that child's child 1.
platform::GameObject* Part(const platform::ObjectHandle& parent, size_t index) {
  platform::GameObject* object = parent.Get();
  return object != nullptr && index < object->ChildCount() ? object->ChildAt(index) : nullptr;
}

platform::UiText* CounterOf(platform::GameObject* part) {
  if (part == nullptr || part->ChildCount() < 2) return nullptr;
  return part->ChildAt(1)->GetComponent<platform::UiText>();
}

}  // namespace

void LevelCellView::SetData(const LevelCellData& page) {
  data = page;
  // The shorter of the two lists sets the count, so neither is read past its end. Buttons beyond
  // it are switched off, which also clears leftovers when the view is reused for a shorter page.
  const size_t count = std::min(data.levelGroup.size(), data.starIdGroup.size());
  for (size_t k = 0; k < levelRowCellViewGroup.size(); ++k) {
    platform::GameObject* object = levelRowCellViewGroup[k].Get();
    if (object == nullptr) continue;
    object->SetActive(k < count);
    if (k >= count) continue;
    if (auto* button = object->GetComponent<LevelRowCellView>())
      button->Init(data.levelGroup[k], data.starIdGroup[k]);
  }
  int32_t earned = 0;
  opened = false;
  for (size_t k = 0; k < count; ++k) {
    // A rating of 0 opens the page but adds no stars. Ratings 3, 1, 0 and seven times -1 give an
    // opened page with the counter "4/30".
    if (data.starIdGroup[k] >= 0) opened = true;
    if (data.starIdGroup[k] > 0) earned += data.starIdGroup[k];
  }
  platform::GameObject* openTip = Part(tip, 0);
  platform::GameObject* lockedTip = Part(tip, 1);
  if (openTip != nullptr) openTip->SetActive(opened);
  if (lockedTip != nullptr) lockedTip->SetActive(!opened);
  if (opened) {
    if (platform::UiText* counter = CounterOf(openTip))
      counter->text = std::to_string(earned) + "/" + std::to_string(3 * count);
  } else if (platform::UiText* needed = CounterOf(lockedTip)) {
    needed->text = std::to_string(data.unlockedCount);
  }
}

}  // namespace gobble
