// LocalizationManager: language names, device language from the environment, dictionaries
// and placeholder formatting.
#include "platform/engine/Log.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ResourceLoader.h"
#include "resource_test_assets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using platform::EventPool;
using platform::GameEventArgs;
using platform::Language;
using platform::LanguageName;
using platform::LoadDictionaryFailureEventArgs;
using platform::LoadDictionarySuccessEventArgs;
using platform::LocalizationManager;
using platform::Log;
using platform::LogLevel;
using platform::ResourceLoader;
using platform::TryParseLanguage;
using platform::UserData;

TEST(Language, NamesRoundTripAndParsingIsExact) {
  // One table checks both directions, so the name a language prints is exactly the name that
  // parses back to it.
  const std::vector<std::pair<Language, const char*>> named = {
      {Language::Unspecified, "Unspecified"},
      {Language::English, "English"},
      {Language::ChineseSimplified, "ChineseSimplified"},
      {Language::ChineseTraditional, "ChineseTraditional"},
      {Language::French, "French"},
      {Language::German, "German"},
      {Language::Spanish, "Spanish"},
      {Language::Japanese, "Japanese"},
      {Language::Korean, "Korean"},
      {Language::Russian, "Russian"},
      {Language::Portuguese, "Portuguese"},
      {Language::Italian, "Italian"},
  };
  for (const auto& [language, name] : named) {
    EXPECT_STREQ(LanguageName(language), name);
    // Starting from Korean and not from Unspecified makes the first row meaningful: the parser has
    // to write Unspecified for it to pass.
    Language parsed = Language::Korean;
    EXPECT_TRUE(TryParseLanguage(name, parsed)) << name;
    EXPECT_EQ(parsed, language) << name;
  }
  // Wrong case, surrounding blanks, the empty string, a partial name and a locale code are all
  // refused, and the output keeps its earlier value.
  for (const char* bad : {"english", "ENGLISH", " English", "English ", "", "Chinese", "zh-cn"}) {
    Language untouched = Language::Korean;
    EXPECT_FALSE(TryParseLanguage(bad, untouched)) << bad;
    EXPECT_EQ(untouched, Language::Korean);
  }
}

TEST(Language, LocaleNamesMapToLanguages) {
  // For Chinese the region or script decides: CN, SG, Hans or nothing gives Simplified, while TW,
  // HK and Hant give Traditional. For the other languages the first part is enough. Both "_" and
  // "-" separate the parts, case does not matter, and what follows "." or "@" is ignored, so
  // "fr_CA.UTF-8@euro" is French. "C" and "POSIX" count as English; an unknown or empty locale is
  // Unspecified.
  const std::vector<std::pair<const char*, Language>> cases = {
      {"zh_CN.UTF-8", Language::ChineseSimplified},
      {"zh_SG", Language::ChineseSimplified},
      {"zh", Language::ChineseSimplified},
      {"zh-Hans-CN", Language::ChineseSimplified},
      {"zh_TW", Language::ChineseTraditional},
      {"zh_HK.Big5", Language::ChineseTraditional},
      {"zh-Hant", Language::ChineseTraditional},
      {"fr_FR", Language::French},
      {"fr_CA.UTF-8@euro", Language::French},
      {"de_DE@euro", Language::German},
      {"pt_BR", Language::Portuguese},
      {"ja_JP.eucJP", Language::Japanese},
      {"en_GB", Language::English},
      {"EN_us", Language::English},
      {"C", Language::English},
      {"C.UTF-8", Language::English},
      {"POSIX", Language::English},
      {"sv_SE", Language::Unspecified},
      {"", Language::Unspecified},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(LocalizationManager::LanguageFromLocale(locale), language) << locale;
}

TEST(Language, EnvironmentPrecedence) {
  using Env = std::map<std::string, std::string>;
  // The rows fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, with the first one that has a
  // value winning. LANGUAGE is a list separated by colons whose empty entries are skipped, so
  // "::it_IT:en" gives Italian. A variable set to "" counts as unset, and with nothing set the
  // result is English, unlike an empty locale name.
  const std::vector<std::pair<Env, Language>> cases = {
      {{}, Language::English},
      {{{"LANG", "zh_CN.UTF-8"}}, Language::ChineseSimplified},
      {{{"LANG", "C"}}, Language::English},
      {{{"LANG", "POSIX"}}, Language::English},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, Language::ChineseTraditional},
      {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "ja_JP"}}, Language::Japanese},
      {{{"LC_ALL", "ja_JP"}, {"LANGUAGE", "ko_KR:en"}}, Language::Korean},
      {{{"LANGUAGE", "::it_IT:en"}}, Language::Italian},
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "ru_RU"}}, Language::Russian},
  };
  for (const auto& testCase : cases) {
    const Env& env = testCase.first;
    // Answers like getenv, with null for an unset name, so the cases don't depend on the machine's
    // own environment. The returned pointer belongs to `env`, which outlives the call.
    auto reader = [&env](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(LocalizationManager::LanguageFromEnvironment(reader), testCase.second)
        << testing::PrintToString(env);
  }
}

// The override stands in for the device's language, not for the chosen one, so SetLanguage still
// takes precedence over it.
TEST(Language, OverrideWinsAndUnsetLanguageFollowsTheDevice) {
  LocalizationManager manager;
  manager.SetSystemLanguageOverride(Language::French);
  EXPECT_EQ(manager.SystemLanguage(), Language::French);
  EXPECT_EQ(manager.GetLanguage(), Language::French);
  manager.SetLanguage(Language::ChineseSimplified);
  EXPECT_EQ(manager.GetLanguage(), Language::ChineseSimplified);
  // Unspecified is not stored as a language of its own: it removes the choice, and GetLanguage
  // goes back to the device's language, here the French override.
  manager.SetLanguage(Language::Unspecified);
  EXPECT_EQ(manager.GetLanguage(), Language::French);
}

// Works on strings added by hand, so the manager needs neither a loader nor an event pool.
TEST(Localization, PlaceholdersAreReplacedByPosition) {
  LocalizationManager manager;
  ASSERT_TRUE(manager.AddRawString("Coins", "You have {0} coins and {1} kcal, {0}!"));
  ASSERT_TRUE(manager.AddRawString("Braces", "{{0}} is {0}; {x} {} {2} }"));
  ASSERT_TRUE(manager.AddRawString("Plain", "Hello"));
  // Numbers in braces pick arguments by position, so {0} may appear twice and gets 12 in both
  // places.
  EXPECT_EQ(manager.GetString("Coins", 12, "lots"), "You have 12 coins and lots kcal, 12!");
  EXPECT_EQ(manager.GetString("Coins", std::string("a"), 1.5), "You have a coins and 1.5 kcal, a!");
  // Traced with the single argument 7: "{{" and "}}" become single braces, which makes "{0}"
  // literal text, and the real {0} becomes 7. {x} and {} hold no number, {2} has no argument and
  // the last brace stands alone, so these stay as written.
  EXPECT_EQ(manager.GetString("Braces", 7), "{0} is 7; {x} {} {2} }");
  EXPECT_EQ(manager.GetString("Plain"), "Hello");
  // Arguments without a placeholder are ignored.
  EXPECT_EQ(manager.GetString("Plain", 1), "Hello");
  EXPECT_EQ(manager.GetRawString("Coins"), "You have {0} coins and {1} kcal, {0}!");

  EXPECT_FALSE(manager.HasRawString("Missing"));
  // A missing key yields a visible marker with the key in it and not an empty string, so it shows
  // on screen. Arguments make no difference to it.
  EXPECT_EQ(manager.GetString("Missing"), "<NoKey>Missing");
  EXPECT_EQ(manager.GetString("Missing", 1, 2), "<NoKey>Missing");
  EXPECT_EQ(manager.GetRawString("Missing"), "<NoKey>Missing");
  // AddRawString does not overwrite: a key that exists is refused, and so is an empty one.
  EXPECT_FALSE(manager.AddRawString("Plain", "again"));
  EXPECT_FALSE(manager.AddRawString("", "x"));
}

// Takes a dictionary through the whole path: Load writes the XML, starts the read, completes it
// and delivers the event, and the handlers turn that into an entry in `outcomes` plus the user
// data.
class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loader.SetAssetRoot(assets.Root());
    // A fixed language keeps the device's language from deciding which section is read.
    manager.SetLanguage(Language::English);
    events.Subscribe(LoadDictionarySuccessEventArgs::EventId(), this, &DictionaryTest::OnSuccess);
    events.Subscribe(LoadDictionaryFailureEventArgs::EventId(), this, &DictionaryTest::OnFailure);
  }
  // The static_cast is sound because each handler is subscribed to just one event id.
  void OnSuccess(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const LoadDictionarySuccessEventArgs&>(e);
    outcomes.push_back("ok:" + args.dictionaryAssetName);
    lastUserData = args.userData;
  }
  void OnFailure(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const LoadDictionaryFailureEventArgs&>(e);
    outcomes.push_back("fail:" + args.dictionaryAssetName + ":" + args.errorMessage);
    lastUserData = args.userData;
  }
  // ReadData merely starts the read. The loader's update completes it and the pool's update
  // delivers the event, so `outcomes` is filled by the time Load returns. A failed ASSERT here
  // leaves Load but not the test that called it.
  void Load(const std::string& asset, const std::string& xml, UserData userData = {}) {
    assets.Write(asset, xml);
    ASSERT_TRUE(manager.ReadData(asset, 100, std::move(userData)));
    loader.Update(0, 0);
    events.Update();
  }

  gobble_test::TempAssets assets;
  ResourceLoader loader;
  EventPool events;
  // Declared after the loader and the pool because it holds pointers to them; it is therefore also
  // destroyed before them.
  LocalizationManager manager{&loader, &events};
  std::vector<std::string> outcomes;
  UserData lastUserData;
};

TEST_F(DictionaryTest, ReadsTheCurrentLanguageOnly) {
  // Both languages define "Menu.Start" in the same text. Merging the sections would give a
  // duplicate key or the wrong value.
  const std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
<Dictionaries>
  <!-- shared keys -->
  <Dictionary Language="English">
    <String Key="Menu.Start" Value="Start" />
    <String Key="Tip.Kcal" Value="+{0} kcal" />
    <String Key="Quote" Value="&quot;A &amp; B&quot;" />
    <String Key="Empty" Value="" />
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Menu.Start" Value="开始" />
  </Dictionary>
</Dictionaries>)";
  Load("Assets/GameMain/Localization/English/Dictionaries/Default.xml", xml, UserData(5));
  ASSERT_EQ(outcomes, std::vector<std::string>{
                          "ok:Assets/GameMain/Localization/English/Dictionaries/Default.xml"});
  EXPECT_EQ(std::any_cast<int>(lastUserData), 5);
  // The four English entries count, including the one with an empty value; the Chinese one does
  // not.
  EXPECT_EQ(manager.DictionaryCount(), 4u);
  EXPECT_EQ(manager.GetString("Menu.Start"), "Start");
  EXPECT_EQ(manager.GetString("Tip.Kcal", 25), "+25 kcal");
  // The XML entities are decoded before the value is stored.
  EXPECT_EQ(manager.GetString("Quote"), "\"A & B\"");
  // An empty value is a real entry: it reads back as "" and not as the "<NoKey>" marker.
  EXPECT_TRUE(manager.HasRawString("Empty"));
  EXPECT_EQ(manager.GetString("Empty"), "");

  // The English strings have to go first, or the count below would include them. The language must
  // change before the load, since the sections are chosen while reading.
  manager.RemoveAllRawStrings();
  manager.SetLanguage(Language::ChineseSimplified);
  Load("Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml", xml);
  EXPECT_EQ(manager.DictionaryCount(), 1u);
  EXPECT_EQ(manager.GetString("Menu.Start"), "开始");
}

TEST_F(DictionaryTest, MalformedDictionaryFailsWholeAndNamesTheAsset) {
  // This key is there before any of the bad files, to show that a failed read leaves existing
  // strings alone.
  ASSERT_TRUE(manager.AddRawString("Before", "kept"));
  // In the cases from "no key" on, a good entry "x" comes before the mistake. A reader that stored
  // entries as it went would leave it behind, so the whole file must be checked before anything is
  // added.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not xml", "this is not xml"},
      {"unclosed", "<Dictionaries><Dictionary Language=\"English\">"},
      {"empty file", ""},
      {"wrong root", "<Strings/>"},
      {"unknown language",
       R"(<Dictionaries><Dictionary Language="Klingon"><String Key="a" Value="b"/></Dictionary></Dictionaries>)"},
      {"no language",
       R"(<Dictionaries><Dictionary><String Key="a" Value="b"/></Dictionary></Dictionaries>)"},
      {"no key",
       R"(<Dictionaries><Dictionary Language="English"><String Key="x" Value="1"/><String Value="b"/></Dictionary></Dictionaries>)"},
      {"no value",
       R"(<Dictionaries><Dictionary Language="English"><String Key="x" Value="1"/><String Key="a"/></Dictionary></Dictionaries>)"},
      {"key twice",
       R"(<Dictionaries><Dictionary Language="English"><String Key="x" Value="1"/><String Key="x" Value="2"/></Dictionary></Dictionaries>)"},
      {"misspelt element",
       R"(<Dictionaries><Dictionary Language="English"><String Key="x" Value="1"/><Strng Key="a" Value="b"/></Dictionary></Dictionaries>)"},
  };
  const std::string asset = "Assets/GameMain/Localization/English/Dictionaries/Bad.xml";
  for (const auto& [what, xml] : cases) {
    SCOPED_TRACE(what);
    // Cleared for each case, so the single outcome expected below belongs to this file.
    outcomes.clear();
    Log::StartCapture();
    Load(asset, xml);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Can not parse dictionary '" + asset + "'"));
    Log::StopCapture();
    ASSERT_EQ(outcomes.size(), 1u);
    // rfind from position 0 tests for a prefix: the asset and the start of the message are fixed,
    // while the parser's detail after them may vary.
    EXPECT_EQ(outcomes[0].rfind("fail:" + asset + ":Can not parse dictionary", 0), 0u)
        << outcomes[0];
    // The one remaining string is "Before".
    EXPECT_EQ(manager.DictionaryCount(), 1u) << "nothing of a failed file is kept";
    EXPECT_FALSE(manager.HasRawString("x"));
  }
}

TEST_F(DictionaryTest, MissingAssetFailsAndALaterFileOverridesAKey) {
  Log::StartCapture();
  // Called directly because Load would write the file first. ReadData still returns true, since a
  // missing asset is found out during loading and reported by the event.
  ASSERT_TRUE(manager.ReadData("Assets/GameMain/Localization/English/Dictionaries/None.xml", 100));
  loader.Update(0, 0);
  events.Update();
  Log::StopCapture();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].rfind("fail:Assets/GameMain/Localization/English/Dictionaries/None.xml", 0),
            0u);

  Load(
      "Assets/A.xml",
      R"(<Dictionaries><Dictionary Language="English"><String Key="k" Value="first"/></Dictionary></Dictionaries>)");
  Load(
      "Assets/B.xml",
      R"(<Dictionaries><Dictionary Language="English"><String Key="k" Value="second"/></Dictionary></Dictionaries>)");
  // A later file replaces a key from an earlier one, whereas the same key twice within one file is
  // an error and AddRawString refuses an existing key.
  EXPECT_EQ(manager.GetString("k"), "second");
}

// The default constructor sets no loader, so the read can't start: the call returns false and logs
// the asset's name at once, instead of reporting through an event.
TEST(DictionarySetup, ReadDataWithoutLoaderLogsAndRefuses) {
  LocalizationManager manager;
  Log::StartCapture();
  EXPECT_FALSE(manager.ReadData("Assets/x.xml", 100));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Can not read dictionary 'Assets/x.xml'"));
  Log::StopCapture();
}

}  // namespace
