#pragma once
// Data tables: rows of one row class, found by id, kept in file order.
//
// DataTableBase holds the rows of one table; DataTable<T> is the typed, read-only view that
// game code keeps (it holds the table weakly and turns empty when the table is destroyed).
// DataTableManager creates tables by row type (with an optional instance name for a second
// table of the same class), reads their data through the ResourceLoader and announces the
// outcome on the EventPool (LoadDataTableSuccess/FailureEventArgs).
//
// Encodings, chosen by the asset's extension:
// - text (anything but ".bytes"): one row per line, "\n" or "\r\n"; a line whose first
//   character is '#' is a comment; a final newline adds no row; a UTF-8 byte order mark at the
//   start of the file is ignored;
// - binary (".bytes"): rows each preceded by their byte length as a 7-bit encoded integer.
// A table loads whole or not at all: rows are parsed into a fresh list that replaces the old
// rows only when every row parsed and every id is unique.
#include "platform/framework/DataRowBase.h"
#include "platform/framework/LoadCallbacks.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/UserData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class EventPool;
class ResourceLoader;

enum class DataTableEncoding { Text, Binary };

class DataTableBase {
 public:
  DataTableBase(DataRowType rowType, std::string name);
  DataTableBase(const DataTableBase&) = delete;
  DataTableBase& operator=(const DataTableBase&) = delete;

  const DataRowType& RowType() const { return rowType_; }
  // The instance name ("" for the table of the class).
  const std::string& Name() const { return name_; }
  // The row class name, followed by "." and the instance name when there is one.
  const std::string& FullName() const { return fullName_; }

  size_t Count() const { return rows_.size(); }
  bool HasDataRow(int id) const { return index_.Find(id) != RowIndex::kNone; }
  // nullptr when there is no row with that id.
  const DataRowBase* GetDataRowBase(int id) const;
  const std::vector<std::unique_ptr<DataRowBase>>& Rows() const { return rows_; }

  // Parses a whole table from memory and, only if all of it parses, replaces the rows.
  // On failure logs an Error line, leaves the rows as they were and returns the reason.
  bool ParseData(std::string_view data, DataTableEncoding encoding, const UserData& userData,
                 std::string& errorMessage);

  // The encoding an asset name implies: ".bytes" is binary, anything else text.
  static DataTableEncoding EncodingOf(std::string_view assetName);

 private:
  using RowList = std::vector<std::unique_ptr<DataRowBase>>;
  // Id -> position in the row list. Tables number their rows 1, 2, 3 ... with few gaps, so
  // ids spanning at most twice the row count go into a direct array; others into a sorted
  // list searched by halves. Either is built with a few allocations, not one per row.
  class RowIndex {
   public:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // False with the offending id in `duplicate` when two rows share an id.
    bool Build(const std::vector<int>& ids, int& duplicate);
    size_t Find(int id) const;

   private:
    int64_t minId_ = 0;
    std::vector<uint32_t> dense_;  // position + 1, 0 for none
    std::vector<std::pair<int, uint32_t>> sparse_;
  };
  bool ParseText(std::string_view data, const UserData& userData, RowList& rows,
                 std::vector<int>& ids, std::string& errorMessage) const;
  bool ParseBinary(std::string_view data, const UserData& userData, RowList& rows,
                   std::vector<int>& ids, std::string& errorMessage) const;
  bool BuildIndex(const std::vector<int>& ids, RowIndex& index, std::string& errorMessage) const;

  DataRowType rowType_;
  std::string name_;
  std::string fullName_;
  RowList rows_;
  RowIndex index_;
};

// Typed read-only view of a table of rows of class T. Empty (Valid() false) when the table
// does not exist or has been destroyed; every query on an empty view answers "nothing".
template <class T>
class DataTable {
 public:
  DataTable() = default;
  explicit DataTable(std::weak_ptr<DataTableBase> table) : table_(std::move(table)) {}

  bool Valid() const { return !table_.expired(); }
  explicit operator bool() const { return Valid(); }

  std::string Name() const {
    auto t = table_.lock();
    return t ? t->Name() : std::string();
  }
  size_t Count() const {
    auto t = table_.lock();
    return t ? t->Count() : 0;
  }
  bool HasDataRow(int id) const {
    auto t = table_.lock();
    return t && t->HasDataRow(id);
  }
  // nullptr when absent. The row lives as long as the table holds it.
  const T* GetDataRow(int id) const {
    auto t = table_.lock();
    return t ? static_cast<const T*>(t->GetDataRowBase(id)) : nullptr;
  }
  // Every row in table (file) order.
  std::vector<const T*> GetAllDataRows() const {
    std::vector<const T*> out;
    if (auto t = table_.lock()) {
      out.reserve(t->Count());
      for (const auto& row : t->Rows()) out.push_back(static_cast<const T*>(row.get()));
    }
    return out;
  }

 private:
  std::weak_ptr<DataTableBase> table_;
};

class DataTableManager : public ServiceComponent {
 public:
  DataTableManager() = default;
  DataTableManager(ResourceLoader* loader, EventPool* events) : loader_(loader), events_(events) {}

  void SetResourceLoader(ResourceLoader* loader) { loader_ = loader; }
  void SetEventPool(EventPool* events) { events_ = events; }

  // Creates an empty table; nullptr (and a Warning) when that table already exists. The
  // pointer is for use within the call; keep a DataTable<T> view across frames.
  DataTableBase* CreateDataTable(const DataRowType& rowType, std::string_view name = "");
  // For a row class T: uses its registered type, or registers nothing and makes plain T rows.
  template <class T>
  DataTableBase* CreateDataTable(std::string_view name = "") {
    if (const DataRowType* known = DataRowRegistry::Instance().Find(std::type_index(typeid(T))))
      return CreateDataTable(*known, name);
    return CreateDataTable(DataRowType{typeid(T).name(), std::type_index(typeid(T)),
                                       [] { return std::make_unique<T>(); }},
                           name);
  }

  bool HasDataTable(std::type_index rowType, std::string_view name = "") const;
  template <class T>
  bool HasDataTable(std::string_view name = "") const {
    return HasDataTable(std::type_index(typeid(T)), name);
  }

  DataTableBase* GetDataTableBase(std::type_index rowType, std::string_view name = "") const;
  template <class T>
  DataTable<T> GetDataTable(std::string_view name = "") const {
    return DataTable<T>(Find(std::type_index(typeid(T)), name));
  }

  bool DestroyDataTable(std::type_index rowType, std::string_view name = "");
  template <class T>
  bool DestroyDataTable(std::string_view name = "") {
    return DestroyDataTable(std::type_index(typeid(T)), name);
  }

  size_t Count() const { return tables_.size(); }

  // Loads the table's data through the ResourceLoader and parses it on completion, then
  // fires LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs (sender: this
  // manager) with the asset name and `userData`. Returns false, logging an Error, when no
  // loader or event pool is set (nothing is queued then).
  bool ReadData(DataTableBase& table, const std::string& assetName, int priority,
                UserData userData = {});

 private:
  using Key = std::pair<std::type_index, std::string>;
  std::shared_ptr<DataTableBase> Find(std::type_index rowType, std::string_view name) const;
  void OnLoaded(const std::weak_ptr<DataTableBase>& table, const std::string& tableName,
                const std::string& assetName, const std::string& data, float duration,
                const UserData& userData);
  void Fail(const std::string& tableName, const std::string& assetName, const std::string& message,
            const UserData& userData);

  ResourceLoader* loader_ = nullptr;
  EventPool* events_ = nullptr;
  std::map<Key, std::shared_ptr<DataTableBase>> tables_;
  // Pending loads hold this weakly, so a load finishing after the manager is gone does nothing.
  LoadGuard loadGuard_;
};

}  // namespace platform
