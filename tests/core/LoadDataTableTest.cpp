/*
 * Drives data table loading from a table name to finished rows, with a map in place of the file
 * system. The loader reads through two callbacks into that map, and the event pool reports each
 * outcome to handlers that record it in a list. Tests add their files before asking for a load,
 * and run a few frames before they look at the lists or the tables.
 */
#include "core/datatable/DRFood.h"
#include "core/datatable/DataTableExtension.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gobble {
namespace {

using platform::LogLevel;

// A data table manager over an in-memory asset folder, with the notifications it fires.
class LoadDataTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loader_.SetAssetRoot("/assets");
    // Both callbacks look in files_ at the time of the call, so a file added after SetUp is still
    // found. A missing path gives an error text and false.
    loader_.SetFileAccess({[this](const std::string& path, std::string& out, std::string& error) {
                             auto it = files_.find(path);
                             if (it == files_.end()) {
                               error = "no such file";
                               return false;
                             }
                             out = it->second;
                             return true;
                           },
                           [this](const std::string& path) { return files_.count(path) > 0; }});
    pool_.Subscribe(platform::LoadDataTableSuccessEventArgs::EventId(), this,
                    &LoadDataTableTest::OnSuccess);
    pool_.Subscribe(platform::LoadDataTableFailureEventArgs::EventId(), this,
                    &LoadDataTableTest::OnFailure);
  }

  // Content is stored under the resolved path, because that is what the loader hands to the
  // callbacks. A failed ASSERT here leaves only this helper, and the test carries on without the
  // file.
  void AddFile(const std::string& assetName, std::string content) {
    std::string path, why;
    ASSERT_TRUE(loader_.ResolveAssetPath(assetName, path, why)) << why;
    files_[path] = std::move(content);
  }

  // The loader goes first so that an event it fires can be delivered by the pool in the same
  // round.
  void RunFrames() {
    for (int i = 0; i < 3; ++i) {
      loader_.Update(0.016f, 0.016f);
      pool_.Update();
    }
  }

  void OnSuccess(const void*, const platform::GameEventArgs& e) {
    const auto& args = static_cast<const platform::LoadDataTableSuccessEventArgs&>(e);
    // The pointer form of any_cast gives null instead of throwing when the user data is not an
    // int. The tag then reads -1; user data 7 gives the asset name followed by #7.
    const int* tag = std::any_cast<int>(&args.userData);
    succeeded_.push_back(args.dataTableAssetName + "#" + std::to_string(tag ? *tag : -1));
  }
  void OnFailure(const void*, const platform::GameEventArgs& e) {
    const auto& args = static_cast<const platform::LoadDataTableFailureEventArgs&>(e);
    failed_.push_back(args.dataTableAssetName);
  }

  std::map<std::string, std::string> files_;
  platform::ResourceLoader loader_;
  platform::EventPool pool_;
  // Must stay below loader_ and pool_: it takes their addresses, and members are built in this
  // order and destroyed in reverse.
  platform::DataTableManager manager_{&loader_, &pool_};
  std::vector<std::string> succeeded_;
  std::vector<std::string> failed_;
};

constexpr const char* kFoodAsset = "Assets/GameMain/DataTables/Food.txt";
// Data rows start with a tab, so their first column is empty and the id is in the second. The
// third column is a free description that has no heading.
constexpr const char* kFoodText =
    "#\tId\t\tName\tCoinValue\tKcal\tIcon\tEntityId\tMaxScale\n"
    "\t1\tfirst\tApple\t0\t1\tfood_apple\t30001\t2\n"
    "\t3\tany description\tPizza\t500\t20\tfood_pizza\t30003\t150\n";

TEST_F(LoadDataTableTest, LoadsTheTableNamedByItsRowClassAndPassesUserDataThrough) {
  AddFile(kFoodAsset, kFoodText);
  DataTableExtension::LoadDataTable(manager_, "Food", kFoodAsset, 7);
  RunFrames();

  EXPECT_EQ(succeeded_, std::vector<std::string>{std::string(kFoodAsset) + "#7"});
  EXPECT_TRUE(failed_.empty());
  const platform::DataTable<DRFood> foods = manager_.GetDataTable<DRFood>();
  ASSERT_TRUE(foods.Valid());
  ASSERT_EQ(foods.Count(), 2u);  // the "#" line is a comment
  const DRFood* pizza = foods.GetDataRow(3);
  ASSERT_NE(pizza, nullptr);
  EXPECT_EQ(pizza->Name(), "Pizza");
  std::vector<int> ids;
  // A null row is recorded as id 0, so it shows up as a mismatch in the list instead of crashing
  // the test.
  for (const DRFood* row : foods.GetAllDataRows()) ids.push_back(row != nullptr ? row->Id() : 0);
  EXPECT_EQ(ids, (std::vector<int>{1, 3}));  // table order
}

TEST_F(LoadDataTableTest, ASecondWordNamesASecondTableOfTheSameRowClass) {
  AddFile(kFoodAsset, kFoodText);
  AddFile("Assets/GameMain/DataTables/FoodEvent.txt", "\t9\t\tCake\t1\t2\ticon\t30009\t3\n");
  DataTableExtension::LoadDataTable(manager_, "Food", kFoodAsset, 1);
  DataTableExtension::LoadDataTable(manager_, "Food_Event",
                                    "Assets/GameMain/DataTables/FoodEvent.txt", 2);
  RunFrames();

  EXPECT_EQ(succeeded_.size(), 2u);
  // The part after the underscore is the table's name, so the lookup without a name still finds
  // the two rows loaded as plain Food.
  EXPECT_EQ(manager_.GetDataTable<DRFood>().Count(), 2u);
  const auto second = manager_.GetDataTable<DRFood>("Event");
  ASSERT_TRUE(second.Valid());
  ASSERT_EQ(second.Count(), 1u);
  const DRFood* cake = second.GetDataRow(9);
  ASSERT_NE(cake, nullptr);
  EXPECT_EQ(cake->Name(), "Cake");
}

TEST_F(LoadDataTableTest, BadNamesAreRefusedWithAWarningAndLoadNothing) {
  struct Case {
    const char* name;
    const char* warning;
  };
  // The first two names fail before any class is looked up: one is empty, the other splits into
  // three words. The last two are well formed but name no row class, and the lookup is
  // case-sensitive.
  const Case cases[] = {
      {"", "Data table name is invalid."},
      {"Food_A_B", "Data table name is invalid."},
      {"Fruit", "Can not get data row type with class name '_Tavelon.DRFruit'."},
      {"food", "Can not get data row type with class name '_Tavelon.DRfood'."},
  };
  // The file is there for every case, so a refusal can only come from the name.
  AddFile(kFoodAsset, kFoodText);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Log::StartCapture();
    DataTableExtension::LoadDataTable(manager_, c.name, kFoodAsset, 0);
    EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Warning, c.warning));
    platform::Log::StopCapture();
  }
  // Gives a load that was started by mistake the time to finish and be noticed.
  RunFrames();
  EXPECT_EQ(manager_.Count(), 0u);
  EXPECT_TRUE(succeeded_.empty());
  EXPECT_TRUE(failed_.empty());
}

TEST_F(LoadDataTableTest, ARowThatDoesNotParseFailsTheWholeTable) {
  // The second row stops after its coin value, 500, with four columns still to come.
  AddFile(kFoodAsset,
          "\t1\tfirst\tApple\t0\t1\tfood_apple\t30001\t2\n"
          "\t3\tshort\tPizza\t500\n");
  platform::Log::StartCapture();
  DataTableExtension::LoadDataTable(manager_, "Food", kFoodAsset, 0);
  RunFrames();
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, "Can not parse data row string"));
  platform::Log::StopCapture();

  EXPECT_TRUE(succeeded_.empty());
  EXPECT_EQ(failed_, std::vector<std::string>{kFoodAsset});
  // Nothing is kept, not even the Apple row, which is complete.
  EXPECT_EQ(manager_.GetDataTable<DRFood>().Count(), 0u);
}

}  // namespace
}  // namespace gobble
