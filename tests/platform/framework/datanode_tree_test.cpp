// DataNodeTree: dotted paths into a tree of values, typed reads with defaults, removal, and
// the ordered walk the state dump prints.
#include "filesystem_test_support.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using gobble_test::CapturedLog;
using platform::DataNodeTree;
using platform::LogLevel;
using platform::Variant;

// The type of the default argument picks the type that is read, so the stored values and the
// defaults are spelled with matching exact types.
TEST(DataNodeTreeTest, ValuesOfEveryKindReadBackTyped) {
  DataNodeTree tree;
  EXPECT_TRUE(tree.SetData("Game.SkipMenu", true));
  EXPECT_TRUE(tree.SetData("Game.Mode.Byte", uint8_t{3}));
  EXPECT_TRUE(tree.SetData("Level", int32_t{-7}));
  // 9000000000 does not fit in 32 bits, so a narrowing on the way in or out would show.
  EXPECT_TRUE(tree.SetData("Kcal.Temp", int64_t{9000000000}));
  EXPECT_TRUE(tree.SetData("Speed", 0.25f));
  EXPECT_TRUE(tree.SetData("Name", std::string("Player")));
  EXPECT_TRUE(tree.SetData("UI.KcalFlyEndPos", glm::vec3(1, 2, 3)));

  EXPECT_TRUE(tree.GetData("Game.SkipMenu", false));
  EXPECT_EQ(tree.GetData("Game.Mode.Byte", uint8_t{0}), 3);
  EXPECT_EQ(tree.GetData("Level", int32_t{0}), -7);
  EXPECT_EQ(tree.GetData("Kcal.Temp", int64_t{0}), 9000000000);
  // 0.25 has an exact binary form, so plain equality is enough here.
  EXPECT_EQ(tree.GetData("Speed", 0.0f), 0.25f);
  EXPECT_EQ(tree.GetData("Name", std::string()), "Player");
  EXPECT_EQ(tree.GetData("UI.KcalFlyEndPos", glm::vec3()), glm::vec3(1, 2, 3));

  // Setting again replaces the value, even with another kind.
  tree.SetData("Level", std::string("ten"));
  EXPECT_EQ(tree.GetData("Level", std::string()), "ten");
}

// A missing node or a node without a value is a normal case and stays silent, while a value of
// another kind gives the default and one warning. The block ends the first capture before the
// second one starts.
TEST(DataNodeTreeTest, MissingGivesTheDefaultQuietlyAndTheWrongKindWithAWarning) {
  DataNodeTree tree;
  tree.SetData("Kcal.Temp", int64_t{5});
  {
    CapturedLog quiet;
    EXPECT_EQ(tree.GetData("Kcal.Other", int64_t{1}), 1);
    EXPECT_TRUE(tree.GetData("Kcal", true));  // a node without a value
    EXPECT_EQ(quiet.Size(), 0u);
  }
  CapturedLog log;
  EXPECT_EQ(tree.GetData("Kcal.Temp", int32_t{1}), 1);  // int64 is not int32
  EXPECT_EQ(tree.GetData("Kcal.Temp", 1.0f), 1.0f);
  // One warning for the int32 read and one for the float read: there is no conversion between
  // numeric kinds, even when the value 5 would fit.
  EXPECT_EQ(log.Size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Kcal.Temp' holds int64, not int32"));
}

// Setting a deep path also creates the nodes above it, and these hold no value until one is set.
TEST(DataNodeTreeTest, PathsNameNodesOfATree) {
  DataNodeTree tree;
  tree.SetData("Game", int32_t{1});
  tree.SetData("Game.IsOpenPopUp", false);
  tree.SetData("Player.CameraPoint.EntityLogic", int32_t{2});
  EXPECT_EQ(tree.GetData("Game", int32_t{0}), 1);  // a parent and its child both hold values
  EXPECT_FALSE(tree.GetData("Game.IsOpenPopUp", true));
  EXPECT_TRUE(tree.HasNode("Player.CameraPoint"));
  EXPECT_FALSE(tree.HasData("Player.CameraPoint"));
  // The untyped read tells two cases apart: a null pointer means no such node, and a pointer to
  // monostate means a node without a value.
  ASSERT_NE(tree.GetData("Player.CameraPoint"), nullptr);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*tree.GetData("Player.CameraPoint")));
  EXPECT_EQ(tree.GetData("Player.Camera"), nullptr);  // no prefix matching inside a name
  // Counts values, not nodes: Game, Game.IsOpenPopUp and the EntityLogic leaf. Player and
  // Player.CameraPoint exist but are not counted.
  EXPECT_EQ(tree.ValueCount(), 3u);
}

TEST(DataNodeTreeTest, InvalidPathsAreRefused) {
  DataNodeTree tree;
  // A dot at either end, or two side by side, leaves an empty segment, and one such segment makes
  // the whole path invalid: 'a..b' must not create 'a' either.
  for (const char* path : {"", ".", "a..b", ".a", "a.", ".."}) {
    CapturedLog log;
    EXPECT_FALSE(tree.SetData(path, true)) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "invalid")) << path;
    EXPECT_EQ(tree.GetData(path), nullptr) << path;
    EXPECT_FALSE(tree.HasNode(path)) << path;
    EXPECT_FALSE(tree.RemoveNode(path)) << path;
  }
  EXPECT_EQ(tree.ValueCount(), 0u);
}

TEST(DataNodeTreeTest, RemoveTakesTheSubtreeClearDataKeepsIt) {
  DataNodeTree tree;
  tree.SetData("UI", int32_t{1});
  tree.SetData("UI.KcalFlyEndPos", glm::vec3(1));
  tree.SetData("UI.CoinFlyEndPos", glm::vec3(2));
  tree.SetData("Game.SkipMenu", true);

  // ClearData drops the value of this one node; the node and its children stay.
  EXPECT_TRUE(tree.ClearData("UI"));
  EXPECT_FALSE(tree.HasData("UI"));
  EXPECT_TRUE(tree.HasData("UI.KcalFlyEndPos"));

  EXPECT_TRUE(tree.RemoveNode("UI.KcalFlyEndPos"));
  EXPECT_FALSE(tree.HasNode("UI.KcalFlyEndPos"));
  EXPECT_TRUE(tree.HasData("UI.CoinFlyEndPos"));
  // The node went with the first call, so a second removal reports false.
  EXPECT_FALSE(tree.RemoveNode("UI.KcalFlyEndPos"));

  // UI has held no value since ClearData, but it is still a node, and removing it takes
  // CoinFlyEndPos along.
  EXPECT_TRUE(tree.RemoveNode("UI"));
  EXPECT_FALSE(tree.HasNode("UI.CoinFlyEndPos"));
  EXPECT_TRUE(tree.HasData("Game.SkipMenu"));

  tree.Clear();
  EXPECT_FALSE(tree.HasNode("Game"));
  EXPECT_EQ(tree.ValueCount(), 0u);
}

// The values are set out of order on purpose. The walk must give a parent before its children and
// siblings sorted by name, whatever the order of insertion.
TEST(DataNodeTreeTest, WalkVisitsEveryValueInOrderWithFullPaths) {
  DataNodeTree tree;
  tree.SetData("UI.KcalFlyEndPos", glm::vec3(1, 2.5f, 3));
  tree.SetData("Game.SkipMenu", true);
  tree.SetData("Game", uint8_t{2});
  tree.SetData("Game.IsOpenPopUp", false);
  tree.SetData("Kcal.Temp", int64_t{-12});
  // Storing an empty Variant succeeds in making a path but gives no value, so the walk must pass
  // over it.
  tree.SetData("Empty.Node", Variant{});
  tree.SetData("Player.CameraPoint.EntityLogic", std::any(std::make_shared<int>(1)));

  std::vector<std::pair<std::string, std::string>> seen;
  tree.ForEachValue([&seen](const std::string& path, const Variant& value) {
    // This text stands for values that VariantToText does not turn into text: the expected entry
    // for the shared_ptr needs the string left untouched.
    std::string text = "<object>";
    platform::VariantToText(value, text);
    seen.emplace_back(path, text);
  });
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Game", "2"},
      {"Game.IsOpenPopUp", "false"},
      {"Game.SkipMenu", "true"},
      {"Kcal.Temp", "-12"},
      {"Player.CameraPoint.EntityLogic", "<object>"},
      {"UI.KcalFlyEndPos", "(1, 2.5, 3)"},
  };
  EXPECT_EQ(seen, expected);
}

// GetObject accepts a holder with either a shared_ptr or a weak_ptr and gives a shared_ptr back,
// or null when the type differs, the node holds no object or the object has expired.
TEST(DataNodeTreeTest, ObjectHoldersGiveTheirObjectBack) {
  DataNodeTree tree;
  auto held = std::make_shared<std::string>("camera point");
  tree.SetData("Strong", std::any(held));
  tree.SetData("Weak", std::any(std::weak_ptr<std::string>(held)));
  tree.SetData("Plain", int32_t{1});
  EXPECT_EQ(tree.GetObject<std::string>("Strong"), held);
  EXPECT_EQ(tree.GetObject<std::string>("Weak"), held);
  EXPECT_EQ(tree.GetObject<int>("Strong"), nullptr);  // another type
  EXPECT_EQ(tree.GetObject<std::string>("Plain"), nullptr);
  tree.RemoveNode("Strong");
  // The object has two owners, this pointer and the copy in the "Strong" node. Both must go before
  // the weak holder can come back empty.
  held.reset();
  EXPECT_EQ(tree.GetObject<std::string>("Weak"), nullptr);  // its object is gone
}

}  // namespace
