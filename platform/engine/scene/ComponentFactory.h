#pragma once
// The registry of component types that object-tree files may name.
//
// Each type registers under its T::kTypeName with a read function that takes its fields from
// the JSON of a component entry (see ComponentFields) and declares the references to other
// objects of the same tree, which the loader resolves once the whole tree is known. A
// registered type must be default- and copy-constructible: the loader reads a prototype once
// per file and instantiates copies of it.
//
//   factory.Register<Follow>([](Follow& f, ComponentFields& in) {
//     f.speed = in.Float("speed", 1.0f);
//     in.Ref("target", &Follow::target);  // an ObjectHandle field
//   });
#include "platform/engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class ComponentFields;

class ComponentFactory {
 public:
  using CreateFn = std::unique_ptr<Component> (*)();
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);
  using ReadFn = std::function<void(Component&, ComponentFields&)>;

  struct Entry {
    std::string typeName;
    CreateFn create = nullptr;
    CloneFn clone = nullptr;
    ReadFn read;  // may be empty: a component without fields
  };

  template <class T>
  bool Register(std::function<void(T&, ComponentFields&)> read = {}) {
    static_assert(std::is_base_of_v<Component, T>, "a component derives from Component");
    static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                  "the loader makes components by default construction and copies prototypes");
    Entry entry;
    entry.typeName = std::string(T::kTypeName);
    entry.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    entry.clone = [](const Component& prototype) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(prototype));
    };
    if (read) {
      entry.read = [read = std::move(read)](Component& c, ComponentFields& in) {
        read(static_cast<T&>(c), in);
      };
    }
    return Register(std::move(entry));
  }

  // False with a Warning when the name is empty, taken, or create/clone is missing; the first
  // registration of a name stays.
  bool Register(Entry entry);

  const Entry* Find(std::string_view typeName) const;
  // A default-constructed component of a registered type, or nullptr.
  std::unique_ptr<Component> Create(std::string_view typeName) const;
  std::vector<std::string> TypeNames() const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
