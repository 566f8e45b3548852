/*
 * Holds a food in a hand at a bounded world size and plays its bite. OnShow reads the data and
 * size limit and asks for the attachment; OnAttachTo then stores the hand's handle, from which
 * FixScale works on every update. Two scales are kept apart: FixScale writes the entity's own, a
 * bite writes the first child's, so neither overwrites the other.
 */
#include "gameplay/Food.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "gameplay/FoodComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"

#include <cmath>

namespace gobble {
namespace {

platform::Task<> Shrink(platform::ComponentHandle<Food> food, platform::ObjectHandle model,
                        int frame) {
  const float step = 1.0f / static_cast<float>(frame);
  // With frame 4 the scales are 0.75, 0.5, 0.25 and 0. The last is exactly zero because i itself
  // reaches 0.
  for (int i = frame - 1; i >= 0; --i) {
    // The food may have been hidden (its object reissued) since the last frame.
    platform::GameObject* object = model.Get();
    if (food.Get() == nullptr || object == nullptr) co_return;
    object->GetTransform().SetLocalScale(glm::vec3(step * static_cast<float>(i)));
    co_await platform::NextFrame();
  }
}

}  // namespace

// The absolute value lets a mirrored parent count by its size. With limit 10, a parent at 25 gives
// 0.4 (world size 10), and one at 5 gives 1.
float Food::TargetScale(float parentScale, float limit) {
  const float s = std::fabs(parentScale);
  return s <= limit ? 1.0f : limit / s;
}

platform::Transform* Food::VisibleModel() const {
  platform::GameObject* first = CachedObject().ChildAt(0);
  return first != nullptr ? &first->GetTransform() : nullptr;
}

void Food::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  // Until the new attachment arrives, an empty handle keeps FixScale from following an earlier
  // hand.
  parentTrans = {};
  maxScale = kDefaultMaxScale;
  data = EntityDataAs<FoodData>(userData);
  if (data == nullptr) {
    platform::Log::Error("Food data is invalid.");
    return;
  }
  data->info = platform::ComponentHandle<FoodInfo>(CachedObject().GetComponent<FoodInfo>());
  if (const FoodComponent* foods = GameEntry::Food())
    maxScale = static_cast<float>(foods->GetMaxScale(data->foodId));
  if (data->isUI) CachedObject().SetLayerRecursively(Constant::Layer::UI3DLayerId());
  // A bite cut short by hiding leaves the model shrunken, so each valid show starts it at full
  // size again.
  if (platform::Transform* model = VisibleModel()) model->ResetLocal();
  platform::EntityManager* manager = Manager();
  if (manager == nullptr) return;
  if (platform::GameObject* point = data->attachPoint.Get()) {
    manager->AttachEntity(Id(), data->ownerId, point->GetTransform());
  } else {
    manager->AttachEntity(Id(), data->ownerId);
  }
}

void Food::OnHide(bool isShutdown, const platform::UserData& userData) {
  // Undoes the layer change of a UI show, so that a later show in the world is not drawn in the UI
  // layer.
  CachedObject().SetLayerRecursively(Constant::Layer::DefaultLayerId());
  parentTrans = {};
  Entity::OnHide(isShutdown, userData);
}

void Food::OnAttachTo(platform::EntityLogic& parentEntity, platform::Transform& parentTransform,
                      const platform::UserData& userData) {
  Entity::OnAttachTo(parentEntity, parentTransform, userData);
  parentTrans = parentTransform.Owner().Handle();
  CachedTransform().ResetLocal();
  // Set at once, after the reset: easing here would show an oversized food for the first frames in
  // a big hand.
  FixScale(false);
}

void Food::OnUpdate(float elapsed, float realElapsed) {
  Entity::OnUpdate(elapsed, realElapsed);
  FixScale(true);
}

platform::Gradient Food::GetGradient() const {
  if (data != nullptr) {
    if (const FoodInfo* info = data->info.Get()) return info->GetGradient();
  }
  return FoodInfo().GetGradient();
}

void Food::FixScale(bool useLerp) {
  const platform::GameObject* parent = parentTrans.Get();
  if (parent == nullptr) return;
  const float target = TargetScale(parent->GetTransform().LossyScale().x, maxScale);
  platform::Transform& own = CachedTransform();
  if (!useLerp) {
    own.SetLocalScale(glm::vec3(target));
    return;
  }
  const glm::vec3 current = own.LocalScale();
  // Covers a tenth of the remaining way per call, whatever the frame time: from 1 towards 0.4 it
  // goes 0.94, then 0.886.
  own.SetLocalScale(current + (glm::vec3(target) - current) * 0.1f);
}

platform::Task<> Food::ChangeToZeroAsync(int frame) {
  // Also protects the division by frame in Shrink.
  if (frame <= 0) co_return;
  platform::Transform* model = VisibleModel();
  if (model == nullptr) co_return;
  // Nothing of this object is touched after the first wait but through handles.
  co_await Shrink(platform::ComponentHandle<Food>(this), model->Owner().Handle(), frame);
}

void Food::ChangeToOne() {
  if (platform::Transform* model = VisibleModel()) model->ResetLocal();
}

}  // namespace gobble
