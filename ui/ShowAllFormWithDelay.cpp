/*
 * Pairs the two layout lists into one group and reveals it from a single coroutine. The coroutine
 * is static and owns its copy of the group, so it never reads the component while it runs.
 */
#include "ui/ShowAllFormWithDelay.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/TransformTweens.h"

namespace gobble {

void ShowAllFormWithDelay::OnEnable() {
  std::vector<ShowInfo> elementGroup;
  for (size_t i = 0; i < elements.size(); ++i)
    elementGroup.push_back({elements[i], i < delays.size() ? delays[i] : 0.0f});
  Show(cts.Restart(), std::move(elementGroup)).Forget();
}

platform::Task<> ShowAllFormWithDelay::Show(platform::CancellationToken /*token*/,
                                            std::vector<ShowInfo> group) {
  for (const ShowInfo& info : group) {
    if (platform::GameObject* o = info.element.Get()) {
      o->SetActive(false);
      o->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
  }
  // With delays of 0.2 and 0.2 the elements appear about 0.25 s and 0.45 s after the object turns
  // on.
  co_await platform::Delay(0.05);
  for (const ShowInfo& info : group) {
    co_await platform::Delay(info.delaySecond);
    // Resolved again because the element may have been destroyed during the wait.
    platform::GameObject* o = info.element.Get();
    if (o == nullptr) continue;
    o->SetActive(true);
    if (platform::FrameLoop* loop = platform::FrameLoop::Current())
      platform::TransformTweens::Scale(loop->GetTweens(), *o, 1.0f, 0.3f);
    else
      o->GetTransform().SetLocalScale(glm::vec3(1.0f));
  }
}

}  // namespace gobble
