/*
 * Builds each transform tween from a getter and a setter handed to the TweenManager. The public
 * methods differ only in which Transform accessors they pass to TweenValue, which adds the handle
 * lookup and the default target. All writes go through the Transform's setters, so the dirty
 * marking of descendants happens on each step.
 */
#include "platform/engine/scene/TransformTweens.h"

#include "platform/engine/scene/GameObject.h"

namespace platform {
namespace {

TweenOptions Targeting(const GameObject& object, TweenOptions options) {
  // This address is what Kill passes to KillByTarget; a tween given another target is not found by
  // it.
  if (options.target == nullptr) options.target = &object;
  return options;
}

// A getter and setter pair over one transform value, through the object's handle.
template <class T, class Get, class Set>
TweenHandle TweenValue(TweenManager& tweens, GameObject& object, const T& end, float duration,
                       TweenOptions options, Get get, Set set) {
  // The closures capture the handle by value and look the object up on each call, so neither keeps
  // a raw pointer between frames.
  const ObjectHandle handle = object.Handle();
  return tweens.To(std::function<T()>([handle, get]() -> T {
                     GameObject* o = handle.Get();
                     // The value for a lost object only has to be of type T, since the setter then
                     // writes nothing.
                     return o != nullptr ? get(o->GetTransform()) : T{};
                   }),
                   std::function<void(T)>([handle, set](T value) {
                     if (GameObject* o = handle.Get()) set(o->GetTransform(), value);
                   }),
                   end, duration, Targeting(object, std::move(options)));
}

}  // namespace

TweenHandle TransformTweens::Move(TweenManager& tweens, GameObject& object,
                                  const glm::vec3& worldEnd, float duration, TweenOptions options) {
  // SetPosition converts with the parent's placement at the time of each step, so the tween heads
  // for the same world point even while the parent moves.
  return TweenValue(
      tweens, object, worldEnd, duration, std::move(options),
      [](const Transform& t) { return t.Position(); },
      [](Transform& t, const glm::vec3& v) { t.SetPosition(v); });
}

TweenHandle TransformTweens::MoveLocal(TweenManager& tweens, GameObject& object,
                                       const glm::vec3& localEnd, float duration,
                                       TweenOptions options) {
  // Touches only the local position, so the object keeps following its parent during the tween.
  return TweenValue(
      tweens, object, localEnd, duration, std::move(options),
      [](const Transform& t) { return t.LocalPosition(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); });
}

TweenHandle TransformTweens::Rotate(TweenManager& tweens, GameObject& object,
                                    const glm::quat& worldEnd, float duration,
                                    TweenOptions options) {
  return TweenValue(
      tweens, object, worldEnd, duration, std::move(options),
      [](const Transform& t) { return t.Rotation(); },
      [](Transform& t, const glm::quat& q) { t.SetRotation(q); });
}

TweenHandle TransformTweens::RotateLocal(TweenManager& tweens, GameObject& object,
                                         const glm::quat& localEnd, float duration,
                                         TweenOptions options) {
  return TweenValue(
      tweens, object, localEnd, duration, std::move(options),
      [](const Transform& t) { return t.LocalRotation(); },
      [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); });
}

TweenHandle TransformTweens::Scale(TweenManager& tweens, GameObject& object, const glm::vec3& end,
                                   float duration, TweenOptions options) {
  // The parent's scale still applies on top: an end of 2 under a parent scaled by 3 shows as 6 in
  // the world.
  return TweenValue(
      tweens, object, end, duration, std::move(options),
      [](const Transform& t) { return t.LocalScale(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

}  // namespace platform
