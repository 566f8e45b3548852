#pragma once
// Reads the binary row encoding: 7-bit encoded integers (little-endian groups of 7 bits, high
// bit = more follows), length-prefixed UTF-8 strings, one-byte booleans and little-endian
// floats. Never throws: a read past the end or a malformed integer returns false and leaves
// the reason in Error().
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class BinaryReader {
 public:
  BinaryReader(const uint8_t* bytes, size_t length)
      : data_(bytes), end_(bytes + length), at_(bytes) {}

  bool Read7BitEncodedInt32(int32_t& out);
  bool Read7BitEncodedInt64(int64_t& out);
  bool ReadString(std::string& out);
  bool ReadBoolean(bool& out);
  bool ReadByte(uint8_t& out);
  bool ReadSingle(float& out);
  bool ReadInt64(int64_t& out);  // fixed 8 bytes little-endian (tick counts)

  size_t Position() const { return static_cast<size_t>(at_ - data_); }
  size_t Remaining() const { return static_cast<size_t>(end_ - at_); }
  const std::string& Error() const { return error_; }

  static constexpr const char* kInvalid7BitInt = "7 bit encoded int is invalid.";

 private:
  bool Fail(const char* why);
  const uint8_t* data_;
  const uint8_t* end_;
  const uint8_t* at_;
  std::string error_;
};

// Appends the encodings that BinaryReader reads (used by tools and tests to write tables).
class BinaryWriter {
 public:
  void Write7BitEncodedInt32(int32_t v);
  void Write7BitEncodedInt64(int64_t v);
  void WriteString(const std::string& s);
  void WriteBoolean(bool v) { bytes_.push_back(v ? 1 : 0); }
  void WriteByte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void WriteSingle(float v);
  void WriteInt64(int64_t v);
  const std::string& Bytes() const { return bytes_; }
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace platform
