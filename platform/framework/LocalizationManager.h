#pragma once
// The language the game runs in, the device language, and the dictionary of display strings.
//
// Dictionary files are XML:
//   <Dictionaries>
//     <Dictionary Language="English">
//       <String Key="Menu.Start" Value="Start" />
//     </Dictionary>
//   </Dictionaries>
// Only <Dictionary> elements of the current language are read (others are skipped), so one
// file may carry several languages. A file loads whole or not at all: bad XML, a missing
// attribute, an unknown language or element name, or a key given twice in the file fails the
// load with an Error line naming the asset, and no string of it is kept. A key that an
// earlier dictionary already holds takes the later value.
//
// Strings: GetString(key) is the value, or "<NoKey>" followed by the key when there is none;
// GetString(key, args...) also replaces "{0}", "{1}" ... by the arguments ("{{" and "}}" are
// literal braces; a placeholder without an argument stays as written).
#include "platform/framework/LoadCallbacks.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/UserData.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class EventPool;
class ResourceLoader;

enum class Language : int {
  Unspecified = 0,
  English,
  ChineseSimplified,
  ChineseTraditional,
  French,
  German,
  Spanish,
  Japanese,
  Korean,
  Russian,
  Portuguese,
  Italian,
  Arabic,
  Dutch,
  Polish,
  Turkish,
  Thai,
  Vietnamese,
  Indonesian,
};

// "English", "ChineseSimplified", ... ("Unspecified" for Unspecified).
const char* LanguageName(Language language);
// Exact enumerator names, case as written; false (out untouched) for anything else.
bool TryParseLanguage(std::string_view name, Language& out);

class LocalizationManager : public ServiceComponent {
 public:
  static constexpr std::string_view kNoKeyPrefix = "<NoKey>";

  LocalizationManager() = default;
  LocalizationManager(ResourceLoader* loader, EventPool* events)
      : loader_(loader), events_(events) {}
  void SetResourceLoader(ResourceLoader* loader) { loader_ = loader; }
  void SetEventPool(EventPool* events) { events_ = events; }

  // The language set last; while none is set (or Unspecified was set), the system language.
  Language GetLanguage() const;
  void SetLanguage(Language language) { language_ = language; }

  // The device language: the override when one is set, else the environment.
  Language SystemLanguage() const;
  // Tests and tools pin the device language; Unspecified goes back to the environment.
  void SetSystemLanguageOverride(Language language) { override_ = language; }

  // One locale name ("zh_CN.UTF-8", "fr_FR", "pt-BR", "C") to a language: "C" and "POSIX"
  // are English; a language the enumeration lacks, or an empty name, is Unspecified.
  static Language LanguageFromLocale(std::string_view locale);
  // The first non-empty of LANGUAGE (its first non-empty ':'-separated entry), LC_ALL,
  // LC_MESSAGES and LANG decides; none set means English.
  using EnvironmentReader = std::function<const char*(const char* name)>;
  static Language LanguageFromEnvironment(const EnvironmentReader& getenv);

  // Loads a dictionary through the ResourceLoader and announces the outcome with
  // LoadDictionarySuccess/FailureEventArgs (sender: this manager). False, with an Error line,
  // when no loader or event pool is set.
  bool ReadData(const std::string& dictionaryAssetName, int priority, UserData userData = {});
  // Parses dictionary XML now (same rules as ReadData); on failure logs an Error line naming
  // `assetName` and returns the reason in `errorMessage`.
  bool ParseData(std::string_view xml, std::string_view assetName, std::string& errorMessage);

  bool HasRawString(std::string_view key) const;
  // The value as stored (no placeholder replaced), or the "<NoKey>" marker.
  std::string GetRawString(std::string_view key) const;
  std::string GetString(std::string_view key) const { return GetRawString(key); }
  template <class A0, class... A>
  std::string GetString(std::string_view key, const A0& arg0, const A&... args) const {
    if (!HasRawString(key)) return GetRawString(key);
    const std::array<std::string, 1 + sizeof...(A)> texts{fmt::format("{}", arg0),
                                                          fmt::format("{}", args)...};
    return FormatString(GetRawString(key), texts.data(), texts.size());
  }

  // False when the key is empty or already there.
  bool AddRawString(std::string key, std::string value);
  bool RemoveRawString(std::string_view key);
  void RemoveAllRawStrings() { strings_.clear(); }
  size_t DictionaryCount() const { return strings_.size(); }

  // Replaces "{n}" by args[n] (see above).
  static std::string FormatString(std::string_view format, const std::string* args, size_t count);

 private:
  void OnLoaded(const std::string& assetName, const std::string& data, float duration,
                const UserData& userData);
  void Fail(const std::string& assetName, const std::string& message, const UserData& userData);

  ResourceLoader* loader_ = nullptr;
  EventPool* events_ = nullptr;
  Language language_ = Language::Unspecified;
  Language override_ = Language::Unspecified;
  std::map<std::string, std::string, std::less<>> strings_;
  LoadGuard loadGuard_;
};

}  // namespace platform
