#pragma once
// Base of every data-table row class, and the registry that finds row classes by name, so a
// table can be created from its name alone ("Food" -> the class registered as "...DRFood").
#include "platform/framework/UserData.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class DataRowBase {
 public:
  virtual ~DataRowBase() = default;
  virtual int Id() const = 0;
  // Fill the row from one text row; false when it does not parse.
  virtual bool ParseDataRow(std::string_view dataRowString, const UserData& userData) = 0;
  // Fill the row from bytes[start, start + length) of the binary encoding.
  virtual bool ParseDataRow(const uint8_t* bytes, size_t start, size_t length,
                            const UserData& userData) = 0;
};

struct DataRowType {
  std::string name;  // the full class name it is registered under
  std::type_index type;
  std::function<std::unique_ptr<DataRowBase>()> make;
};

class DataRowRegistry {
 public:
  static DataRowRegistry& Instance();

  template <class T>
  void Register(std::string name) {
    rows_.insert_or_assign(
        name, DataRowType{name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }});
  }
  // nullptr when no class has that name.
  const DataRowType* Find(std::string_view name) const;
  const DataRowType* Find(std::type_index type) const;

 private:
  std::map<std::string, DataRowType, std::less<>> rows_;
};

}  // namespace platform
