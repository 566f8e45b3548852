/*
 * Flies an object along a sampled curve as a coroutine that nobody awaits. Move checks the two
 * ends, then MoveTask shows the object, builds the curve with MakeCurve and SamplePath, and places
 * one sample a frame. Since anything may be destroyed between frames, the task looks its handles
 * up again after a wait before it touches what they point to.
 */
#include "ui/ParticleMove.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"

namespace gobble {

BezierPointInfo ParticleMove::MakeCurve(const glm::vec3& start, const glm::vec3& end) {
  BezierPointInfo curve;
  curve.StartPoint = start;
  curve.EndPoint = end;
  curve.CenterPoint = (start + end) * 0.5f;
  const float dy = end.y - start.y;
  // The bow grows with the climb: from y = 1 to y = 3, dy is 2 and the control point moves 2 to 6
  // units left of the midpoint.
  curve.CenterPoint.x -= platform::Random::Default().Range(dy, 3.0f * dy);
  return curve;
}

std::vector<glm::vec3> ParticleMove::SamplePath(const BezierPointInfo& curve, int32_t count) {
  std::vector<glm::vec3> path;
  // Also keeps a negative count from turning into a huge size in the reserve call below.
  if (count <= 0) return path;
  path.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // Divides by count, so t starts at 0 and stops short of 1: with 40 points the last is at
    // 0.975. MoveTask sets the end position itself.
    const float t = static_cast<float>(i) / static_cast<float>(count);
    const float u = 1.0f - t;
    path.push_back(u * u * curve.StartPoint + 2.0f * t * u * curve.CenterPoint +
                   t * t * curve.EndPoint);
  }
  return path;
}

void ParticleMove::OnEnable() {
  // Only the first enable hides the object. Without the flag, the SetActive(true) of a flight
  // would hide it again; MoveTask sets the flag first in case that call is the very first enable.
  if (started_) return;
  started_ = true;
  Owner()->SetActive(false);
}

void ParticleMove::Move() {
  if (startPos.Get() == nullptr || endPos.Get() == nullptr) {
    platform::Log::Warning("ParticleMove on '{}': its start or end is not set; it stays put.",
                           Owner()->Name());
    return;
  }
  MoveTask(platform::ComponentHandle<ParticleMove>(this)).Forget();
}

platform::Task<> ParticleMove::MoveTask(platform::ComponentHandle<ParticleMove> self) {
  ParticleMove* move = self.Get();
  const platform::GameObject* from = move->startPos.Get();
  platform::GameObject* object = move->Owner();
  const platform::ObjectHandle handle = object->Handle();
  // Shown by the flight: the first start's self-hiding is over.
  move->started_ = true;
  object->GetTransform().SetPosition(from->GetTransform().Position());
  object->SetActive(true);
  co_await platform::NextFrame();

  move = self.Get();
  if (move == nullptr) co_return;
  // Both ends are read again after the wait, so the curve starts and ends where they are now.
  const platform::GameObject* start = move->startPos.Get();
  const platform::GameObject* end = move->endPos.Get();
  if (start == nullptr || end == nullptr) co_return;
  move->bezierPointInfo =
      MakeCurve(start->GetTransform().Position(), end->GetTransform().Position());
  move->pathPoint = SamplePath(move->bezierPointInfo, move->pathPointCount);
  // A copy: a later flight of the same object draws a new path.
  const std::vector<glm::vec3> path = move->pathPoint;
  // From here on the flight uses its own copies and handles, so it no longer needs the component,
  // only the object.
  const platform::ObjectHandle target = move->endPos;
  for (const glm::vec3& point : path) {
    platform::GameObject* o = handle.Get();
    if (o == nullptr) co_return;
    o->GetTransform().SetPosition(point);
    co_await platform::NextFrame();
  }
  platform::GameObject* o = handle.Get();
  const platform::GameObject* last = target.Get();
  if (o == nullptr) co_return;
  // Reads the end's position afresh, because it may have moved during the flight. If the end is
  // gone, the object stays at the last sample and is still hidden after the delay.
  if (last != nullptr) o->GetTransform().SetPosition(last->GetTransform().Position());
  co_await platform::Delay(0.1);
  if (platform::GameObject* done = handle.Get()) done->SetActive(false);
}

}  // namespace gobble
