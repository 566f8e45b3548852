#pragma once
// The sprite atlases the UI has asked for, each loaded on first use and kept.
//
// Atlas "X" is the index asset "<folder>/X.atlas.json" and the picture it names beside it;
// the default folder is "Assets/GameMain/Resources_Release/SpriteAtlas". Atlas names must be
// plain names (no "/", "\", "." or ".." segments).
//
// An atlas can also come from elsewhere, asked for by its tag (its name): a request handler
// that takes the tag answers when it has the atlas, now or frames later. Until then the atlas
// is neither read nor asked for again, and its sprites are null ("not yet"), so the images
// naming them wait. A handler that declines the tag leaves the atlas to the reader.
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
  using DeliverFn = std::function<void(std::shared_ptr<SpriteAtlas> atlas)>;
  // Whether the handler takes the tag; if it does, it calls `deliver` once it has the atlas.
  using RequestFn = std::function<bool(const std::string& tag, DeliverFn deliver)>;
  static constexpr const char* kDefaultFolder = "Assets/GameMain/Resources_Release/SpriteAtlas";
  static constexpr const char* kIndexExtension = ".atlas.json";

  SpriteAtlasLibrary();
  SpriteAtlasLibrary(const SpriteAtlasLibrary&) = delete;
  SpriteAtlasLibrary& operator=(const SpriteAtlasLibrary&) = delete;

  void SetReader(ReadFn read, std::string folder = kDefaultFolder);
  void SetRequestHandler(RequestFn request) { request_ = std::move(request); }
  // Adds an atlas made elsewhere (the game's own loading, a test).
  void Add(std::shared_ptr<SpriteAtlas> atlas);

  // Null only while the atlas is asked for by its tag and has not come yet.
  std::shared_ptr<SpriteAtlas> GetAtlas(const std::string& atlasName);
  // The sprite, or the placeholder (see above); null only while its atlas has not come yet.
  std::shared_ptr<const Sprite> GetSprite(const std::string& atlasName,
                                          const std::string& spriteName);
  size_t LoadedCount() const { return atlases_.size(); }
  bool IsRequested(const std::string& atlasName) const { return requested_.count(atlasName) != 0; }

 private:
  std::shared_ptr<SpriteAtlas> Load(const std::string& atlasName);
  void Deliver(const std::string& tag, std::shared_ptr<SpriteAtlas> atlas);

  ReadFn read_;
  RequestFn request_;
  std::string folder_ = kDefaultFolder;
  std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases_;
  std::set<std::string, std::less<>> requested_;
  std::set<std::pair<std::string, std::string>> warned_;
  // Lets answers that come after the library is gone see that it is.
  std::shared_ptr<SpriteAtlasLibrary*> self_;
};

}  // namespace platform
