// DataTableManager: both row encodings, whole-table failure, instance names and the load
// notifications, through the real ResourceLoader on files in a temporary folder.
#include "platform/engine/Log.h"
#include "platform/framework/BinaryReader.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/TextRowReader.h"
#include "resource_test_assets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::BinaryReader;
using platform::BinaryWriter;
using platform::DataRowRegistry;
using platform::DataTable;
using platform::DataTableBase;
using platform::DataTableManager;
using platform::EventPool;
using platform::GameEventArgs;
using platform::LoadDataTableFailureEventArgs;
using platform::LoadDataTableSuccessEventArgs;
using platform::Log;
using platform::LogLevel;
using platform::ResourceLoader;
using platform::TextRowReader;
using platform::UserData;

// A row of every column kind: marker, Id, description, then Name, Value, Ratio, Flag, Count.
class DRTestItem : public platform::DataRowBase {
 public:
  int Id() const override { return id_; }
  const std::string& Name() const { return name_; }
  int64_t Value() const { return value_; }
  float Ratio() const { return ratio_; }
  bool Flag() const { return flag_; }
  int32_t Count() const { return count_; }

  // The chain stops at the first column that fails, and the order of the calls is the order of the
  // columns. For "\t3\tany description\tPizza\t500..." the first Skip passes the empty marker
  // before the leading tab, 3 becomes the id, and the second Skip passes the description. Nothing
  // is checked after the count, so further fields on the line are let through.
  bool ParseDataRow(std::string_view row, const UserData&) override {
    TextRowReader r(row);
    return r.Skip() && r.ReadInt32(id_) && r.Skip() && r.ReadString(name_) && r.ReadInt64(value_) &&
           r.ReadFloat(ratio_) && r.ReadBool(flag_) && r.ReadInt32(count_);
  }
  // Binary rows carry no marker or description, so there is nothing to skip. The column order must
  // match BinaryRow below. The reader is limited to `length` bytes from `start`, so a short row
  // fails instead of reading into the next one.
  bool ParseDataRow(const uint8_t* bytes, size_t start, size_t length, const UserData&) override {
    BinaryReader r(bytes + start, length);
    return r.Read7BitEncodedInt32(id_) && r.ReadString(name_) && r.Read7BitEncodedInt64(value_) &&
           r.ReadSingle(ratio_) && r.ReadBoolean(flag_) && r.Read7BitEncodedInt32(count_);
  }

 private:
  // Both parsers write straight into these fields, so a row whose parse failed may be half filled.
  int32_t id_ = 0;
  std::string name_;
  int64_t value_ = 0;
  float ratio_ = 0;
  bool flag_ = false;
  int32_t count_ = 0;
};

// A row class that throws, as careless outside code might.
class DRThrowing : public platform::DataRowBase {
 public:
  int Id() const override { return 1; }
  // The two overloads throw different texts, so a test can tell from the message which encoding
  // was run.
  bool ParseDataRow(std::string_view, const UserData&) override {
    throw std::runtime_error("boom");
  }
  bool ParseDataRow(const uint8_t*, size_t, size_t, const UserData&) override {
    throw std::runtime_error("bang");
  }
};

// Initialising this constant registers the row class before the tests run. The name given here is
// the one that log messages and load notifications show for its tables.
const bool kRegistered = [] {
  DataRowRegistry::Instance().Register<DRTestItem>("_Tavelon.DRTestItem");
  return true;
}();

// The members are in column order, and the tests fill them by position, so a reordering here must
// be repeated in each braced row.
struct Expected {
  int id;
  std::string name;
  int64_t value;
  float ratio;
  bool flag;
  int32_t count;
};

// ASSERT_NE leaves only this helper: a missing row is reported once and not dereferenced, and the
// calling test goes on.
void ExpectRow(const DRTestItem* row, const Expected& e) {
  ASSERT_NE(row, nullptr) << "row " << e.id;
  EXPECT_EQ(row->Id(), e.id);
  EXPECT_EQ(row->Name(), e.name);
  EXPECT_EQ(row->Value(), e.value);
  EXPECT_FLOAT_EQ(row->Ratio(), e.ratio);
  EXPECT_EQ(row->Flag(), e.flag);
  EXPECT_EQ(row->Count(), e.count);
}

// Builds one framed row: a length, then the columns in the order DRTestItem reads them. The
// columns are written to a buffer of their own first, because their size must be known before the
// length can be written.
std::string BinaryRow(const Expected& e) {
  BinaryWriter row;
  row.Write7BitEncodedInt32(e.id);
  row.WriteString(e.name);
  row.Write7BitEncodedInt64(e.value);
  row.WriteSingle(e.ratio);
  row.WriteBoolean(e.flag);
  row.Write7BitEncodedInt32(e.count);
  BinaryWriter framed;
  // The length counts the column bytes only, not itself.
  framed.Write7BitEncodedInt32(static_cast<int32_t>(row.Bytes().size()));
  return framed.Bytes() + row.Bytes();
}

// The test framework builds a new fixture for each test, so tables and recorded outcomes start
// empty. Within one test they pile up over several loads unless the test clears them.
class DataTableManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kRegistered);
    loader.SetAssetRoot(assets.Root());
    events.Subscribe(LoadDataTableSuccessEventArgs::EventId(), this,
                     &DataTableManagerTest::OnSuccess);
    events.Subscribe(LoadDataTableFailureEventArgs::EventId(), this,
                     &DataTableManagerTest::OnFailure);
  }

  // The cast relies on the subscription in SetUp: this handler is registered only under the
  // success event's id. The table name is recorded with its instance part, as in
  // "_Tavelon.DRTestItem.Second|<asset>".
  void OnSuccess(const void* sender, const GameEventArgs& e) {
    EXPECT_EQ(sender, &manager);
    const auto& args = static_cast<const LoadDataTableSuccessEventArgs&>(e);
    successes.push_back(args.dataTableName + "|" + args.dataTableAssetName);
    lastUserData = args.userData;
  }
  // Unlike successes, failures are recorded by asset name and message, without the table name.
  void OnFailure(const void* sender, const GameEventArgs& e) {
    EXPECT_EQ(sender, &manager);
    const auto& args = static_cast<const LoadDataTableFailureEventArgs&>(e);
    failures.push_back(args.dataTableAssetName + "|" + args.errorMessage);
    lastUserData = args.userData;
  }

  // Writes the asset, reads it into the table and runs the frame that delivers the outcome.
  void Load(DataTableBase& table, const std::string& asset, std::string_view content,
            UserData userData = {}) {
    assets.Write(asset, content);
    // True means only that the load was accepted. A missing file or a bad row also gets past this
    // line and shows up as a failure event once the frame has run.
    ASSERT_TRUE(manager.ReadData(table, asset, 100, std::move(userData)));
    Frame();
  }
  // The loader runs first, so an outcome it raises reaches the handlers in the same frame when the
  // pool updates.
  void Frame() {
    loader.Update(0, 0);
    events.Update();
  }
  DataTableBase& Items(std::string_view name = "") {
    // Looks the table up before creating it, because CreateDataTable returns null and logs a
    // warning when the name is taken. Repeated calls therefore give the same table, which lets a
    // test load into it again and again.
    DataTableBase* table = manager.GetDataTableBase(typeid(DRTestItem), name);
    if (table == nullptr) table = manager.CreateDataTable<DRTestItem>(name);
    return *table;
  }

  gobble_test::TempAssets assets;
  ResourceLoader loader;
  EventPool events;
  // Holds the addresses of the loader and the pool, so it is declared after them: it is built last
  // of the three and destroyed first.
  DataTableManager manager{&loader, &events};
  std::vector<std::string> successes;
  std::vector<std::string> failures;
  // Set by either outcome, so it holds the user data of the latest notification only.
  UserData lastUserData;
};

TEST_F(DataTableManagerTest, TextRowsParseWithTheFieldRules) {
  struct Case {
    const char* what;
    std::string line;
    Expected row;
  };
  // Lines start with a tab, which makes the marker field empty. Spaces around numbers and bools
  // are ignored, but they stay in strings: " Pizza " keeps both. An enclosing pair of quotes is
  // removed and the space inside it kept.
  const std::vector<Case> cases = {
      {"plain",
       "\t3\tany description\tPizza\t500\t1.5\ttrue\t30003",
       {3, "Pizza", 500, 1.5f, true, 30003}},
      {"quotes trimmed",
       "\t4\t\"d\"\t\"Pizza\"\t\"7\"\t0.25\tfalse\t1",
       {4, "Pizza", 7, 0.25f, false, 1}},
      {"spaces stay in strings", "\t5\t\t Pizza \t1\t1\tTRUE\t1", {5, " Pizza ", 1, 1.0f, true, 1}},
      {"quoted leading space",
       "\t6\t\t\" Pizza\"\t1\t1\tFalse\t1",
       {6, " Pizza", 1, 1.0f, false, 1}},
      {"signs and padding",
       "\t-7\t\tX\t +9000000000 \t-2.5\t true \t-3",
       {-7, "X", 9000000000, -2.5f, true, -3}},
      {"empty string column", "\t8\t\t\t0\t0\tfalse\t0", {8, "", 0, 0.0f, false, 0}},
      {"extra fields ignored",
       "\t9\t\tY\t1\t2\tfalse\t3\textra\tmore",
       {9, "Y", 1, 2.0f, false, 3}},
      {"int32 limits",
       "\t2147483647\t\tZ\t-9223372036854775808\t1e3\tfalse\t-2147483648",
       {2147483647, "Z", INT64_MIN, 1000.0f, false, INT32_MIN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that the size check below speaks of this case alone.
    successes.clear();
    Load(Items(), "Assets/GameMain/DataTables/TestItem.txt", c.line + "\n");
    ASSERT_EQ(successes.size(), 1u) << (failures.empty() ? "" : failures.back());
    const auto table = manager.GetDataTable<DRTestItem>();
    // The same table is loaded in each round, so a count of 1 also shows that a load replaces the
    // earlier rows instead of adding to them.
    EXPECT_EQ(table.Count(), 1u);
    ExpectRow(table.GetDataRow(c.row.id), c.row);
  }
}

TEST_F(DataTableManagerTest, CommentLinesCrLfByteOrderMarkAndFinalNewline) {
  // The byte order mark stands before the first '#'. If it were not dropped, that line would be
  // taken for a row and fail on "Id" as a number. The line with id 99 would be a valid row but for
  // its '#'.
  const std::string file =
      "\xEF\xBB\xBF#\tId\t\tName\tValue\tRatio\tFlag\tCount\r\n"
      "#\tint\t\tstring\tlong\tfloat\tbool\tint\r\n"
      "\t2\t\tSecond\t20\t0.5\ttrue\t2\r\n"
      "#\t99\t\tCommented\t1\t1\ttrue\t1\r\n"
      "#anything at all, even \"quotes\"\n"
      "\t1\t\tFirst\t10\t0.25\tfalse\t1\r\n"
      "\t3\t\tThird\t30\t1\tfalse\t3\r\n";
  Load(Items(), "Assets/GameMain/DataTables/TestItem.txt", file);
  ASSERT_EQ(successes.size(), 1u) << (failures.empty() ? "" : failures.back());
  const auto table = manager.GetDataTable<DRTestItem>();
  ASSERT_EQ(table.Count(), 3u);
  EXPECT_FALSE(table.HasDataRow(99));
  EXPECT_EQ(table.GetDataRow(99), nullptr);
  // The ids stand in the file as 2, 1, 3, so a table that returned its rows sorted by id would be
  // caught.
  std::vector<int> order;
  for (const DRTestItem* row : table.GetAllDataRows()) order.push_back(row->Id());
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3})) << "rows keep file order";
  EXPECT_EQ(table.GetDataRow(1)->Name(), "First") << "no '\\r' left on the last field";
  EXPECT_EQ(table.GetDataRow(3)->Count(), 3);

  // `table` was fetched before this load and still shows the new content afterwards: a view
  // follows its table through a reload.
  Load(Items(), "Assets/GameMain/DataTables/TestItem.txt", "");
  EXPECT_EQ(successes.size(), 2u) << "an empty file is an empty table";
  EXPECT_EQ(table.Count(), 0u);
}

TEST_F(DataTableManagerTest, ABadRowFailsTheWholeTableAndKeepsTheOldRows) {
  const std::string good = "\t1\t\tKeep\t1\t1\ttrue\t1\n";
  Load(Items(), "Assets/GameMain/DataTables/TestItem.txt", good);
  ASSERT_EQ(manager.GetDataTable<DRTestItem>().Count(), 1u);

  // Each line breaks one column and leaves the others valid, so the failure has a single cause.
  // 2147483648 is one more than an int32 can hold.
  const std::vector<std::pair<const char*, std::string>> bad = {
      {"too few fields", "\t2\t\tShort\t1\t1\ttrue"},
      {"id not a number", "\tx\t\tName\t1\t1\ttrue\t1"},
      {"long not a number", "\t2\t\tName\t12abc\t1\ttrue\t1"},
      {"float not a number", "\t2\t\tName\t1\t1,5\ttrue\t1"},
      {"bool not a bool", "\t2\t\tName\t1\t1\tyes\t1"},
      {"int out of range", "\t2\t\tName\t1\t1\ttrue\t2147483648"},
  };
  for (const auto& [what, line] : bad) {
    SCOPED_TRACE(what);
    failures.clear();
    Log::StartCapture();
    // The bad row sits between good rows: nothing of this file may be kept.
    Load(Items(), "Assets/GameMain/DataTables/TestItem.txt",
         "\t5\t\tNew\t1\t1\ttrue\t1\n" + line + "\n\t6\t\tNew\t1\t1\ttrue\t1\n", UserData(42));
    // The message quotes the whole line without its line break, and the same text goes to the log
    // and into the failure event.
    const std::string message = "Can not parse data row string '" + line + "'.";
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, message));
    Log::StopCapture();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "Assets/GameMain/DataTables/TestItem.txt|" + message);
    EXPECT_EQ(std::any_cast<int>(lastUserData), 42);
    const auto table = manager.GetDataTable<DRTestItem>();
    // The row with id 5 stands before the bad one and is valid by itself. Its absence shows that
    // rows do not enter the table until the whole file has parsed; the one row left is from the
    // first load.
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_TRUE(table.HasDataRow(1));
    EXPECT_FALSE(table.HasDataRow(5));
  }
  // A blank line holds no row: between rows and at the end of the file it is skipped.
  Load(Items(), "Assets/GameMain/DataTables/TestItem.txt",
       "\t5\t\tNew\t1\t1\ttrue\t1\n\n \r\n\t6\t\tNew\t1\t1\ttrue\t1\n\n");
  // Rows 5 and 6 have replaced row 1, so the count is 2 and not 3. The two successes are the first
  // load and this one; the failed loads added none.
  EXPECT_EQ(manager.GetDataTable<DRTestItem>().Count(), 2u);
  EXPECT_EQ(successes.size(), 2u);
}

TEST_F(DataTableManagerTest, DuplicateIdFailsTheTable) {
  // Close ids and far-apart ids are indexed differently; both must catch the repeat.
  for (const std::vector<int>& ids : {std::vector<int>{1, 2, 1}, std::vector<int>{1, 100000, 1}}) {
    SCOPED_TRACE(ids[1]);
    failures.clear();
    std::string file;
    // The repeated id comes last, with another id in between, so comparing neighbouring rows would
    // not be enough to find it.
    for (int id : ids) file += fmt::format("\t{}\t\tA\t1\t1\ttrue\t1\n", id);
    Log::StartCapture();
    Load(Items(), "Assets/GameMain/DataTables/TestItem.txt", file);
    EXPECT_TRUE(Log::CapturedContains(
        LogLevel::Error, "Data table '_Tavelon.DRTestItem' has more than one row with id '1'."));
    Log::StopCapture();
    ASSERT_EQ(failures.size(), 1u);
    // Never cleared in the loop, so this covers the rounds so far.
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(manager.GetDataTable<DRTestItem>().Count(), 0u);
  }
}

TEST_F(DataTableManagerTest, BinaryEncodingGivesTheSameRowsAsText) {
  // The ratios are exact in binary, so printing and reading them back loses nothing. The ids cover
  // different encoded lengths: 1 takes one byte, 300 takes two (0xAC 0x02), and a negative number
  // takes five.
  const std::vector<Expected> rows = {{1, "Apple", 0, 0.5f, false, 10},
                                      {2, " Pizza", 500, 1.25f, true, 30003},
                                      {300, "香蕉", 9000000000, -3.75f, true, -1},
                                      {-4, "", INT64_MIN, 0.0f, false, INT32_MIN}};
  std::string text = "#\tId\t\tName\tValue\tRatio\tFlag\tCount\n";
  std::string binary;
  for (const Expected& e : rows) {
    text += fmt::format("\t{}\t\t{}\t{}\t{}\t{}\t{}\n", e.id, e.name, e.value, e.ratio,
                        e.flag ? "true" : "false", e.count);
    binary += BinaryRow(e);
  }
  // Two instance names keep both results alive side by side. The extension of the asset, not the
  // table, selects the parser.
  Load(Items("Text"), "Assets/GameMain/DataTables/TestItem.txt", text);
  Load(Items("Bin"), "Assets/GameMain/DataTables/TestItem.bytes", binary);
  ASSERT_EQ(successes.size(), 2u) << (failures.empty() ? "" : failures.back());

  const auto fromText = manager.GetDataTable<DRTestItem>("Text").GetAllDataRows();
  const auto fromBytes = manager.GetDataTable<DRTestItem>("Bin").GetAllDataRows();
  ASSERT_EQ(fromText.size(), rows.size());
  ASSERT_EQ(fromBytes.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectRow(fromText[i], rows[i]);
    ExpectRow(fromBytes[i], rows[i]);
    ExpectRow(manager.GetDataTable<DRTestItem>("Bin").GetDataRow(rows[i].id), rows[i]);
  }
  // These ids lie below, between, right beside and far above the stored -4, 1, 2 and 300, so a
  // lookup that slips to a neighbour would show.
  for (int absent : {0, 3, 299, 301, -5, INT32_MAX})
    EXPECT_EQ(manager.GetDataTable<DRTestItem>("Bin").GetDataRow(absent), nullptr) << absent;
}

TEST_F(DataTableManagerTest, MalformedBinaryFailsWithItsMessage) {
  const std::string good = BinaryRow({1, "A", 1, 1, true, 1});
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  // A 32-bit length fits in five 7-bit groups, so a fifth byte that still asks for more is
  // invalid. 0x20 announces 32 bytes where two follow. The shortened row lowers its length by one
  // and drops the last byte, so the frame is consistent but the count column is missing. 0x80
  // promises another byte that never comes.
  const std::vector<Case> cases = {
      {"over-long length", good + std::string("\xFF\xFF\xFF\xFF\xFF\x01", 6),
       "7 bit encoded int is invalid."},
      {"length past the end", good + std::string("\x20\x01\x02", 3),
       "Can not parse data row bytes."},
      {"row shorter than its columns",
       std::string(1, static_cast<char>(good.size() - 2)) + good.substr(1, good.size() - 2),
       "Can not parse data row bytes."},
      {"cut-off length", good + std::string("\x80", 1), "Can not parse data row bytes."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    failures.clear();
    Log::StartCapture();
    Load(Items(), "Assets/GameMain/DataTables/TestItem.bytes", c.bytes);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, c.message));
    Log::StopCapture();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "Assets/GameMain/DataTables/TestItem.bytes|" + c.message);
    // Where a valid row precedes the damage, it is dropped as well.
    EXPECT_EQ(manager.GetDataTable<DRTestItem>().Count(), 0u);
  }
  EXPECT_TRUE(successes.empty());
}

TEST_F(DataTableManagerTest, ARowClassThatThrowsFailsTheTableWithTheException) {
  // Items() creates tables of DRTestItem only, so this one is made directly. Its row class is not
  // registered by name.
  DataTableBase* table = manager.CreateDataTable<DRThrowing>();
  ASSERT_NE(table, nullptr);
  Log::StartCapture();
  Load(*table, "Assets/GameMain/DataTables/Throwing.txt", "\t1\n");
  // One framed row: length 1, then a single zero byte. The explicit size 2 is needed because the
  // string would otherwise end at that zero.
  Load(*table, "Assets/GameMain/DataTables/Throwing.bytes", std::string("\x01\x00", 2));
  Log::StopCapture();
  // The second failure shows that the first exception was caught and left the table able to load
  // again.
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0],
            "Assets/GameMain/DataTables/Throwing.txt|"
            "Can not parse data table string with exception 'boom'.");
  EXPECT_EQ(failures[1],
            "Assets/GameMain/DataTables/Throwing.bytes|"
            "Can not parse data table bytes with exception 'bang'.");
}

TEST_F(DataTableManagerTest, InstanceNamesMakeSeparateTablesOfOneRowClass) {
  // The empty instance name gives the plain key "_Tavelon.DRTestItem"; a named table adds a dot
  // and its name.
  Load(Items(), "Assets/GameMain/DataTables/TestItem.txt", "\t1\t\tMain\t1\t1\ttrue\t1\n");
  Load(Items("Second"), "Assets/GameMain/DataTables/TestItem_Second.txt",
       "\t1\t\tOther\t2\t2\tfalse\t2\n\t2\t\tMore\t3\t3\tfalse\t3\n");
  EXPECT_EQ(successes,
            (std::vector<std::string>{
                "_Tavelon.DRTestItem|Assets/GameMain/DataTables/TestItem.txt",
                "_Tavelon.DRTestItem.Second|Assets/GameMain/DataTables/TestItem_Second.txt"}));
  EXPECT_TRUE(manager.HasDataTable<DRTestItem>());
  EXPECT_TRUE(manager.HasDataTable<DRTestItem>("Second"));
  EXPECT_FALSE(manager.HasDataTable<DRTestItem>("Third"));
  // Both tables have a row with id 1, so different names prove that they share no rows.
  EXPECT_EQ(manager.GetDataTable<DRTestItem>().GetDataRow(1)->Name(), "Main");
  EXPECT_EQ(manager.GetDataTable<DRTestItem>("Second").GetDataRow(1)->Name(), "Other");
  EXPECT_EQ(manager.GetDataTable<DRTestItem>("Second").Count(), 2u);
  // Name() gives the instance part alone, while the notifications above carry the full key.
  EXPECT_EQ(manager.GetDataTable<DRTestItem>("Second").Name(), "Second");

  Log::StartCapture();
  EXPECT_EQ(manager.CreateDataTable<DRTestItem>("Second"), nullptr);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning,
                                    "Already exist data table '_Tavelon.DRTestItem.Second'."));
  Log::StopCapture();
  // The refused creation added no table and removed none.
  EXPECT_EQ(manager.Count(), 2u);
}

TEST_F(DataTableManagerTest, NotificationsCarryAssetNameAndUserData) {
  Load(Items(), "Assets/GameMain/DataTables/TestItem.txt", "\t1\t\tA\t1\t1\ttrue\t1\n",
       UserData(this));
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_TRUE(platform::IsUserData(lastUserData, this));

  Log::StartCapture();
  // Calls ReadData directly because Load would first write the file, and here it must not exist.
  ASSERT_TRUE(manager.ReadData(Items(), "Assets/GameMain/DataTables/Missing.txt", 100,
                               UserData(std::string("mine"))));
  Frame();
  Log::StopCapture();
  ASSERT_EQ(failures.size(), 1u);
  // rfind from position 0 tests for a prefix, which leaves the wording of the error itself open.
  EXPECT_EQ(failures[0].rfind("Assets/GameMain/DataTables/Missing.txt|", 0), 0u);
  EXPECT_EQ(std::any_cast<std::string>(lastUserData), "mine");
}

TEST_F(DataTableManagerTest, DestroyedTableEmptiesItsViewsAndFailsItsPendingLoad) {
  Load(Items(), "Assets/GameMain/DataTables/TestItem.txt", "\t1\t\tA\t1\t1\ttrue\t1\n");
  const DataTable<DRTestItem> view = manager.GetDataTable<DRTestItem>();
  ASSERT_TRUE(view.Valid());

  assets.Write("Assets/GameMain/DataTables/Again.txt", "\t2\t\tB\t1\t1\ttrue\t1\n");
  // No frame runs after this call, so the load is still pending when its table is destroyed.
  ASSERT_TRUE(manager.ReadData(Items(), "Assets/GameMain/DataTables/Again.txt", 100));
  EXPECT_TRUE(manager.DestroyDataTable<DRTestItem>());
  EXPECT_FALSE(manager.DestroyDataTable<DRTestItem>());
  // Without this table the test could not tell whether the late data is dropped or ends up in
  // whichever table now has the key.
  manager.CreateDataTable<DRTestItem>();  // a new table of the same key is not the old one
  Log::StartCapture();
  Frame();
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "was destroyed before its data loaded"));
  Log::StopCapture();

  // The view stays tied to the destroyed table although one with the same key exists again, and it
  // reads as empty.
  EXPECT_FALSE(view.Valid());
  EXPECT_EQ(view.Count(), 0u);
  EXPECT_EQ(view.GetDataRow(1), nullptr);
  EXPECT_TRUE(view.GetAllDataRows().empty());
  // The one who asked for the load still gets an answer: a load that lost its table ends in a
  // failure event, not in silence.
  ASSERT_EQ(failures.size(), 1u);
  // The row of Again.txt did not land in the new table.
  EXPECT_EQ(manager.GetDataTable<DRTestItem>().Count(), 0u);
}

TEST(DataTableManagerSetup, ReadDataNeedsALoaderAndAPoolAndATableOfItsOwn) {
  ResourceLoader loader;
  EventPool events;
  // Without a loader and a pool a manager can still create tables; only ReadData needs them.
  DataTableManager bare;
  DataTableBase* table = bare.CreateDataTable<DRTestItem>();
  ASSERT_NE(table, nullptr);
  Log::StartCapture();
  EXPECT_FALSE(bare.ReadData(*table, "Assets/GameMain/DataTables/TestItem.txt", 100));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "no resource loader or event pool"));

  // This manager has both services, so the refusal below can only come from the table, which
  // belongs to `bare`.
  DataTableManager other(&loader, &events);
  EXPECT_FALSE(other.ReadData(*table, "Assets/GameMain/DataTables/TestItem.txt", 100));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "not in this manager"));
  Log::StopCapture();
  // Both refusals came before the loader was asked for anything.
  EXPECT_EQ(loader.LoadingAssetCount(), 0u);
}

TEST(DataTableEncoding, ChosenByTheBytesExtension) {
  EXPECT_EQ(DataTableBase::EncodingOf("Assets/GameMain/DataTables/Food.bytes"),
            platform::DataTableEncoding::Binary);
  EXPECT_EQ(DataTableBase::EncodingOf("Assets/GameMain/DataTables/Food.txt"),
            platform::DataTableEncoding::Text);
  // The name ends in "bytes" but has no dot before it, so it is not an extension and the file
  // counts as text.
  EXPECT_EQ(DataTableBase::EncodingOf("Assets/GameMain/DataTables/bytes"),
            platform::DataTableEncoding::Text);
}

}  // namespace
