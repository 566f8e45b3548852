/*
 * Hands out sprites by atlas and sprite name, keeping each atlas once it is there. GetSprite asks
 * GetAtlas, which tries the kept atlases, then a pending request, then the request handler, and
 * last the reader through Load. Both routes end in atlases_, with a placeholder stored on failure,
 * so a failed load isn't repeated. requested_ holds the tags still waiting for an answer, and
 * Deliver closes them.
 */
#include "platform/uikit/SpriteAtlasLibrary.h"

#include "platform/engine/Log.h"

namespace platform {
namespace {

bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace

// Deliver callbacks hold only a weak reference to this cell, so it expires with the library and
// late answers do nothing.
SpriteAtlasLibrary::SpriteAtlasLibrary() : self_(std::make_shared<SpriteAtlasLibrary*>(this)) {}

// Set the reader before the first lookup: an atlas that Load fails for lack of one is kept as a
// placeholder.
void SpriteAtlasLibrary::SetReader(ReadFn read, std::string folder) {
  read_ = std::move(read);
  folder_ = std::move(folder);
}

void SpriteAtlasLibrary::Add(std::shared_ptr<SpriteAtlas> atlas) {
  // Replaces an atlas of the same name; sprites already handed out keep the old texture through
  // their own pointer.
  if (atlas) atlases_[atlas->Name()] = std::move(atlas);
}

std::shared_ptr<SpriteAtlas> SpriteAtlasLibrary::GetAtlas(const std::string& atlasName) {
  if (auto it = atlases_.find(atlasName); it != atlases_.end()) return it->second;
  if (requested_.count(atlasName) != 0) return nullptr;
  if (request_ && PlainName(atlasName)) {
    // Marked before the call, since Deliver ignores tags that are not marked and the handler may
    // answer inside it.
    requested_.insert(atlasName);
    std::weak_ptr<SpriteAtlasLibrary*> weak = self_;
    const bool taken = request_(atlasName, [weak, atlasName](std::shared_ptr<SpriteAtlas> atlas) {
      if (const auto alive = weak.lock()) (*alive)->Deliver(atlasName, std::move(atlas));
    });
    if (taken) {
      // The handler may have answered at once.
      auto it = atlases_.find(atlasName);
      return it != atlases_.end() ? it->second : nullptr;
    }
    // Declined: with the mark gone, IsRequested is false and a stray later answer is ignored.
    requested_.erase(atlasName);
  }
  auto atlas = Load(atlasName);
  atlases_[atlasName] = atlas;
  return atlas;
}

void SpriteAtlasLibrary::Deliver(const std::string& tag, std::shared_ptr<SpriteAtlas> atlas) {
  if (requested_.erase(tag) == 0) return;  // answered twice: the first answer stays
  if (atlas == nullptr) {
    Log::Error("Sprite atlas '{}' was asked for and came empty; its sprites show a placeholder",
               tag);
    atlas = SpriteAtlas::Placeholder(tag);
  }
  // Filed under the tag, whatever name the atlas itself carries, because lookups go by tag.
  atlases_[tag] = std::move(atlas);
}

std::shared_ptr<SpriteAtlas> SpriteAtlasLibrary::Load(const std::string& atlasName) {
  const std::string indexAsset = folder_ + "/" + atlasName + kIndexExtension;
  auto fail = [&](const std::string& asset, const std::string& why) {
    Log::Error("Can not load sprite atlas '{}' ('{}'): {}; its sprites show a placeholder",
               atlasName, asset, why);
    return SpriteAtlas::Placeholder(atlasName);
  };
  // Checked before any read, as the name becomes part of the asset path.
  if (!PlainName(atlasName)) return fail(indexAsset, "the name is not a plain atlas name");
  if (!read_) return fail(indexAsset, "no asset reader was set");
  std::string index;
  std::string error;
  if (!read_(indexAsset, index, error)) return fail(indexAsset, error);
  const std::string imageName = SpriteAtlas::ImageName(index, error);
  if (imageName.empty()) return fail(indexAsset, error);
  const std::string imageAsset = folder_ + "/" + imageName;
  std::string image;
  if (!read_(imageAsset, image, error)) return fail(imageAsset, error);
  auto atlas = SpriteAtlas::Create(atlasName, index, image, error);
  if (!atlas) return fail(imageAsset, error);
  Log::Info("Sprite atlas '{}' loaded: {} sprites", atlasName, atlas->SpriteNames().size());
  return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlasLibrary::GetSprite(const std::string& atlasName,
                                                            const std::string& spriteName) {
  const std::shared_ptr<SpriteAtlas> atlas = GetAtlas(atlasName);
  if (atlas == nullptr) return nullptr;
  if (auto sprite = atlas->Find(spriteName)) return sprite;
  // A broken atlas said so once already; a missing sprite of a good atlas says so once.
  if (!atlas->IsPlaceholder() && warned_.emplace(atlasName, spriteName).second)
    Log::Warning("Sprite atlas '{}' has no sprite '{}'; a placeholder is shown", atlasName,
                 spriteName);
  return SpriteAtlas::PlaceholderSprite(atlasName, spriteName);
}

}  // namespace platform
