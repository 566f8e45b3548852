/*
 * Reads vectors, quaternions, rectangles and colours from comma-separated text cells and from
 * consecutive values in a byte stream. The text parsers return an optional that is empty when the
 * text is bad. The binary readers return a bool and fill an out parameter, which keeps its old
 * value when data runs short. Reads advance one shared position, so they have to follow the order
 * of the writes.
 */
#include "core/datatable/BinaryReaderExtension.h"
#include "core/datatable/DataTableExtension.h"
#include "platform/framework/BinaryReader.h"

#include <gtest/gtest.h>

#include <string>

namespace gobble {
namespace {

using namespace DataTableExtension;

TEST(DataTableExtension, CompositeTextColumns) {
  // An empty optional never equals a plain value, so a failed parse fails these comparisons
  // without being dereferenced.
  EXPECT_EQ(ParseVector2("1.5,-2"), glm::vec2(1.5f, -2.0f));
  EXPECT_EQ(ParseVector3(" 1, 2 ,3 "), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(ParseVector4("0,0.25,0.5,1"), glm::vec4(0.0f, 0.25f, 0.5f, 1.0f));
  // The outer parentheses stop the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(ParseRect("10,20,300,40"), (Rect{10.0f, 20.0f, 300.0f, 40.0f}));
  EXPECT_EQ(ParseColor("1,0.5,0,1"), Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(ParseColor32("255,128,0,7"), Color32(255, 128, 0, 7));

  // Written x, y, z, w: the last component is the scalar part.
  const auto q = ParseQuaternion("0.1,0.2,0.3,0.9");
  // ASSERT, because the lines below dereference q, which is undefined when it is empty.
  ASSERT_TRUE(q.has_value());
  EXPECT_FLOAT_EQ(q->x, 0.1f);
  EXPECT_FLOAT_EQ(q->y, 0.2f);
  EXPECT_FLOAT_EQ(q->z, 0.3f);
  EXPECT_FLOAT_EQ(q->w, 0.9f);
}

TEST(DataTableExtension, CompositeTextColumnsRefuseBadText) {
  // Exactly two whole numbers are required. In the last case the second part is "2 3", which
  // starts with a number but does not end with it.
  const char* bad[] = {"", "1", "1,2,3", "1,,2", "1,2,", ",1,2", "1;2", "a,b", "1,2 3"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseVector2(text).has_value());
  }
  EXPECT_FALSE(ParseVector3("1,2").has_value());
  EXPECT_FALSE(ParseVector4("1,2,3,4,5").has_value());
  EXPECT_FALSE(ParseQuaternion("1,2,3").has_value());
  EXPECT_FALSE(ParseRect("1,2,3").has_value());
  EXPECT_FALSE(ParseColor("1,2,3").has_value());
  // Channels are integers from 0 to 255. 256 and -1 fall just outside, and a fraction is not
  // rounded.
  EXPECT_FALSE(ParseColor32("256,0,0,0").has_value());
  EXPECT_FALSE(ParseColor32("-1,0,0,0").has_value());
  EXPECT_FALSE(ParseColor32("0.5,0,0,0").has_value());
}

TEST(BinaryReaderExtension, ReadsCompositesWrittenAsConsecutiveValues) {
  platform::BinaryWriter w;
  for (float f : {1.0f, 2.0f}) w.WriteSingle(f);                   // vector2
  for (float f : {1.0f, 2.0f, 3.0f}) w.WriteSingle(f);             // vector3
  for (float f : {1.0f, 2.0f, 3.0f, 4.0f}) w.WriteSingle(f);       // vector4
  for (float f : {0.1f, 0.2f, 0.3f, 0.9f}) w.WriteSingle(f);       // quaternion x y z w
  for (float f : {10.0f, 20.0f, 300.0f, 40.0f}) w.WriteSingle(f);  // rect
  for (float f : {1.0f, 0.5f, 0.0f, 1.0f}) w.WriteSingle(f);       // colour
  for (uint8_t b : {255, 128, 0, 7}) w.WriteByte(b);               // colour32
  w.WriteInt64(638000000000000000);                                // ticks

  // This points into the bytes held by the writer, so w has to stay alive and unchanged while the
  // pointer is in use.
  const auto* bytes = reinterpret_cast<const uint8_t*>(w.Bytes().data());
  platform::BinaryReader r(bytes, w.Bytes().size());
  glm::vec2 v2{};
  glm::vec3 v3{};
  glm::vec4 v4{};
  glm::quat q{};
  Rect rect{};
  Color color{};
  Color32 color32{};
  int64_t ticks = 0;
  ASSERT_TRUE(BinaryReaderExtension::ReadVector2(r, v2));
  ASSERT_TRUE(BinaryReaderExtension::ReadVector3(r, v3));
  ASSERT_TRUE(BinaryReaderExtension::ReadVector4(r, v4));
  ASSERT_TRUE(BinaryReaderExtension::ReadQuaternion(r, q));
  ASSERT_TRUE(BinaryReaderExtension::ReadRect(r, rect));
  ASSERT_TRUE(BinaryReaderExtension::ReadColor(r, color));
  ASSERT_TRUE(BinaryReaderExtension::ReadColor32(r, color32));
  ASSERT_TRUE(BinaryReaderExtension::ReadDateTime(r, ticks));
  // 21 floats, four single bytes and one 64-bit value make 96 bytes, and the reads have to use up
  // all of them.
  EXPECT_EQ(r.Remaining(), 0u);

  EXPECT_EQ(v2, glm::vec2(1.0f, 2.0f));
  EXPECT_EQ(v3, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(v4, glm::vec4(1.0f, 2.0f, 3.0f, 4.0f));
  EXPECT_FLOAT_EQ(q.x, 0.1f);
  EXPECT_FLOAT_EQ(q.w, 0.9f);
  EXPECT_EQ(rect, (Rect{10.0f, 20.0f, 300.0f, 40.0f}));
  EXPECT_EQ(color, Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(color32, Color32(255, 128, 0, 7));
  EXPECT_EQ(ticks, 638000000000000000);
}

TEST(BinaryReaderExtension, ShortDataFailsAndLeavesTheValueAlone) {
  platform::BinaryWriter w;
  for (float f : {1.0f, 2.0f, 3.0f}) w.WriteSingle(f);
  const auto* bytes = reinterpret_cast<const uint8_t*>(w.Bytes().data());

  platform::BinaryReader r(bytes, w.Bytes().size());
  // Three floats are present where four are needed. Filling v4 with 9 makes a partial write of the
  // first three visible.
  glm::vec4 v4(9.0f);
  EXPECT_FALSE(BinaryReaderExtension::ReadVector4(r, v4));
  EXPECT_EQ(v4, glm::vec4(9.0f));

  // Seven bytes are one short of a 64-bit value, as the three below are one short of four
  // channels.
  platform::BinaryReader r2(bytes, 7);
  int64_t ticks = 5;
  EXPECT_FALSE(BinaryReaderExtension::ReadDateTime(r2, ticks));
  EXPECT_EQ(ticks, 5);

  platform::BinaryReader r3(bytes, 3);
  Color32 c(1, 2, 3, 4);
  EXPECT_FALSE(BinaryReaderExtension::ReadColor32(r3, c));
  EXPECT_EQ(c, Color32(1, 2, 3, 4));
}

}  // namespace
}  // namespace gobble
