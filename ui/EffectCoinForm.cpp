/*
 * Flies a burst of coin icons from one screen point to another. Open packs the points and the icon
 * type into a shared record and passes it as the form's user data; OnOpen takes it, shows the
 * matching icon set and starts one FlyTask per icon plus a LifeTask that closes the form. The
 * tasks outlive the calls that start them, so they hold handles and copies and look objects up
 * again after waiting.
 */
#include "ui/EffectCoinForm.h"

#include "core/UIExtension.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/TransformTweens.h"
#include "platform/framework/FormLogic.h"
#include "ui/UiPoint.h"

#include <algorithm>

namespace gobble {

namespace {

// Null when no frame loop is running; callers then skip the movement.
platform::TweenManager* CurrentTweens() {
  platform::FrameLoop* loop = platform::FrameLoop::Current();
  return loop != nullptr ? &loop->GetTweens() : nullptr;
}

}  // namespace

const FormFields<EffectCoinForm> EffectCoinForm::kLayoutFields = {
    {"coinParentGroup", &EffectCoinForm::coinParentGroup},
};

// True means that the form was opened, not that the flight is over. The icon count is not set here
// and stays as Create leaves it.
bool EffectCoinForm::Open(const glm::vec3& startPoint, const glm::vec3& endPoint, int32_t type) {
  std::shared_ptr<EffectCoinFormData> flight = EffectCoinFormData::Create();
  flight->startPoint = startPoint;
  flight->endPoint = endPoint;
  flight->type = type;
  return UIExtension::OpenUIForm(UIFormId::EffectCoinForm, std::move(flight)).has_value();
}

void EffectCoinForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Drops the record of an earlier opening first; otherwise user data of the wrong type would
  // leave the old flight in place to be flown again.
  ReleaseData();
  flying = 0;
  if (const auto* given = std::any_cast<std::shared_ptr<EffectCoinFormData>>(&userData))
    data = *given;
  if (data == nullptr) {
    platform::Log::Warning("EffectCoinForm opened without its flight data; nothing flies.");
    Close(true);
    return;
  }
  // Types count from 1, sets from 0: type 2 picks set 1. Type 0 becomes -1, which wraps to the
  // largest size_t and fails the bounds tests, so all groups are hidden and only LifeTask runs.
  const size_t set = static_cast<size_t>(data->type - 1);
  if (data->type < 1 || set >= coinParentGroup.size())
    platform::Log::Warning("EffectCoinForm: there is no icon set of type {}; nothing flies.",
                           data->type);
  for (size_t i = 0; i < coinParentGroup.size(); ++i)
    if (platform::GameObject* group = coinParentGroup[i].Get()) group->SetActive(i == set);

  const platform::ComponentHandle<EffectCoinForm> self(this);
  if (platform::GameObject* group =
          set < coinParentGroup.size() ? coinParentGroup[set].Get() : nullptr) {
    // A negative count becomes 0. With 10 icons and a count of 6, icons 0 to 5 fly and 6 to 9 are
    // hidden; a count above the number of icons flies just those there are.
    const size_t count = static_cast<size_t>(std::max(data->count, 0));
    for (size_t i = 0; i < group->ChildCount(); ++i) {
      platform::GameObject* icon = group->ChildAt(i);
      if (i >= count) {
        icon->SetActive(false);
        continue;
      }
      UiPoint::PlaceAt(*icon, data->startPoint);
      icon->SetActive(true);
      ++flying;
      // The points are passed by value, so the flight does not depend on the record, which may be
      // released while icons are still moving.
      FlyTask(self, icon->Handle(), data->startPoint, data->endPoint).Forget();
    }
  }
  LifeTask(self, SerialId()).Forget();
}

void EffectCoinForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  // Closed early (a shutdown): let go of the record all the same.
  ReleaseData();
  UGuiForm::OnClose(isShutdown, userData);
}

void EffectCoinForm::ReleaseData() {
  data.reset();
}

// Closes only the opening that started it: a destroyed or unavailable form, or one with another
// serial, is left alone.
platform::Task<> EffectCoinForm::LifeTask(platform::ComponentHandle<EffectCoinForm> self,
                                          int serial) {
  co_await platform::Delay(kLifeSeconds);
  EffectCoinForm* form = self.Get();
  if (form == nullptr || !form->Available() || form->SerialId() != serial) co_return;
  form->ReleaseData();
  form->Close(true);
}

// One icon's flight: a random delay of up to 0.5 s staggers the icons, a 0.1 s hop scatters them,
// then a move of 0.3 to 0.5 s takes each to the end point, where it is hidden.
platform::Task<> EffectCoinForm::FlyTask(platform::ComponentHandle<EffectCoinForm> self,
                                         platform::ObjectHandle icon, glm::vec3 startPoint,
                                         glm::vec3 endPoint) {
  platform::Random& random = platform::Random::Default();
  co_await platform::Delay(random.Range(0.0f, 0.5f));
  platform::TweenManager* tweens = CurrentTweens();
  platform::GameObject* object = icon.Get();
  if (object != nullptr && tweens != nullptr) {
    // Placed again: on a first open the canvas was not laid out yet when the icon was shown.
    UiPoint::PlaceAt(*object, startPoint);
    const glm::vec3 scatter(static_cast<float>(random.Range(-100, 99)),
                            static_cast<float>(random.Range(-100, 99)), 0.0f);
    platform::TransformTweens::MoveLocal(*tweens, *object,
                                         object->GetTransform().LocalPosition() + scatter, 0.1f);
  }
  // At least 0.1 s, the length of the hop, so the next move does not start before the hop's time
  // is up.
  co_await platform::Delay(random.Range(0.1f, 0.15f));
  const float duration = random.Range(0.3f, 0.5f);
  // Fetched again because the icon or the frame loop may have gone during the wait.
  object = icon.Get();
  tweens = CurrentTweens();
  if (object != nullptr && tweens != nullptr) {
    // The move is made in local space by adding the remaining screen distance. With local (10,
    // 20), now (300, 400) and end (500, 900) the target is (210, 520); z is kept.
    const glm::vec3 local = object->GetTransform().LocalPosition();
    const glm::vec3 now = UiPoint::Of(*object);
    platform::TransformTweens::MoveLocal(
        *tweens, *object, local + glm::vec3(endPoint.x - now.x, endPoint.y - now.y, 0.0f),
        duration);
  }
  // The two waits add up to duration + 0.1 s: for 0.4 they are 0.2 and 0.3, so the icon is hidden
  // 0.1 s after its move should end.
  co_await platform::Delay(duration - 0.2f);
  co_await platform::Delay(0.3f);
  if (platform::GameObject* o = icon.Get()) o->SetActive(false);
  if (EffectCoinForm* form = self.Get()) form->flying = std::max(form->flying - 1, 0);
}

}  // namespace gobble
