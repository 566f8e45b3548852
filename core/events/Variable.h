#pragma once
// Holders of one value, used as event payloads and blackboard values. Each holder is a type
// of its own, so an event carrying an IntVariable travels on a different channel from one
// carrying a plain int. A default-made holder holds the zero of its value.
#include <glm/vec3.hpp>

#include <any>
#include <cstdint>
#include <memory>
#include <utility>

namespace gobble {

template <class T>
class Variable {
 public:
  using ValueType = T;

  Variable() = default;
  Variable(T value) : Value(std::move(value)) {}  // NOLINT: implicit on purpose, like a value

  const T& GetValue() const { return Value; }
  void SetValue(T value) { Value = std::move(value); }
  void Reset() { Value = T{}; }

  bool operator==(const Variable& other) const { return Value == other.Value; }

  T Value{};
};

class IntVariable : public Variable<int32_t> {
 public:
  using Variable::Variable;
};

class LongVariable : public Variable<int64_t> {
 public:
  using Variable::Variable;
};

class BoolVariable : public Variable<bool> {
 public:
  using Variable::Variable;
};

class Vector3Variable : public Variable<glm::vec3> {
 public:
  using Variable::Variable;
  Vector3Variable(float x, float y, float z) : Variable(glm::vec3(x, y, z)) {}
};

// An object reference. It holds whatever handle the owner chooses (a std::weak_ptr, a
// std::shared_ptr or a generation-checked handle); never a raw pointer meant to outlive a
// frame. Empty by default and after Reset.
class ObjectVariable {
 public:
  ObjectVariable() = default;
  template <class H>
  explicit ObjectVariable(H handle) : Value(std::move(handle)) {}

  bool HasValue() const { return Value.has_value(); }
  void Reset() { Value.reset(); }

  template <class H>
  void Set(H handle) {
    Value = std::move(handle);
  }
  // The held handle when it is of type H, else nullptr.
  template <class H>
  const H* As() const {
    return std::any_cast<H>(&Value);
  }
  // The object when a weak or shared pointer to T is held and the object is still alive.
  template <class T>
  std::shared_ptr<T> Lock() const {
    if (const auto* weak = std::any_cast<std::weak_ptr<T>>(&Value)) return weak->lock();
    if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&Value)) return *shared;
    return nullptr;
  }

  std::any Value;
};

}  // namespace gobble
