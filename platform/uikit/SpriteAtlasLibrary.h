#pragma once
// The sprite atlases the UI has asked for, each loaded on first use through a reader and kept.
//
// Atlas "X" is the index asset "<folder>/X.json" and the picture it names beside it; the
// default folder is "Assets/GameMain/Resources_Release/SpriteAtlas". Atlas names must be plain
// names (no "/", "\", "." or ".." segments).
//
// Promises: a missing or corrupt atlas logs one Error naming the asset and stays a placeholder
// atlas (no retry every frame); a sprite an atlas lacks logs one Warning naming atlas and
// sprite; both hand out the checker placeholder sprite, so the fault shows and nothing crashes.
#include "platform/uikit/SpriteAtlas.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace platform {

class SpriteAtlasLibrary {
 public:
  using ReadFn =
      std::function<bool(const std::string& assetName, std::string& out, std::string& error)>;
  static constexpr const char* kDefaultFolder = "Assets/GameMain/Resources_Release/SpriteAtlas";

  void SetReader(ReadFn read, std::string folder = kDefaultFolder);
  // Adds an atlas made elsewhere (the game's own loading, a test).
  void Add(std::shared_ptr<SpriteAtlas> atlas);

  std::shared_ptr<SpriteAtlas> GetAtlas(const std::string& atlasName);
  // The sprite, or the placeholder (see above); never null.
  std::shared_ptr<const Sprite> GetSprite(const std::string& atlasName,
                                          const std::string& spriteName);
  size_t LoadedCount() const { return atlases_.size(); }

 private:
  std::shared_ptr<SpriteAtlas> Load(const std::string& atlasName);

  ReadFn read_;
  std::string folder_ = kDefaultFolder;
  std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases_;
  std::set<std::pair<std::string, std::string>> warned_;
};

}  // namespace platform
