#pragma once
// The asset path rules: every asset the game loads is named "Assets/GameMain/..." from a short
// asset name. Names that come from tables or callers must be plain relative names (see
// IsPlainAssetName); a refused name logs a warning and gives an empty path, so nothing is read
// from outside the asset root.
#include <string>
#include <string_view>

namespace gobble::AssetUtility {

// The engine's file extensions for the kinds of asset it stores as documents.
inline constexpr const char* SceneExtension = ".scene.json";
inline constexpr const char* PrefabExtension = ".prefab.json";  // stored object templates
inline constexpr const char* MaterialExtension = ".mat.json";
inline constexpr const char* SpriteAtlasExtension = ".atlas.json";

// True for a non-empty relative name made of "/"-separated segments, none of them empty, "."
// or "..", with no backslash, no drive prefix ("C:") and no NUL or control character.
bool IsPlainAssetName(std::string_view name);

std::string GetConfigAsset(std::string_view assetName, bool fromBytes);
std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
// `languageName` is the localization's current language ("English", "ChineseSimplified").
std::string GetDictionaryAsset(std::string_view languageName, std::string_view assetName,
                               bool fromBytes);
std::string GetFontAsset(std::string_view assetName);
std::string GetSceneAsset(std::string_view assetName);
std::string GetLevelSceneAsset(std::string_view assetName);
std::string GetMusicAsset(std::string_view assetName);
std::string GetSoundAsset(std::string_view assetName);
std::string GetEntityAsset(std::string_view assetName);
std::string GetUIFormAsset(std::string_view assetName);
std::string GetUISoundAsset(std::string_view assetName);
std::string GetMaterialAsset(std::string_view assetName);
std::string GetSpriteAtlasAsset(std::string_view assetName);

}  // namespace gobble::AssetUtility
