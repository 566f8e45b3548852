/*
 * Reads and writes primitive values as bytes, lowest byte first, with variable-length integers and
 * length-prefixed strings. The reader moves at_ toward end_; a failed read records a message
 * through Fail, returns false and leaves its output argument unchanged. It does not rewind, so
 * bytes of a half-read value stay consumed. The writer appends to bytes_ in the matching layout,
 * and values must be read in the order they were written.
 */
#include "platform/framework/BinaryReader.h"

#include <cstring>

namespace platform {

bool BinaryReader::Fail(const char* why) {
  error_ = why;
  return false;
}

bool BinaryReader::Read7BitEncodedInt32(int32_t& out) {
  uint32_t value = 0;
  // Each byte holds seven bits, low group first, and its top bit says that more follow. 0xAC 0x02
  // gives 44 + (2 << 7) = 300.
  for (int shift = 0; shift < 35; shift += 7) {
    if (at_ >= end_) return Fail("Unexpected end of data.");
    uint8_t b = *at_++;
    value |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) {
      out = static_cast<int32_t>(value);
      return true;
    }
  }
  return Fail(kInvalid7BitInt);  // a sixth byte would be needed
}

bool BinaryReader::Read7BitEncodedInt64(int64_t& out) {
  uint64_t value = 0;
  // Ten bytes at most, since nine groups of seven cover only 63 bits.
  for (int shift = 0; shift < 70; shift += 7) {
    if (at_ >= end_) return Fail("Unexpected end of data.");
    uint8_t b = *at_++;
    value |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) {
      out = static_cast<int64_t>(value);
      return true;
    }
  }
  return Fail(kInvalid7BitInt);
}

bool BinaryReader::ReadString(std::string& out) {
  int32_t length = 0;
  if (!Read7BitEncodedInt32(length)) return false;
  // Tested before the cast to size_t, which would turn -1 into a huge count and report the wrong
  // error.
  if (length < 0) return Fail("Negative string length.");
  if (Remaining() < static_cast<size_t>(length)) return Fail("Unexpected end of data.");
  out.assign(reinterpret_cast<const char*>(at_), static_cast<size_t>(length));
  at_ += length;
  return true;
}

bool BinaryReader::ReadBoolean(bool& out) {
  uint8_t b = 0;
  if (!ReadByte(b)) return false;
  out = b != 0;
  return true;
}

bool BinaryReader::ReadByte(uint8_t& out) {
  if (at_ >= end_) return Fail("Unexpected end of data.");
  out = *at_++;
  return true;
}

bool BinaryReader::ReadSingle(float& out) {
  if (Remaining() < 4) return Fail("Unexpected end of data.");
  // Assembled by shifts, so the result does not depend on the host's byte order or on the
  // alignment of at_.
  uint32_t bits = static_cast<uint32_t>(at_[0]) | static_cast<uint32_t>(at_[1]) << 8 |
                  static_cast<uint32_t>(at_[2]) << 16 | static_cast<uint32_t>(at_[3]) << 24;
  std::memcpy(&out, &bits, 4);
  at_ += 4;
  return true;
}

bool BinaryReader::ReadInt64(int64_t& out) {
  if (Remaining() < 8) return Fail("Unexpected end of data.");
  uint64_t bits = 0;
  // Starts from the last byte, so at_[0] ends up lowest.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | at_[i];
  out = static_cast<int64_t>(bits);
  at_ += 8;
  return true;
}

void BinaryWriter::Write7BitEncodedInt32(int32_t v) {
  // Unsigned, so the shift fills with zeros and the loop ends for negative values too; -1 takes
  // five bytes.
  uint32_t u = static_cast<uint32_t>(v);
  while (u >= 0x80) {
    bytes_.push_back(static_cast<char>((u & 0x7F) | 0x80));
    u >>= 7;
  }
  bytes_.push_back(static_cast<char>(u));
}

void BinaryWriter::Write7BitEncodedInt64(int64_t v) {
  uint64_t u = static_cast<uint64_t>(v);
  while (u >= 0x80) {
    bytes_.push_back(static_cast<char>((u & 0x7F) | 0x80));
    u >>= 7;
  }
  bytes_.push_back(static_cast<char>(u));
}

void BinaryWriter::WriteString(const std::string& s) {
  // The prefix counts bytes, not characters, as ReadString expects.
  Write7BitEncodedInt32(static_cast<int32_t>(s.size()));
  bytes_ += s;
}

void BinaryWriter::WriteSingle(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>(bits >> (8 * i) & 0xFF));
}

void BinaryWriter::WriteInt64(int64_t v) {
  uint64_t bits = static_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<char>(bits >> (8 * i) & 0xFF));
}

}  // namespace platform
