#pragma once
// What a component's read function sees while an object-tree file loads: the JSON fields of
// one component entry, with typed getters, and a way to declare references to other objects
// of the same tree.
//
// Getters return the fallback when the field is absent; a field of the wrong shape gives a
// Warning naming the file, the object, the component and the field, and the fallback. Fields
// nobody read are reported the same way once the read function returns (a misspelt name), unless
// the function took the raw JSON through Json().
//
// References: Ref / RefList bind a handle field of the component to another object of the tree,
// written as "#id" (the object whose "id" is id), a path of names ("Body/Head": below the root
// of a template, or starting with a root's name in a scene file), or "." for the template's
// root. null leaves the handle empty. The loader resolves them once the whole tree is read and
// sets them on every instance before any of its components goes live; a reference to no object
// of the tree (or to one without the wanted component) is a Warning and stays empty. In a
// RefList the array keeps its length and a dangling element stays an empty handle, so indexes
// keep their meaning.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ComponentFields {
 public:
  // Sets a resolved reference on a fresh instance of the component.
  using ApplyFn = std::function<void(Component& self, GameObject& target)>;
  // Whether the target's prototype components satisfy the reference (nullptr: any object).
  using CheckFn = bool (*)(const std::vector<std::unique_ptr<Component>>& targetPrototypes);

  // What the loader tells the fields about their place; `resolve` maps a reference text to
  // a node of the tree (-1 for none).
  struct Place {
    std::string_view assetName;
    std::string_view objectPath;
    std::string_view typeName;
    std::function<int(std::string_view)> resolve;
  };
  struct Reference {
    std::string field;
    std::string text;
    int target = -1;
    ApplyFn apply;
    CheckFn check = nullptr;
  };

  ComponentFields(const nlohmann::json& fields, Component& self, Place place);

  bool Has(std::string_view key) const;
  float Float(std::string_view key, float fallback) const;
  int Int(std::string_view key, int fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, std::string_view fallback = {}) const;
  glm::vec2 Vec2(std::string_view key, const glm::vec2& fallback) const;
  glm::vec3 Vec3(std::string_view key, const glm::vec3& fallback) const;
  glm::vec4 Vec4(std::string_view key, const glm::vec4& fallback) const;
  // [r, g, b] or [r, g, b, a]; alpha 1 when left out.
  glm::vec4 Color(std::string_view key, const glm::vec4& fallback) const;
  // [x, y, z] Euler degrees (see EulerAngles.h) or [x, y, z, w] quaternion.
  glm::quat Rotation(std::string_view key, const glm::quat& fallback) const;
  std::vector<float> Floats(std::string_view key) const;
  std::vector<int> Ints(std::string_view key) const;
  std::vector<std::string> Strings(std::string_view key) const;
  // The raw value of one field (nullptr when absent), or of the whole entry. Json() turns off
  // the unread-field report, since the caller reads on its own.
  const nlohmann::json* Field(std::string_view key) const;
  const nlohmann::json& Json() const;

  // A Warning about this component, with the file, object and component named.
  void Warn(std::string_view problem) const;

  template <class T>
  void Ref(std::string_view key, ObjectHandle T::*field) {
    if (const nlohmann::json* value = Field(key)) {
      AddReference(std::string(key), *value, [field](Component& self, GameObject& target) {
        static_cast<T&>(self).*field = target.Handle();
      });
    }
  }
  template <class T, class U>
  void Ref(std::string_view key, ComponentHandle<U> T::*field) {
    if (const nlohmann::json* value = Field(key)) {
      AddReference(
          std::string(key), *value,
          [field](Component& self, GameObject& target) {
            static_cast<T&>(self).*field = ComponentHandle<U>(target.GetComponent<U>());
          },
          &HasPrototype<U>);
    }
  }
  template <class T>
  void RefList(std::string_view key, std::vector<ObjectHandle> T::*field) {
    const nlohmann::json* value = ListField(key);
    if (value == nullptr) return;
    const size_t count = ListSize(*value);
    (static_cast<T&>(*self_).*field).assign(count, ObjectHandle());
    for (size_t i = 0; i < count; ++i) {
      AddReference(ElementName(key, i), ListElement(*value, i),
                   [field, i](Component& self, GameObject& t) {
                     (static_cast<T&>(self).*field)[i] = t.Handle();
                   });
    }
  }
  template <class T, class U>
  void RefList(std::string_view key, std::vector<ComponentHandle<U>> T::*field) {
    const nlohmann::json* value = ListField(key);
    if (value == nullptr) return;
    const size_t count = ListSize(*value);
    (static_cast<T&>(*self_).*field).assign(count, ComponentHandle<U>());
    for (size_t i = 0; i < count; ++i) {
      AddReference(
          ElementName(key, i), ListElement(*value, i),
          [field, i](Component& self, GameObject& t) {
            (static_cast<T&>(self).*field)[i] = ComponentHandle<U>(t.GetComponent<U>());
          },
          &HasPrototype<U>);
    }
  }

  // For the loader.
  std::vector<Reference>& References() { return references_; }
  // Names of fields nobody read (empty after Json() was called); "type" and "enabled" are the
  // loader's own.
  std::vector<std::string> UnreadFields() const;

 private:
  template <class U>
  static bool HasPrototype(const std::vector<std::unique_ptr<Component>>& prototypes) {
    for (const auto& p : prototypes)
      if (dynamic_cast<const U*>(p.get()) != nullptr) return true;
    return false;
  }
  static std::string ElementName(std::string_view key, size_t index);
  // An array's length and elements, out of line so this header needs only the JSON type's
  // declaration (the full header is one of the heaviest the build parses).
  static size_t ListSize(const nlohmann::json& list);
  static const nlohmann::json& ListElement(const nlohmann::json& list, size_t index);

  const nlohmann::json* ListField(std::string_view key) const;
  void AddReference(std::string field, const nlohmann::json& value, ApplyFn apply,
                    CheckFn check = nullptr);
  void WarnField(std::string_view key, std::string_view expected) const;
  bool Numbers(std::string_view key, size_t minCount, size_t maxCount, float* out,
               size_t& count) const;

  const nlohmann::json& fields_;
  Component* self_;
  Place place_;
  std::vector<Reference> references_;
  mutable std::vector<std::string> read_;
  mutable bool readRaw_ = false;
};

}  // namespace platform
