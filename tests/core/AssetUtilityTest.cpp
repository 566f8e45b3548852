/*
 * Checks how short asset names become project paths, and which names are refused. The first test
 * fixes the folder and extension of each rule, the second the unusual names that must still pass.
 * The third runs every refused name through all the rules, which must answer with an empty path
 * and a warning, so a caller can detect the refusal from the result. The last looks at how such a
 * name is written to the log. No game is booted; the only shared state is the log capture, which a
 * test starts before the call and stops after its checks.
 */
#include "core/utility/AssetUtility.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gobble {
namespace {

using namespace AssetUtility;

// The flag of the first three rules switches the extension from .txt or .xml to .bytes and leaves
// the folder alone. A slash inside a name is kept, so Food/Pizza ends up in a subfolder.
TEST(AssetUtility, EveryPathRule) {
  struct Case {
    std::string path;
    const char* expected;
  };
  const Case cases[] = {
      {GetConfigAsset("DefaultConfig", false), "Assets/GameMain/Configs/DefaultConfig.txt"},
      {GetConfigAsset("DefaultConfig", true), "Assets/GameMain/Configs/DefaultConfig.bytes"},
      {GetDataTableAsset("Food", false), "Assets/GameMain/DataTables/Food.txt"},
      {GetDataTableAsset("Food", true), "Assets/GameMain/DataTables/Food.bytes"},
      {GetDictionaryAsset("English", "Default", false),
       "Assets/GameMain/Localization/English/Dictionaries/Default.xml"},
      {GetDictionaryAsset("ChineseSimplified", "Default", true),
       "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.bytes"},
      {GetFontAsset("MainFont"), "Assets/GameMain/Fonts/MainFont.ttf"},
      {GetSceneAsset("Menu"), "Assets/GameMain/Scenes/Release/Menu.scene.json"},
      {GetLevelSceneAsset("Level_00001"), "Assets/GameMain/Scenes/Level/Level_00001.scene.json"},
      {GetMusicAsset("bgm_menu"), "Assets/GameMain/Resources_Release/Music/bgm_menu.mp3"},
      {GetSoundAsset("eat_bite"), "Assets/GameMain/Resources_Release/Sounds/eat_bite.wav"},
      {GetEntityAsset("Food/Pizza"),
       "Assets/GameMain/Resources_Release/Entities/Food/Pizza.prefab.json"},
      {GetUIFormAsset("GameMainForm"),
       "Assets/GameMain/Resources_Release/UI/UIForms/GameMainForm.prefab.json"},
      {GetUISoundAsset("ui_click"), "Assets/GameMain/Resources_Release/UI/UISounds/ui_click.wav"},
      {GetMaterialAsset("Skin"), "Assets/GameMain/Resources_Release/Materials/Skin.mat.json"},
      {GetSpriteAtlasAsset("Icons"),
       "Assets/GameMain/Resources_Release/SpriteAtlas/Icons.atlas.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.path, c.expected);
}

// Dots are refused only when they make up a whole path part, so "..hidden" and "x..y" pass. The
// last name consists of UTF-8 bytes above 0x7F, which a control character test on signed chars
// would take for negative values and reject.
TEST(AssetUtility, PlainNames) {
  for (const char* name : {"Food", "Food/Pizza", "a.b", "Level_00001", "..hidden", "x..y",
                           "UI Forms/Main Form", "食物"}) {
    EXPECT_TRUE(IsPlainAssetName(name)) << name;
  }
}

TEST(AssetUtility, RefusedNamesGiveAnEmptyPathAndAWarning) {
  // The name with a zero byte is given its length of 5 explicitly; built from the bare literal it
  // would end at "Fo", a valid name. A colon is refused even without a slash, as in "c:evil",
  // since it can mark a drive.
  const std::string refused[] = {
      "",
      "..",
      "../secret",
      "Food/../../etc/passwd",
      "Food/..",
      "/etc/passwd",
      "C:/Windows",
      "c:evil",
      "Food\\Pizza",
      "Food//Pizza",
      "Food/",
      ".",
      "./Food",
      "Food/./Pizza",
      std::string("Fo\0od", 5),
      "Food\n",
      "Fo\x1bod",
      "Food\x7f",
  };
  // Every rule that takes a name refuses the same names.
  const std::function<std::string(const std::string&)> rules[] = {
      [](const std::string& n) { return GetConfigAsset(n, false); },
      [](const std::string& n) { return GetDataTableAsset(n, true); },
      [](const std::string& n) { return GetDictionaryAsset("English", n, false); },
      [](const std::string& n) { return GetDictionaryAsset(n, "Default", false); },
      [](const std::string& n) { return GetFontAsset(n); },
      [](const std::string& n) { return GetSceneAsset(n); },
      [](const std::string& n) { return GetLevelSceneAsset(n); },
      [](const std::string& n) { return GetMusicAsset(n); },
      [](const std::string& n) { return GetSoundAsset(n); },
      [](const std::string& n) { return GetEntityAsset(n); },
      [](const std::string& n) { return GetUIFormAsset(n); },
      [](const std::string& n) { return GetUISoundAsset(n); },
      [](const std::string& n) { return GetMaterialAsset(n); },
      [](const std::string& n) { return GetSpriteAtlasAsset(n); },
  };
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsPlainAssetName(name));
    for (const auto& rule : rules) {
      // The capture is restarted for each rule and name, so every rule has to log its own warning
      // and cannot pass on one left by the rule before it.
      platform::Log::StartCapture();
      EXPECT_EQ(rule(name), "");
      EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning,
                                                  "is not a plain relative name"));
      platform::Log::StopCapture();
    }
  }
}

TEST(AssetUtility, ControlCharactersAreShownEscapedInTheWarning) {
  platform::Log::StartCapture();
  EXPECT_EQ(GetSoundAsset("bad\nname"), "");
  // The newline must appear as the four characters \x0A, so a name cannot split the warning over
  // two log lines.
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning, "'bad\\x0Aname'"));
  platform::Log::StopCapture();
}

}  // namespace
}  // namespace gobble
