#pragma once
// Base of every entity's user data: the serial id, the Entity table row and the local
// placement the entity takes when it shows. The caller makes it (std::make_shared) and hands
// it to a show operation of EntityExtension, which passes it on to the logic's OnShow.
// Derived data classes add the fields of their kind.
#include "platform/framework/UserData.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace gobble {

class EntityData {
 public:
  EntityData(int entityId, int typeId) : id_(entityId), typeId_(typeId) {}
  virtual ~EntityData() = default;

  // The entity's serial id (EntityExtension::GenerateSerialId).
  int Id() const { return id_; }
  // The row id in the Entity table.
  int TypeId() const { return typeId_; }

  glm::vec3 Position{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 Scale{1.0f};

 private:
  int id_;
  int typeId_;
};

// The entity data a show handed over, or nullptr when the user data holds none.
std::shared_ptr<EntityData> EntityDataOf(const platform::UserData& userData);

// The same, as a derived data class; nullptr when it is not one.
template <class T>
std::shared_ptr<T> EntityDataAs(const platform::UserData& userData) {
  return std::dynamic_pointer_cast<T>(EntityDataOf(userData));
}

}  // namespace gobble
