/*
 * Keeps a key-to-text table of display strings in one language, works out which language that is,
 * and fills numbered placeholders in the stored texts. A load runs from ReadData through the
 * loader to OnLoaded, which parses with ParseData and fires the success event; a failed load or
 * parse ends in Fail, which fires the failure event. The language is worked out afresh at each
 * parse, so it has to be set before a dictionary arrives. Strings already stored stay as they are
 * when the language changes later.
 */
#include "platform/framework/LocalizationManager.h"

#include "platform/engine/Log.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceLoader.h"

#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// One table serves both directions: name is compared exactly, case included, while code must be
// lower case because locale parts are lowered before the comparison. A row with an empty code can
// not be chosen by code.
struct LanguageEntry {
  Language language;
  const char* name;
  const char* code;  // ISO 639-1, as in locale names
};

// Chinese has no single code here: its script or region decides (LanguageFromLocale).
constexpr LanguageEntry kLanguages[] = {
    {Language::Unspecified, "Unspecified", ""},
    {Language::English, "English", "en"},
    {Language::ChineseSimplified, "ChineseSimplified", ""},
    {Language::ChineseTraditional, "ChineseTraditional", ""},
    {Language::French, "French", "fr"},
    {Language::German, "German", "de"},
    {Language::Spanish, "Spanish", "es"},
    {Language::Japanese, "Japanese", "ja"},
    {Language::Korean, "Korean", "ko"},
    {Language::Russian, "Russian", "ru"},
    {Language::Portuguese, "Portuguese", "pt"},
    {Language::Italian, "Italian", "it"},
    {Language::Arabic, "Arabic", "ar"},
    {Language::Dutch, "Dutch", "nl"},
    {Language::Polish, "Polish", "pl"},
    {Language::Turkish, "Turkish", "tr"},
    {Language::Thai, "Thai", "th"},
    {Language::Vietnamese, "Vietnamese", "vi"},
    {Language::Indonesian, "Indonesian", "id"},
};

// Changes ASCII letters only and ignores the C locale, so "I" becomes "i" on a Turkish device too.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

const char* LanguageName(Language language) {
  for (const LanguageEntry& entry : kLanguages)
    if (entry.language == language) return entry.name;
  // Reached for a number cast to Language that has no row in the table.
  return "Unspecified";
}

bool TryParseLanguage(std::string_view name, Language& out) {
  for (const LanguageEntry& entry : kLanguages) {
    if (name == entry.name) {
      out = entry.language;
      return true;
    }
  }
  return false;
}

Language LocalizationManager::GetLanguage() const {
  return language_ != Language::Unspecified ? language_ : SystemLanguage();
}

Language LocalizationManager::SystemLanguage() const {
  if (override_ != Language::Unspecified) return override_;
  return LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

Language LocalizationManager::LanguageFromLocale(std::string_view locale) {
  // "language[_territory][.codeset][@modifier]"; BCP 47 style "zh-Hant-TW" is read alike.
  const size_t cut = locale.find_first_of(".@");
  // The codeset has to go before the split, since its own "-" would count as a separator:
  // "zh_TW.UTF-8" would give "zh", "tw.utf", "8" and miss the "tw" test below.
  if (cut != std::string_view::npos) locale = locale.substr(0, cut);
  if (locale.empty()) return Language::Unspecified;
  if (locale == "C" || locale == "POSIX") return Language::English;

  std::string parts[3];
  size_t count = 0;
  // Takes at most three parts and ignores the rest: "zh-Hant-TW" gives "zh", "hant", "tw". For the
  // last part sep is npos, and substr clamps the oversized length to the end of the text.
  for (size_t start = 0; count < 3;) {
    const size_t sep = locale.find_first_of("_-", start);
    parts[count++] = Lower(locale.substr(start, sep - start));
    if (sep == std::string_view::npos) break;
    start = sep + 1;
  }
  const std::string& code = parts[0];
  if (code == "zh") {
    // Script and region may stand in either place, so both are tested: "zh_HK" and "zh-Hant" are
    // Traditional, while "zh" and "zh_CN" fall through to Simplified.
    for (size_t i = 1; i < count; ++i) {
      const std::string& p = parts[i];
      if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return Language::ChineseTraditional;
    }
    return Language::ChineseSimplified;
  }
  if (code == "in") return Language::Indonesian;  // the old code still seen on some devices
  for (const LanguageEntry& entry : kLanguages)
    if (*entry.code != '\0' && code == entry.code) return entry.language;
  return Language::Unspecified;
}

// The first non-empty setting decides even when its language is not in the table: LANGUAGE "sv:de"
// gives Unspecified, not German. Empty entries are passed over, so ":fr:de" gives French.
Language LocalizationManager::LanguageFromEnvironment(const EnvironmentReader& getenv) {
  if (const char* list = getenv("LANGUAGE"); list != nullptr && *list != '\0') {
    std::string_view entries(list);
    // With "<=", start may equal the size after a trailing colon; substr then yields an empty
    // entry and the search ends the loop.
    for (size_t start = 0; start <= entries.size();) {
      const size_t colon = entries.find(':', start);
      const std::string_view entry = entries.substr(start, colon - start);
      if (!entry.empty()) return LanguageFromLocale(entry);
      if (colon == std::string_view::npos) break;
      start = colon + 1;
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
  }
  return Language::English;
}

// True means only that the request went to the loader; the strings are there once the success
// event has been fired.
bool LocalizationManager::ReadData(const std::string& dictionaryAssetName, int priority,
                                   UserData userData) {
  if (loader_ == nullptr || events_ == nullptr) {
    Log::Error("Can not read dictionary '{}': no resource loader or event pool.",
               dictionaryAssetName);
    return false;
  }
  // Both lambdas hold a bare this. The guard's wrapper checks that the manager still exists before
  // calling them, so they must not be handed to the loader without it.
  auto onLoaded = [this](const std::string& name, const std::string& data, float duration,
                         const UserData& ud) { OnLoaded(name, data, duration, ud); };
  auto onFailed = [this](const std::string& name, const std::string& message, const UserData& ud) {
    Fail(name, message, ud);
  };
  loader_->LoadAsset(dictionaryAssetName, priority,
                     loadGuard_.Callbacks(std::move(onLoaded), std::move(onFailed)),
                     std::move(userData));
  return true;
}

void LocalizationManager::OnLoaded(const std::string& assetName, const std::string& data,
                                   float duration, const UserData& userData) {
  const auto started = std::chrono::steady_clock::now();
  std::string message;
  if (!ParseData(data, assetName, message)) {
    // ParseData has already logged this message, so Fail only fires the event.
    Fail(assetName, message, userData);
    return;
  }
  const float parseSeconds =
      std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  // Tested again because the pool can be changed between the request and its completion.
  if (events_ != nullptr)
    events_->Fire(
        this, LoadDictionarySuccessEventArgs::Create(assetName, duration + parseSeconds, userData));
}

void LocalizationManager::Fail(const std::string& assetName, const std::string& message,
                               const UserData& userData) {
  if (events_ != nullptr)
    events_->Fire(this, LoadDictionaryFailureEventArgs::Create(assetName, message, userData));
}

// Entries gather in a local map and reach strings_ only after the whole file has passed, so a
// failure at any point leaves the stored strings as they were.
bool LocalizationManager::ParseData(std::string_view xml, std::string_view assetName,
                                    std::string& errorMessage) {
  auto fail = [&](const std::string& why) {
    errorMessage = fmt::format("Can not parse dictionary '{}': {}.", assetName, why);
    Log::Error("{}", errorMessage);
    return false;
  };
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return fail(fmt::format("{} at offset {}", parsed.description(), parsed.offset));
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "Dictionaries")
    return fail(fmt::format("the root element is <{}>, not <Dictionaries>", root.name()));

  const Language current = GetLanguage();
  std::map<std::string, std::string, std::less<>> fresh;
  bool sawCurrent = false;
  for (const pugi::xml_node dictionary : root.children()) {
    if (dictionary.type() != pugi::node_element) continue;
    if (std::string_view(dictionary.name()) != "Dictionary")
      return fail(fmt::format("unexpected element <{}>", dictionary.name()));
    const pugi::xml_attribute languageAttribute = dictionary.attribute("Language");
    Language language = Language::Unspecified;
    if (!languageAttribute || !TryParseLanguage(languageAttribute.value(), language))
      return fail(fmt::format("a <Dictionary> has no valid Language (found '{}')",
                              languageAttribute.value()));
    // The language name is checked before this filter, so a misspelt one fails the file whatever
    // language is current. The entries of a skipped dictionary are not checked.
    if (language != current) continue;
    sawCurrent = true;
    for (const pugi::xml_node entry : dictionary.children()) {
      if (entry.type() != pugi::node_element) continue;
      if (std::string_view(entry.name()) != "String")
        return fail(fmt::format("unexpected element <{}> in <Dictionary>", entry.name()));
      const pugi::xml_attribute key = entry.attribute("Key");
      const pugi::xml_attribute value = entry.attribute("Value");
      if (!key || *key.value() == '\0') return fail("a <String> has no Key");
      // Value must be present but may be empty, whereas an empty Key is refused.
      if (!value) return fail(fmt::format("the string '{}' has no Value", key.value()));
      // The map spans the whole file, so a key repeated in a second block of the same language
      // also fails.
      if (!fresh.emplace(key.value(), value.value()).second)
        return fail(fmt::format("the key '{}' is given twice", key.value()));
    }
  }
  // Still a success: nothing is added and the caller gets true.
  if (!sawCurrent)
    Log::Warning("Dictionary '{}' has no strings for language '{}'.", assetName,
                 LanguageName(current));
  for (auto& [key, value] : fresh) strings_.insert_or_assign(key, std::move(value));
  return true;
}

bool LocalizationManager::HasRawString(std::string_view key) const {
  return strings_.find(key) != strings_.end();
}

std::string LocalizationManager::GetRawString(std::string_view key) const {
  auto it = strings_.find(key);
  if (it != strings_.end()) return it->second;
  std::string marker(kNoKeyPrefix);
  marker.append(key);
  return marker;
}

// Unlike a dictionary load, this keeps the value a key already has.
bool LocalizationManager::AddRawString(std::string key, std::string value) {
  if (key.empty()) return false;
  return strings_.emplace(std::move(key), std::move(value)).second;
}

bool LocalizationManager::RemoveRawString(std::string_view key) {
  auto it = strings_.find(key);
  if (it == strings_.end()) return false;
  strings_.erase(it);
  return true;
}

// Works in a single pass and does not rescan inserted text, so an argument containing "{1}"
// appears literally.
std::string LocalizationManager::FormatString(std::string_view format, const std::string* args,
                                              size_t count) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Comes before the placeholder test, so "{{0}}" gives "{0}" and not the argument.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out.push_back(c);  // "{{" or "}}"
      ++i;
      continue;
    }
    if (c == '{') {
      // "{digits}" with an argument for it; anything else is copied as it stands.
      size_t j = i + 1;
      size_t index = 0;
      // Reads at most nine digits, which keeps index at 999999999 or below; a longer run does not
      // end on "}" here and stays as text.
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 9) {
        index = index * 10 + static_cast<size_t>(format[j] - '0');
        ++j;
      }
      // Needs at least one digit and an existing argument: with two arguments "{1}" is replaced,
      // while "{}" and "{2}" are copied character by character.
      if (j > i + 1 && j < format.size() && format[j] == '}' && index < count) {
        out.append(args[index]);
        i = j;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace platform
