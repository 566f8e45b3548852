/*
 * Checks setting keys built from a sound group name, layer names mapped to ids and back, and a
 * frame count that can be changed at run time. The first two tests run a table of cases through
 * each lookup. The last one writes a shared static value and has to put it back.
 */
#include "core/constant/Constant.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gobble {
namespace {

TEST(ConstantSetting, SoundGroupPatternsGiveTheFixedKeys) {
  struct Case {
    const char* group;
    const char* muted;
    const char* volume;
  };
  const Case cases[] = {
      {"Music", Constant::Setting::MusicMuted, Constant::Setting::MusicVolume},
      {"Sound", Constant::Setting::SoundMuted, Constant::Setting::SoundVolume},
      {"UISound", Constant::Setting::UISoundMuted, Constant::Setting::UISoundVolume},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(Constant::Setting::SoundGroupMutedKey(c.group), c.muted);
    EXPECT_EQ(Constant::Setting::SoundGroupVolumeKey(c.group), c.volume);
    // The pattern texts themselves fill the same way with a positional formatter.
    EXPECT_EQ(fmt::format(fmt::runtime(Constant::Setting::SoundGroupMuted), c.group), c.muted);
    EXPECT_EQ(fmt::format(fmt::runtime(Constant::Setting::SoundGroupVolume), c.group), c.volume);
  }
}

TEST(ConstantLayer, NamesAndIdsMapBothWaysThroughOneTable) {
  struct Case {
    const char* name;
    // A function pointer rather than a number, so that the loop can ask for the id twice and
    // compare two separate calls.
    int (*id)();
  };
  const Case cases[] = {
      {Constant::Layer::DefaultLayerName, Constant::Layer::DefaultLayerId},
      {Constant::Layer::UILayerName, Constant::Layer::UILayerId},
      {Constant::Layer::HideLayerName, Constant::Layer::HideLayerId},
      {Constant::Layer::UI3DLayerName, Constant::Layer::UI3DLayerId},
      {Constant::Layer::PlaneLayerName, Constant::Layer::PlaneLayerId},
      {Constant::Layer::RagDollLayerName, Constant::Layer::RagDollLayerId},
      {Constant::Layer::TriggerLayerName, Constant::Layer::TriggerLayerId},
  };
  // Collects the ids so that two names sharing a number are caught: seven cases must leave seven
  // entries.
  std::set<int> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = c.id();
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 32);
    EXPECT_EQ(Constant::Layer::NameToLayer(c.name), id);
    EXPECT_EQ(Constant::Layer::LayerToName(id), c.name);
    EXPECT_EQ(c.id(), id);  // resolved once, stable afterwards
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), std::size(cases));
  EXPECT_EQ(Constant::Layer::DefaultLayerId(), 0);
  EXPECT_EQ(Constant::Layer::UILayerId(), 5);
  // A name without a layer gives -1, and an id in range but without a name, such as 31, gives an
  // empty string.
  EXPECT_EQ(Constant::Layer::NameToLayer("Water"), -1);
  EXPECT_EQ(Constant::Layer::NameToLayer("ui"), -1);
  EXPECT_TRUE(Constant::Layer::LayerToName(31).empty());
}

TEST(ConstantTime, ChangeFrameCanBeSetAndRestored) {
  EXPECT_EQ(Constant::Time::ChangeFrame, 30);
  Constant::Time::ChangeFrame = 1;
  EXPECT_EQ(Constant::Time::ChangeFrame, 1);
  // Without this the 1 would leak into tests that run later in the same process. EXPECT does not
  // end the test, so this line is reached even when the check above fails.
  Constant::Time::ChangeFrame = Constant::Time::DefaultChangeFrame;
  EXPECT_EQ(Constant::Time::ChangeFrame, 30);
}

}  // namespace
}  // namespace gobble
