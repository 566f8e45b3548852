#pragma once
// Moves its object from `startPos` to `endPos` (world positions of the two transforms) along a
// quadratic Bezier curve that bows to one side: the control point is the midpoint moved left
// by a random one to three times the height the flight climbs. One sample a frame
// (`pathPointCount` of them), then the object sits exactly on `endPos`, waits 0.1 s and hides.
// The object hides itself when the component first goes live; layout events call Move().
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace gobble {

struct BezierPointInfo {
  glm::vec3 StartPoint{0.0f};
  glm::vec3 EndPoint{0.0f};
  glm::vec3 CenterPoint{0.0f};
};

class ParticleMove : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "ParticleMove";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int32_t kPathPointCount = 40;

  ParticleMove() = default;
  ParticleMove(const ParticleMove& other)
      : Component(other),
        startPos(other.startPos),
        endPos(other.endPos),
        pathPointCount(other.pathPointCount) {}

  // The control points for a flight from `start` to `end`, the bow drawn between dy and 3 dy
  // (dy = end.y - start.y).
  static BezierPointInfo MakeCurve(const glm::vec3& start, const glm::vec3& end);
  // `count` points of the curve at t = i / count, i = 0 .. count - 1.
  static std::vector<glm::vec3> SamplePath(const BezierPointInfo& curve, int32_t count);

  // Starts a flight (not awaited); a new one runs beside any that is still going.
  void Move();

  platform::ObjectHandle startPos;
  platform::ObjectHandle endPos;
  BezierPointInfo bezierPointInfo;
  std::vector<glm::vec3> pathPoint;
  int32_t pathPointCount = kPathPointCount;

 protected:
  void OnEnable() override;

 private:
  static platform::Task<> MoveTask(platform::ComponentHandle<ParticleMove> self);

  bool started_ = false;
};

}  // namespace gobble
