#pragma once
// The shared parsing of the game's row classes. A row class derives from GameDataRow<Self>,
// names its table (`TableName`) and lists its columns once, in table order, in a ReadColumns
// template; both encodings then read the same columns in the same order:
//   text:   field 0 ignored (marker), field 1 the Id, field 2 ignored (description), then the
//           columns; fields after the last column are ignored;
//   binary: the Id, then the columns (7-bit integers, length-prefixed strings, one-byte
//           booleans, little-endian floats); bytes after the last column are ignored.
// A row that does not parse reports false; the table reader logs it and fails the table.
#include "core/datatable/DataTableExtension.h"
#include "platform/engine/Log.h"
#include "platform/framework/BinaryReader.h"
#include "platform/framework/DataRowBase.h"
#include "platform/framework/TextRowReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

// Reads the columns of one text row.
class TextColumnReader {
 public:
  explicit TextColumnReader(std::string_view row)
      : reader_(row, DataTableExtension::DataSplitSeparators,
                DataTableExtension::DataTrimSeparators) {}

  // The marker, the Id and the description.
  bool ReadHead(int32_t& id) { return reader_.Skip() && reader_.ReadInt32(id) && reader_.Skip(); }

  bool Read(int32_t& out) { return reader_.ReadInt32(out); }
  bool Read(int64_t& out) { return reader_.ReadInt64(out); }
  bool Read(float& out) { return reader_.ReadFloat(out); }
  bool Read(bool& out) { return reader_.ReadBool(out); }
  bool Read(std::string& out) { return reader_.ReadString(out); }

 private:
  platform::TextRowReader reader_;
};

// Reads the columns of one binary row.
class BinaryColumnReader {
 public:
  BinaryColumnReader(const uint8_t* bytes, size_t length) : reader_(bytes, length) {}

  bool ReadHead(int32_t& id) { return reader_.Read7BitEncodedInt32(id); }

  bool Read(int32_t& out) { return reader_.Read7BitEncodedInt32(out); }
  bool Read(int64_t& out) { return reader_.Read7BitEncodedInt64(out); }
  bool Read(float& out) { return reader_.ReadSingle(out); }
  bool Read(bool& out) { return reader_.ReadBoolean(out); }
  bool Read(std::string& out) { return reader_.ReadString(out); }

  const std::string& Error() const { return reader_.Error(); }

 private:
  platform::BinaryReader reader_;
};

template <class Derived>
class GameDataRow : public platform::DataRowBase {
 public:
  int Id() const override { return id_; }

  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override {
    (void)userData;
    TextColumnReader reader(dataRowString);
    return reader.ReadHead(id_) && static_cast<Derived*>(this)->ReadColumns(reader);
  }

  bool ParseDataRow(const uint8_t* bytes, size_t start, size_t length,
                    const platform::UserData& userData) override {
    (void)userData;
    if (bytes == nullptr) return Fail("no data");
    BinaryColumnReader reader(bytes + start, length);
    if (reader.ReadHead(id_) && static_cast<Derived*>(this)->ReadColumns(reader)) return true;
    return Fail(reader.Error().empty() ? std::string("malformed row") : reader.Error());
  }

 private:
  bool Fail(const std::string& why) const {
    // The table reader reports the failed table; this says what was wrong with the row.
    platform::Log::Warning("DR{} row bytes: {}", Derived::TableName, why);
    return false;
  }

  int32_t id_ = 0;
};

}  // namespace gobble
