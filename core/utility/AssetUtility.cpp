/*
 * Turns short asset names into full paths by joining a fixed folder, the name and an extension.
 * The public getters differ only in those fixed parts and pass through Build, which has Check test
 * the name before anything is joined. An empty result therefore means the name was refused, and
 * callers can test for it. No state is kept, so the getters can be called in any order.
 */
#include "core/utility/AssetUtility.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>

namespace gobble::AssetUtility {
namespace {

// A name as it may safely appear in a log line: control bytes shown as \xNN.
std::string Printable(std::string_view name) {
  std::string out;
  for (char c : name) {
    // The unsigned value matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise
    // be negative, fall below 0x20 and be escaped. A tab comes out as \x09.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
      out += fmt::format("\\x{:02X}", u);
    else
      out += c;
  }
  return out;
}

// The log line gets the Printable form, so a refused name holding a line break cannot split it in
// two.
bool Check(std::string_view name) {
  if (IsPlainAssetName(name)) return true;
  platform::Log::Warning("Asset name '{}' is not a plain relative name; nothing is loaded.",
                         Printable(name));
  return false;
}

// Only `name` is checked here; `prefix` and `suffix` are joined as given, so a caller that puts
// variable text into the prefix has to check that text first.
std::string Build(std::string_view prefix, std::string_view name, std::string_view suffix) {
  if (!Check(name)) return {};
  std::string path;
  path.reserve(prefix.size() + name.size() + suffix.size());
  path.append(prefix).append(name).append(suffix);
  return path;
}

const char* TextOrBytes(bool fromBytes) {
  return fromBytes ? ".bytes" : ".txt";
}

}  // namespace

bool IsPlainAssetName(std::string_view name) {
  if (name.empty()) return false;
  // A drive prefix makes the name absolute (or drive-relative) on some hosts.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return false;
  // Control bytes and backslashes are refused anywhere in the name, while bytes from 0x80 up pass,
  // so UTF-8 names are allowed.
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\\') return false;
  }
  // Walks the segments between slashes: "UI/Main" gives "UI", then "Main", and returns true at the
  // last one. For "a/" the second pass starts at the end of the text, which substr allows, and
  // finds an empty segment.
  size_t start = 0;
  while (true) {
    size_t slash = name.find('/', start);
    std::string_view segment = name.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // An empty segment covers a leading "/" (absolute), a trailing "/" and "a//b". A "."
    // segment is harmless but the resource loader refuses it, so it is refused here already.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string GetConfigAsset(std::string_view assetName, bool fromBytes) {
  return Build("Assets/GameMain/Configs/", assetName, TextOrBytes(fromBytes));
}

std::string GetDataTableAsset(std::string_view assetName, bool fromBytes) {
  return Build("Assets/GameMain/DataTables/", assetName, TextOrBytes(fromBytes));
}

std::string GetDictionaryAsset(std::string_view languageName, std::string_view assetName,
                               bool fromBytes) {
  // The language becomes part of the prefix, which Build does not check, so it is tested here
  // under the same rules.
  if (!Check(languageName)) return {};
  return Build(fmt::format("Assets/GameMain/Localization/{}/Dictionaries/", languageName),
               assetName, fromBytes ? ".bytes" : ".xml");
}

std::string GetFontAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Fonts/", assetName, ".ttf");
}

std::string GetSceneAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Scenes/Release/", assetName, SceneExtension);
}

std::string GetLevelSceneAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Scenes/Level/", assetName, SceneExtension);
}

std::string GetMusicAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Resources_Release/Music/", assetName, ".mp3");
}

std::string GetSoundAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Resources_Release/Sounds/", assetName, ".wav");
}

std::string GetEntityAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Resources_Release/Entities/", assetName, PrefabExtension);
}

std::string GetUIFormAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Resources_Release/UI/UIForms/", assetName, PrefabExtension);
}

std::string GetUISoundAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Resources_Release/UI/UISounds/", assetName, ".wav");
}

std::string GetMaterialAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Resources_Release/Materials/", assetName, MaterialExtension);
}

std::string GetSpriteAtlasAsset(std::string_view assetName) {
  return Build("Assets/GameMain/Resources_Release/SpriteAtlas/", assetName, SpriteAtlasExtension);
}

}  // namespace gobble::AssetUtility
