#pragma once
// The entity logic classes the EntityManager can create, by name. The game registers each of
// its logics once (Register<Hero>("Hero")); ShowEntity then names the logic it wants.
//
// Process-wide, like the data row registry, so a registration made anywhere before a show
// serves every EntityManager. Registering the same name with the same class again is a quiet
// no-op; a second class under a taken name is refused with a Warning and the first stays.
// Frame-thread only.
#include "platform/framework/EntityLogic.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace platform {

class EntityLogicRegistry {
 public:
  using CreateFn = std::unique_ptr<EntityLogic> (*)();

  static EntityLogicRegistry& Instance();

  template <class T>
  bool Register(std::string_view name) {
    static_assert(std::is_base_of_v<EntityLogic, T>, "an entity logic derives from EntityLogic");
    return Register(name, std::type_index(typeid(T)),
                    []() -> std::unique_ptr<EntityLogic> { return std::make_unique<T>(); });
  }
  bool Register(std::string_view name, std::type_index type, CreateFn create);

  bool Has(std::string_view name) const;
  // A new logic of the named class, or nullptr when the name is not registered.
  std::unique_ptr<EntityLogic> Create(std::string_view name) const;

 private:
  struct Entry {
    std::type_index type;
    CreateFn create;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
