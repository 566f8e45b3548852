#include "ui/UiPoint.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/RectTransform.h"

#include <optional>

namespace gobble::UiPoint {

namespace {

// The centre of the object's rectangle before its transform's offset, from the parent's last
// layout; none while either was never laid out.
std::optional<glm::vec2> BaseCentre(const platform::GameObject& object) {
  const auto* rect = object.GetComponent<platform::RectTransform>();
  const platform::GameObject* parent = object.Parent();
  if (rect == nullptr || parent == nullptr) return std::nullopt;
  const auto* parentRect = parent->GetComponent<platform::RectTransform>();
  if (parentRect == nullptr || !parentRect->WasLaidOut()) return std::nullopt;
  return rect->Compute(parentRect->LastRect()).Center();
}

}  // namespace

glm::vec3 Of(const platform::GameObject& object) {
  const glm::vec3 local = object.GetTransform().LocalPosition();
  if (const auto base = BaseCentre(object)) return {base->x + local.x, base->y + local.y, 0.0f};
  return object.GetTransform().Position();
}

void PlaceAt(platform::GameObject& object, const glm::vec3& point) {
  platform::Transform& t = object.GetTransform();
  const glm::vec3 now = Of(object);
  t.SetLocalPosition(t.LocalPosition() + glm::vec3(point.x - now.x, point.y - now.y, 0.0f));
}

}  // namespace gobble::UiPoint
