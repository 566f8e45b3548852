/*
 * Turns loaded asset data into rows that can be found by id. ReadData hands the loader two
 * callbacks and returns; when the load ends, OnLoaded parses the data into the table or Fail
 * reports the reason, and the outcome goes out on the event pool. Parsing fills local row, id and
 * index objects, and ParseData moves them into the table as its last step. The row list and the
 * index must change together, because the index stores positions in that list. A table must be
 * created in the manager before ReadData accepts it.
 */
#include "platform/framework/DataTableManager.h"

#include "platform/engine/Log.h"
#include "platform/framework/BinaryReader.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceLoader.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBinaryExtension = ".bytes";

}  // namespace

DataTableBase::DataTableBase(DataRowType rowType, std::string name)
    : rowType_(std::move(rowType)), name_(std::move(name)) {
  fullName_ = name_.empty() ? rowType_.name : rowType_.name + "." + name_;
}

// The row belongs to rows_, so the pointer dangles once a later successful ParseData replaces the
// rows or the table is destroyed.
const DataRowBase* DataTableBase::GetDataRowBase(int id) const {
  const size_t at = index_.Find(id);
  return at == RowIndex::kNone ? nullptr : rows_[at].get();
}

DataTableEncoding DataTableBase::EncodingOf(std::string_view assetName) {
  // The length test must come first: for a shorter name the subtraction would wrap and substr
  // would throw. The comparison is case-sensitive, so "Food.BYTES" counts as text.
  const bool binary =
      assetName.size() >= kBinaryExtension.size() &&
      assetName.substr(assetName.size() - kBinaryExtension.size()) == kBinaryExtension;
  return binary ? DataTableEncoding::Binary : DataTableEncoding::Text;
}

bool DataTableBase::ParseData(std::string_view data, DataTableEncoding encoding,
                              const UserData& userData, std::string& errorMessage) {
  RowList rows;
  std::vector<int> ids;  // beside the rows, so indexing never revisits the row objects
  RowIndex index;
  // Row classes are outside code: whatever one throws is reported as this table's failure
  // instead of leaving the frame loop.
  try {
    const bool parsed = encoding == DataTableEncoding::Text
                            ? ParseText(data, userData, rows, ids, errorMessage)
                            : ParseBinary(data, userData, rows, ids, errorMessage);
    // Ids are checked only after every row has parsed. Data without any rows passes both steps, so
    // it succeeds and leaves the table empty.
    if (!parsed || !BuildIndex(ids, index, errorMessage)) return false;
  } catch (const std::exception& e) {
    errorMessage =
        encoding == DataTableEncoding::Text
            ? fmt::format("Can not parse data table string with exception '{}'.", e.what())
            : fmt::format("Can not parse data table bytes with exception '{}'.", e.what());
    Log::Error("{}", errorMessage);
    return false;
  }
  // Nothing after this point can report failure. The old rows are destroyed here, so row pointers
  // taken before the call must not be used after it.
  rows_ = std::move(rows);
  index_ = std::move(index);
  return true;
}

bool DataTableBase::ParseText(std::string_view data, const UserData& userData, RowList& rows,
                              std::vector<int>& ids, std::string& errorMessage) const {
  if (data.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    data.remove_prefix(kByteOrderMark.size());
  const char* at = data.data();
  const char* const end = at + data.size();
  // Counting lines first costs little next to parsing them and saves regrowing the lists.
  size_t lines = 1;
  // Gives an upper bound, as comments, blank lines and the end of the data are counted too:
  // "a\nb\n" counts 3 for two rows.
  for (const char* p = at; p < end; ++lines) {
    const void* newline = std::memchr(p, '\n', static_cast<size_t>(end - p));
    if (newline == nullptr) break;
    p = static_cast<const char*>(newline) + 1;
  }
  rows.reserve(lines);
  ids.reserve(lines);
  while (at < end) {
    const auto* newline =
        static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
    const char* lineEnd = newline != nullptr ? newline : end;
    std::string_view line(at, static_cast<size_t>(lineEnd - at));
    at = newline != nullptr ? newline + 1 : end;  // a final newline ends the loop: no empty row
    // Must run before the blank test, or an empty line ending in "\r\n" would reach the row parser
    // as "\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only the very first character counts: a line with a space before '#' is parsed as a row.
    if (!line.empty() && line.front() == '#') continue;
    // A blank line (a file's trailing empty line, a gap between rows) holds no row.
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    // Each line gets its own new object. A maker that returns null is treated like a row that does
    // not parse.
    std::unique_ptr<DataRowBase> row = rowType_.make();
    if (!row || !row->ParseDataRow(line, userData)) {
      errorMessage = fmt::format("Can not parse data row string '{}'.", line);
      Log::Error("{}", errorMessage);
      return false;
    }
    // The id is read after the parse, since parsing is what fills the row. ids[i] must stay the id
    // of rows[i], because the index is built from positions in ids.
    ids.push_back(row->Id());
    rows.push_back(std::move(row));
  }
  return true;
}

bool DataTableBase::ParseBinary(std::string_view data, const UserData& userData, RowList& rows,
                                std::vector<int>& ids, std::string& errorMessage) const {
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  const size_t size = data.size();
  size_t at = 0;
  while (at < size) {
    int32_t length = 0;
    // A clear high bit means that no further length byte follows. Longer lengths go through the
    // reader: 0xAC 0x02 is 44 + 2 * 128 = 300, and the row then starts two bytes on.
    if (bytes[at] < 0x80) {
      length = bytes[at++];  // the usual row is shorter than 128 bytes: a one-byte length
    } else if (BinaryReader prefix(bytes + at, size - at); prefix.Read7BitEncodedInt32(length)) {
      at += prefix.Position();
    } else {
      // An over-long length keeps the reader's own text; a cut-off one is a bad row.
      errorMessage = prefix.Error() == BinaryReader::kInvalid7BitInt
                         ? std::string(BinaryReader::kInvalid7BitInt)
                         : std::string("Can not parse data row bytes.");
      Log::Error("{}", errorMessage);
      return false;
    }
    std::unique_ptr<DataRowBase> row;
    // The length is checked before any row sees it: a row must never read past the data.
    if (length < 0 || static_cast<size_t>(length) > size - at || !(row = rowType_.make()) ||
        !row->ParseDataRow(bytes, at, static_cast<size_t>(length), userData)) {
      errorMessage = "Can not parse data row bytes.";
      Log::Error("{}", errorMessage);
      return false;
    }
    // Moves on by the stated length, however many bytes the row really used, so a row that ignores
    // trailing bytes does not shift the next one.
    at += static_cast<size_t>(length);
    ids.push_back(row->Id());
    rows.push_back(std::move(row));
  }
  return true;
}

bool DataTableBase::BuildIndex(const std::vector<int>& ids, RowIndex& index,
                               std::string& errorMessage) const {
  int duplicate = 0;
  if (index.Build(ids, duplicate)) return true;
  errorMessage =
      fmt::format("Data table '{}' has more than one row with id '{}'.", fullName_, duplicate);
  Log::Error("{}", errorMessage);
  return false;
}

// Chooses the layout from the id span. Ids 1, 2, 5 span 4, below 2 * 3, so dense_ becomes {1, 2,
// 0, 0, 3}; ids 1, 2, 100 span 99 and go into sparse_. Only one of the two is filled, and Find
// relies on that. After a false return the index is half built and must be dropped, as ParseData
// does with its local one.
bool DataTableBase::RowIndex::Build(const std::vector<int>& ids, int& duplicate) {
  dense_.clear();
  sparse_.clear();
  if (ids.empty()) return true;
  // 64-bit, because the distance between a very negative and a very large id does not fit in an
  // int.
  int64_t low = ids[0];
  int64_t high = low;
  for (int id : ids) {
    low = std::min<int64_t>(low, id);
    high = std::max<int64_t>(high, id);
  }
  minId_ = low;
  if (high - low < 2 * static_cast<int64_t>(ids.size())) {
    dense_.assign(static_cast<size_t>(high - low + 1), 0);
    for (size_t i = 0; i < ids.size(); ++i) {
      // A slot already taken means a repeated id, so the first repeat in file order is the one
      // reported.
      uint32_t& slot = dense_[static_cast<size_t>(ids[i] - low)];
      if (slot != 0) {
        duplicate = ids[i];
        return false;
      }
      slot = static_cast<uint32_t>(i + 1);
    }
    return true;
  }
  sparse_.reserve(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) sparse_.emplace_back(ids[i], static_cast<uint32_t>(i));
  // Sorting puts equal ids side by side, so the loop below needs to compare neighbours only. Here
  // the smallest repeated id is reported.
  std::sort(sparse_.begin(), sparse_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < sparse_.size(); ++i) {
    if (sparse_[i].first == sparse_[i - 1].first) {
      duplicate = sparse_[i].first;
      return false;
    }
  }
  return true;
}

// With dense_ {1, 2, 0, 0, 3} and minId_ 1, id 5 reads slot 4, finds 3 and returns position 2; id
// 3 reads a 0 and returns kNone. With no rows both lists are empty, and the search below ends in
// kNone.
size_t DataTableBase::RowIndex::Find(int id) const {
  if (!dense_.empty()) {
    // Widened before subtracting, so an id far from minId_ gives a value out of range instead of
    // overflowing.
    const int64_t at = int64_t{id} - minId_;
    if (at < 0 || at >= static_cast<int64_t>(dense_.size())) return kNone;
    const uint32_t slot = dense_[static_cast<size_t>(at)];
    return slot == 0 ? kNone : slot - 1;
  }
  auto it = std::lower_bound(sparse_.begin(), sparse_.end(), id,
                             [](const auto& entry, int key) { return entry.first < key; });
  return it != sparse_.end() && it->first == id ? it->second : kNone;
}

DataTableBase* DataTableManager::CreateDataTable(const DataRowType& rowType,
                                                 std::string_view name) {
  // The row type is part of the key, so two row classes can each have a table of the same name.
  Key key{rowType.type, std::string(name)};
  if (tables_.find(key) != tables_.end()) {
    Log::Warning("Already exist data table '{}'.",
                 name.empty() ? rowType.name : rowType.name + "." + std::string(name));
    return nullptr;
  }
  auto table = std::make_shared<DataTableBase>(rowType, std::string(name));
  // Taken before the move below, which leaves the local pointer empty.
  DataTableBase* raw = table.get();
  tables_.emplace(std::move(key), std::move(table));
  return raw;
}

std::shared_ptr<DataTableBase> DataTableManager::Find(std::type_index rowType,
                                                      std::string_view name) const {
  auto it = tables_.find(Key{rowType, std::string(name)});
  return it == tables_.end() ? nullptr : it->second;
}

bool DataTableManager::HasDataTable(std::type_index rowType, std::string_view name) const {
  return tables_.find(Key{rowType, std::string(name)}) != tables_.end();
}

// The temporary shared pointer ends with this statement; the map's own reference keeps the table
// alive, so the result is good until the table is destroyed.
DataTableBase* DataTableManager::GetDataTableBase(std::type_index rowType,
                                                  std::string_view name) const {
  return Find(rowType, name).get();
}

// Drops the manager's reference. Loads still pending for the table hold it weakly and end in a
// failure event.
bool DataTableManager::DestroyDataTable(std::type_index rowType, std::string_view name) {
  return tables_.erase(Key{rowType, std::string(name)}) > 0;
}

bool DataTableManager::ReadData(DataTableBase& table, const std::string& assetName, int priority,
                                UserData userData) {
  if (loader_ == nullptr || events_ == nullptr) {
    Log::Error("Can not read data table '{}' from '{}': no resource loader or event pool.",
               table.FullName(), assetName);
    return false;
  }
  // Serves two purposes: it proves that this very object is registered, not just one with the same
  // type and name, and it yields the ownership that the weak handle needs.
  std::shared_ptr<DataTableBase> owned = Find(table.RowType().type, table.Name());
  if (owned.get() != &table) {
    Log::Error("Can not read data table '{}' from '{}': the table is not in this manager.",
               table.FullName(), assetName);
    return false;
  }
  // The load keeps a weak handle: a table destroyed meanwhile is reported, never touched.
  std::weak_ptr<DataTableBase> weakTable = owned;
  // Copied so that a failure can still name the table after it is gone.
  const std::string tableName = table.FullName();
  auto onLoaded = [this, weakTable, tableName](const std::string& name, const std::string& data,
                                               float duration, const UserData& ud) {
    OnLoaded(weakTable, tableName, name, data, duration, ud);
  };
  auto onFailed = [this, tableName](const std::string& name, const std::string& message,
                                    const UserData& ud) { Fail(tableName, name, message, ud); };
  // The true returned below means only that the load was requested; the result arrives as an
  // event.
  loader_->LoadAsset(assetName, priority,
                     loadGuard_.Callbacks(std::move(onLoaded), std::move(onFailed)),
                     std::move(userData));
  return true;
}

void DataTableManager::OnLoaded(const std::weak_ptr<DataTableBase>& weakTable,
                                const std::string& tableName, const std::string& assetName,
                                const std::string& data, float duration, const UserData& userData) {
  // The lock keeps the table alive through the parse, even if it is removed from the manager
  // meanwhile.
  std::shared_ptr<DataTableBase> table = weakTable.lock();
  if (!table) {
    const std::string message =
        fmt::format("Data table '{}' was destroyed before its data loaded.", tableName);
    Log::Warning("{}", message);
    Fail(tableName, assetName, message, userData);
    return;
  }
  const auto started = std::chrono::steady_clock::now();
  std::string message;
  if (!table->ParseData(data, DataTableBase::EncodingOf(assetName), userData, message)) {
    Fail(tableName, assetName, message, userData);
    return;
  }
  // The reported duration covers loading and parsing: 0.25 s of load and 0.05 s of parse give
  // 0.30.
  const float parseSeconds =
      std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  if (events_ == nullptr) return;  // the pool was taken away meanwhile: nobody to tell
  events_->Fire(this, LoadDataTableSuccessEventArgs::Create(tableName, assetName,
                                                            duration + parseSeconds, userData));
}

// Shared by failed loads, failed parses and destroyed tables. It writes no log line itself. The
// pool is tested again because it may have been unset since ReadData checked it.
void DataTableManager::Fail(const std::string& tableName, const std::string& assetName,
                            const std::string& message, const UserData& userData) {
  if (events_ == nullptr) return;
  events_->Fire(this,
                LoadDataTableFailureEventArgs::Create(tableName, assetName, message, userData));
}

}  // namespace platform
