/*
 * Parses data table rows from tab-separated text and from packed bytes, and checks that both give
 * the same field values. A shared helper takes the text, a callback that writes the bytes and a
 * callback that checks the row, so one set of expectations judges both parses. Further tests feed
 * malformed rows of both kinds, look up the icons of a role row by key and by position, and find
 * row classes by name in a registry. The registry has to be filled before it is searched.
 */
#include "core/constant/Constant.h"
#include "core/datatable/DREnemy.h"
#include "core/datatable/DREntity.h"
#include "core/datatable/DRFood.h"
#include "core/datatable/DRLevel.h"
#include "core/datatable/DRMusic.h"
#include "core/datatable/DRRole.h"
#include "core/datatable/DRScene.h"
#include "core/datatable/DRSound.h"
#include "core/datatable/DRUIForm.h"
#include "core/datatable/DRUISound.h"
#include "core/datatable/DRUpgrade.h"
#include "core/datatable/DataTableExtension.h"
#include "platform/engine/Log.h"
#include "platform/framework/BinaryReader.h"
#include "platform/framework/DataRowBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>

namespace gobble {
namespace {

using platform::BinaryWriter;
using platform::LogLevel;

// Parses `bytes` placed after a few unrelated bytes, so the row's start offset is honoured.
template <class Row>
bool ParseBytes(Row& row, const std::string& bytes) {
  // Three filler bytes stand before the row and one after it. A parser that began at 0 would take
  // 0x7F, which is 127, for the id, and one that ignored the length could run on into the trailing
  // 0x01.
  const std::string buffer = "\x7F\x7F\x7F" + bytes + "\x01";
  return row.ParseDataRow(reinterpret_cast<const uint8_t*>(buffer.data()), 3, bytes.size(), {});
}

// The row parsed from `text` and from the bytes `write` produces must both pass `check`.
template <class Row>
void ExpectBothEncodings(const std::string& text, const std::function<void(BinaryWriter&)>& write,
                         const std::function<void(const Row&)>& check) {
  // Tags failures with the table name, since one test body runs this helper for many row classes.
  SCOPED_TRACE(std::string(Row::TableName));
  Row fromText;
  // ASSERT returns from this helper only, so a row that fails to parse skips its own checks while
  // the calling test goes on to the next row class.
  ASSERT_TRUE(fromText.ParseDataRow(text, {})) << text;
  check(fromText);
  BinaryWriter writer;
  // The callback has to write the values in the order the row reads them. A swapped or missing
  // call would shift the fields behind it.
  write(writer);
  // A fresh row, so that values left by the text parse cannot hide a field that the binary parse
  // fails to set.
  Row fromBytes;
  ASSERT_TRUE(ParseBytes(fromBytes, writer.Bytes()));
  check(fromBytes);
}

TEST(DataRow, FoodExampleRow) {
  // A text row starts with an empty field, then the id, then a free description. The bytes hold
  // neither the empty field nor the description, so Name follows directly after the id there.
  ExpectBothEncodings<DRFood>(
      "\t3\tany description\tPizza\t500\t20\tfood_pizza\t30003\t150",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(3);
        w.WriteString("Pizza");
        // The 7-bit form stores the low seven bits first and sets the top bit while more bytes
        // follow, so 500 becomes 0xF4 0x03.
        w.Write7BitEncodedInt64(500);
        w.Write7BitEncodedInt64(20);
        w.WriteString("food_pizza");
        w.Write7BitEncodedInt32(30003);
        w.Write7BitEncodedInt32(150);
      },
      [](const DRFood& row) {
        EXPECT_EQ(row.Id(), 3);
        EXPECT_EQ(row.Name(), "Pizza");
        EXPECT_EQ(row.CoinValue(), 500);
        EXPECT_EQ(row.Kcal(), 20);
        EXPECT_EQ(row.Icon(), "food_pizza");
        EXPECT_EQ(row.EntityId(), 30003);
        EXPECT_EQ(row.MaxScale(), 150);
      });
}

TEST(DataRow, EveryOtherRowClassReadsTheSameRowFromBothEncodings) {
  ExpectBothEncodings<DREntity>(
      "\t30003\tpizza model\tFood/Pizza",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(30003);
        w.WriteString("Food/Pizza");
      },
      [](const DREntity& row) {
        EXPECT_EQ(row.Id(), 30003);
        EXPECT_EQ(row.AssetName(), "Food/Pizza");
      });
  ExpectBothEncodings<DRMusic>(
      "\t1\tmenu\tbgm_menu",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(1);
        w.WriteString("bgm_menu");
      },
      [](const DRMusic& row) {
        EXPECT_EQ(row.Id(), 1);
        EXPECT_EQ(row.AssetName(), "bgm_menu");
      });
  ExpectBothEncodings<DRScene>(
      "\t2\tmain\tMain\t1",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(2);
        w.WriteString("Main");
        w.Write7BitEncodedInt32(1);
      },
      [](const DRScene& row) {
        EXPECT_EQ(row.Id(), 2);
        EXPECT_EQ(row.AssetName(), "Main");
        EXPECT_EQ(row.BackgroundMusicId(), 1);
      });
  // TRUE here, and False and true in the UI form row below, have to match the booleans in the
  // bytes, so letter case does not matter in these text cells.
  ExpectBothEncodings<DRSound>(
      "\t7\tbite\teat_bite\t64\tTRUE\t0.75\t1\t25.5",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(7);
        w.WriteString("eat_bite");
        w.Write7BitEncodedInt32(64);
        w.WriteBoolean(true);
        w.WriteSingle(0.75f);
        w.WriteSingle(1.0f);
        w.WriteSingle(25.5f);
      },
      [](const DRSound& row) {
        EXPECT_EQ(row.Id(), 7);
        EXPECT_EQ(row.AssetName(), "eat_bite");
        EXPECT_EQ(row.Priority(), 64);
        EXPECT_TRUE(row.Loop());
        EXPECT_FLOAT_EQ(row.Volume(), 0.75f);
        EXPECT_FLOAT_EQ(row.SpatialBlend(), 1.0f);
        EXPECT_FLOAT_EQ(row.MaxDistance(), 25.5f);
      });
  ExpectBothEncodings<DRUIForm>(
      "\t100\tHUD\tGameMainForm\tDefault\tFalse\ttrue",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(100);
        w.WriteString("GameMainForm");
        w.WriteString("Default");
        w.WriteBoolean(false);
        w.WriteBoolean(true);
      },
      [](const DRUIForm& row) {
        EXPECT_EQ(row.Id(), 100);
        EXPECT_EQ(row.AssetName(), "GameMainForm");
        EXPECT_EQ(row.UIGroupName(), "Default");
        EXPECT_FALSE(row.AllowMultiInstance());
        EXPECT_TRUE(row.PauseCoveredUIForm());
      });
  ExpectBothEncodings<DRUISound>(
      "\t10001\tclick\tui_click\t0\t0.5",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(10001);
        w.WriteString("ui_click");
        w.Write7BitEncodedInt32(0);
        w.WriteSingle(0.5f);
      },
      [](const DRUISound& row) {
        EXPECT_EQ(row.Id(), 10001);
        EXPECT_EQ(row.AssetName(), "ui_click");
        EXPECT_EQ(row.Priority(), 0);
        EXPECT_FLOAT_EQ(row.Volume(), 0.5f);
      });
  ExpectBothEncodings<DRLevel>(
      "\t1\tfirst\tLevel_00001\t40001,40002",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(1);
        w.WriteString("Level_00001");
        // The ids stay one string in both encodings, and LevelEntityId hands the list back
        // unsplit, comma included.
        w.WriteString("40001,40002");
      },
      [](const DRLevel& row) {
        EXPECT_EQ(row.Id(), 1);
        EXPECT_EQ(row.LevelSceneName(), "Level_00001");
        EXPECT_EQ(row.LevelEntityId(), "40001,40002");
      });
  ExpectBothEncodings<DREnemy>(
      "\t-4\tnegative ids parse\t-20001",
      [](BinaryWriter& w) {
        // The sign has to survive both routes, as a character in the text and inside the
        // variable-length integer in the bytes.
        w.Write7BitEncodedInt32(-4);
        w.Write7BitEncodedInt32(-20001);
      },
      [](const DREnemy& row) {
        EXPECT_EQ(row.Id(), -4);
        EXPECT_EQ(row.DeathEntityId(), -20001);
      });
  ExpectBothEncodings<DRRole>(
      "\t2\tchef\t20002\t21002\t9876543210\t5\trole_chef\tbg_locked\tbg_ready",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(2);
        w.Write7BitEncodedInt32(20002);
        w.Write7BitEncodedInt32(21002);
        // 9876543210 does not fit in 32 bits, signed or unsigned, so a column read at that width
        // would fail or give another number. The two long columns of the upgrade row below test
        // the same thing.
        w.Write7BitEncodedInt64(9876543210);
        w.Write7BitEncodedInt32(5);
        w.WriteString("role_chef");
        w.WriteString("bg_locked");
        w.WriteString("bg_ready");
      },
      [](const DRRole& row) {
        EXPECT_EQ(row.Id(), 2);
        EXPECT_EQ(row.EntityId(), 20002);
        EXPECT_EQ(row.PkEntityId(), 21002);
        EXPECT_EQ(row.Value(), 9876543210);
        EXPECT_EQ(row.UnlockFoodCount(), 5);
        EXPECT_EQ(row.Icon(), "role_chef");
        EXPECT_EQ(row.IconBg1(), "bg_locked");
        EXPECT_EQ(row.IconBg2(), "bg_ready");
        // GetIconBg takes the number used in the column name, 1 or 2, while GetIconBgAt takes a
        // zero-based position. Key 1 and position 0 therefore give the same icon.
        EXPECT_EQ(row.GetIconBg(1), "bg_locked");
        EXPECT_EQ(row.GetIconBg(2), "bg_ready");
        EXPECT_EQ(row.GetIconBgAt(0), "bg_locked");
        EXPECT_EQ(row.GetIconBgAt(1), "bg_ready");
      });
  ExpectBothEncodings<DRUpgrade>(
      "\t12\tstep 12\t123456789012\t150\t275\t60\t5000000000",
      [](BinaryWriter& w) {
        w.Write7BitEncodedInt32(12);
        w.Write7BitEncodedInt64(123456789012);
        w.Write7BitEncodedInt32(150);
        w.Write7BitEncodedInt32(275);
        w.Write7BitEncodedInt32(60);
        w.Write7BitEncodedInt64(5000000000);
      },
      [](const DRUpgrade& row) {
        EXPECT_EQ(row.Id(), 12);
        EXPECT_EQ(row.CoinValue(), 123456789012);
        EXPECT_EQ(row.EatAnimationSecond(), 150);
        // The table holds hundredths of a second as whole numbers: 150 times the factor has to
        // give 1.5, which puts the factor at 0.01 within float tolerance.
        EXPECT_FLOAT_EQ(
            static_cast<float>(row.EatAnimationSecond()) * Constant::Num::DataTableInt2Float, 1.5f);
        EXPECT_EQ(row.Earning(), 275);
        EXPECT_EQ(row.OfflineIncome(), 60);
        EXPECT_EQ(row.MaxKcal(), 5000000000);
      });
}

TEST(DataRow, TextFieldsLoseQuotesButKeepSpacesAndIgnoreExtraFields) {
  DRFood food;
  // Once the C++ escapes are resolved, the cells are a pair of quotes, a quoted 4 with a space
  // before it, a quoted description, a name inside tripled quotes, and so on. The cells after
  // MaxScale are not needed and must not make the row fail.
  ASSERT_TRUE(
      food.ParseDataRow("\"\"\t\" 4\"\t\"desc\"\t\"\"\" Hot Dog\"\"\"\t 10 \t+2\t\"icon\"\t"
                        "30004\t-1\textra\tfields",
                        {}));
  EXPECT_EQ(food.Id(), 4);
  EXPECT_EQ(food.Name(), " Hot Dog");  // every quote gone, the leading space kept
  // Numbers are read more loosely than text: spaces around them are dropped, and the plus sign of
  // the next column is accepted.
  EXPECT_EQ(food.CoinValue(), 10);
  EXPECT_EQ(food.Kcal(), 2);
  EXPECT_EQ(food.Icon(), "icon");
  EXPECT_EQ(food.MaxScale(), -1);
}

TEST(DataRow, MalformedTextRowsFail) {
  // Values out of range have to fail rather than be clamped or wrapped: 3000300000 is above
  // 2147483647, the 32-bit maximum, and the last row's coin value is above 9223372036854775807,
  // the 64-bit one.
  const char* rows[] = {
      "\t3\tdesc\tPizza\t500\t20\ticon\t30003",                        // one field short
      "\t3\tdesc",                                                     // no columns at all
      "",                                                              // empty line
      "\tthree\tdesc\tPizza\t500\t20\ticon\t30003\t150",               // Id not a number
      "\t3\tdesc\tPizza\t5x0\t20\ticon\t30003\t150",                   // long not a number
      "\t3\tdesc\tPizza\t500\t20\ticon\t30003\t1.5",                   // int with a fraction
      "\t3\tdesc\tPizza\t500\t20\ticon\t3000300000\t150",              // int out of 32-bit range
      "\t3\tdesc\tPizza\t99999999999999999999\t20\ticon\t30003\t150",  // long out of range
  };
  for (const char* row : rows) {
    // A new row for each case, so that nothing carries over from the failed parse before it.
    DRFood food;
    EXPECT_FALSE(food.ParseDataRow(row, {})) << row;
  }
  // The sound row has boolean and float columns, which the food rows above do not exercise.
  DRSound sound;
  EXPECT_FALSE(sound.ParseDataRow("\t7\tbite\teat\t64\tyes\t0.75\t1\t25", {}));   // not a bool
  EXPECT_FALSE(sound.ParseDataRow("\t7\tbite\teat\t64\ttrue\t0,75\t1\t25", {}));  // "," decimal
}

TEST(DataRow, MalformedBinaryRowsFailWithTheReason) {
  BinaryWriter full;
  full.Write7BitEncodedInt32(3);
  full.WriteString("Pizza");
  full.Write7BitEncodedInt64(500);
  full.Write7BitEncodedInt64(20);
  full.WriteString("icon");
  full.Write7BitEncodedInt32(30003);
  full.Write7BitEncodedInt32(150);

  DRFood food;
  // The whole row has to parse first. Only then does the failure below show that the missing byte
  // is the cause.
  ASSERT_TRUE(ParseBytes(food, full.Bytes()));
  // The last field, 150, is stored as 0x96 0x01, so cutting one byte leaves 0x96 announcing a byte
  // that is gone. ParseBytes then appends 0x01 as filler, so a parser that ignored the row length
  // would read 150 again and wrongly succeed.
  const std::string truncated = full.Bytes().substr(0, full.Bytes().size() - 1);
  EXPECT_FALSE(ParseBytes(food, truncated));

  // Six continuation bytes where a 32-bit integer allows five.
  platform::Log::StartCapture();
  // The length is passed because the literal contains a zero byte, at which the constructor
  // without a length would stop. The fifth byte still has its top bit set, so the id is unfinished
  // at the limit and the parse has to give up.
  EXPECT_FALSE(ParseBytes(food, std::string("\x83\x80\x80\x80\x80\x00", 6)));
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Warning, "7 bit encoded int is invalid."));
  platform::Log::StopCapture();

  // A null pointer with length zero counts as a row without data and gives false.
  EXPECT_FALSE(food.ParseDataRow(nullptr, 0, 0, {}));
}

TEST(DRRole, IconBgWithABadKeyOrPositionLogsAnErrorAndGivesNothing) {
  DRRole role;
  // The two adjacent tabs enclose an empty description. It still counts as a field, so the columns
  // after it keep their places.
  ASSERT_TRUE(role.ParseDataRow("\t1\t\t20001\t21001\t0\t0\ticon\tbg1\tbg2", {}));
  EXPECT_EQ(role.IconBgCount(), 2);

  platform::Log::StartCapture();
  // Valid keys are 1 and 2 and valid positions 0 and 1, so these calls probe just outside both
  // ends of each range. A bad value gives an empty string and a log entry, and the row stays
  // usable.
  EXPECT_EQ(role.GetIconBg(0), "");
  EXPECT_EQ(role.GetIconBg(3), "");
  EXPECT_EQ(role.GetIconBgAt(2), "");
  EXPECT_EQ(role.GetIconBgAt(-1), "");
  // The messages quote the rejected value, which tells the four calls apart within one capture.
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, "GetIconBg with invalid id '0'."));
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, "GetIconBg with invalid id '3'."));
  EXPECT_TRUE(
      platform::Log::CapturedContains(LogLevel::Error, "GetIconBgAt with invalid index '2'."));
  EXPECT_TRUE(
      platform::Log::CapturedContains(LogLevel::Error, "GetIconBgAt with invalid index '-1'."));
  platform::Log::StopCapture();

  // A second parse rebuilds the list rather than appending to it.
  ASSERT_TRUE(role.ParseDataRow("\t1\t\t20001\t21001\t0\t0\ticon\tnew1\tnew2", {}));
  EXPECT_EQ(role.IconBgCount(), 2);
  // The count alone would also pass if the old icons had been kept, so the new names are read
  // back, one by key and one by position.
  EXPECT_EQ(role.GetIconBg(1), "new1");
  EXPECT_EQ(role.GetIconBgAt(1), "new2");
}

TEST(DataRow, RowClassesAreFoundByTheirPrefixedNames) {
  // The registry is shared by the whole process. Filling it here keeps the test independent of
  // what ran before it.
  DataTableExtension::RegisterDataRows();
  DataTableExtension::RegisterDataRows();  // idempotent
  struct Case {
    const char* table;
    // type_index can be copied and compared by value, while type_info cannot be copied into a
    // table.
    std::type_index type;
  };
  const Case cases[] = {
      {"Entity", typeid(DREntity)}, {"Music", typeid(DRMusic)},     {"Scene", typeid(DRScene)},
      {"Sound", typeid(DRSound)},   {"UIForm", typeid(DRUIForm)},   {"UISound", typeid(DRUISound)},
      {"Level", typeid(DRLevel)},   {"Enemy", typeid(DREnemy)},     {"Food", typeid(DRFood)},
      {"Role", typeid(DRRole)},     {"Upgrade", typeid(DRUpgrade)},
  };
  const auto& registry = platform::DataRowRegistry::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // Food, for example, is looked up as _Tavelon.DRFood.
    const std::string name = std::string("_Tavelon.DR") + c.table;
    const platform::DataRowType* type = registry.Find(name);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, name);
    EXPECT_EQ(type->type, c.type);
    auto row = type->make();
    ASSERT_NE(row, nullptr);
    // typeid applied to a base class reference gives the dynamic type, so this proves that make
    // built the derived row. Naming the reference first keeps the dereference itself out of the
    // typeid operand.
    const platform::DataRowBase& made = *row;
    EXPECT_EQ(std::type_index(typeid(made)), c.type);
  }
  EXPECT_EQ(registry.Find("_Tavelon.DRNothing"), nullptr);
}

}  // namespace
}  // namespace gobble
