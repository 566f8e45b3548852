/*
 * Loads sprite atlases asynchronously and serves sprites from them. SetSprite assigns at once when
 * an atlas entry is stored, otherwise LoadAtlas fetches the index, then the picture it names,
 * stores the result and runs the waiting callback. Tagged requests take another path: they queue
 * in RequestAtlas and Update answers them once the NormalUI atlas is there, without starting a
 * load themselves. Awake must run before a load, because load results are dropped unless self_ is
 * set.
 */
#include "ui/SpriteAtlasComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/utility/AssetUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/uikit/UiImage.h"

#include <utility>

namespace gobble {

namespace {

constexpr const char* kAtlasError = "图集错误";

// The folder of an asset path, with its trailing slash.
std::string FolderOf(const std::string& assetPath) {
  const size_t slash = assetPath.rfind('/');
  return slash == std::string::npos ? std::string() : assetPath.substr(0, slash + 1);
}

}  // namespace

std::string SpriteAtlasComponent::GetAtlasAssetName(SpriteAtlasType type) {
  return type == SpriteAtlasType::NormalUI ? "SpriteAtlas_NormalUI" : "";
}

void SpriteAtlasComponent::Awake() {
  // The shared pointer holds only the component's address, not the component; callbacks keep weak
  // references to it as a sign of life.
  self_ = std::make_shared<SpriteAtlasComponent*>(this);
}

void SpriteAtlasComponent::Start() {
  isLoadDefaultSpriteAtlas = false;
}

void SpriteAtlasComponent::Shutdown() {
  atlasRequests.clear();
  // Dropping this reference expires the weak ones held by loads in flight, so their results are
  // ignored. Queued requests go without their callbacks being run.
  self_.reset();
}

void SpriteAtlasComponent::PreloadDefaultSpriteAtlas() {
  if (isLoadDefaultSpriteAtlas) return;
  // Set before the load and not taken back if it fails; a later SetSprite can still start a load
  // of its own.
  isLoadDefaultSpriteAtlas = true;
  LoadAtlas(SpriteAtlasType::NormalUI, {});
}

void SpriteAtlasComponent::SetSprite(platform::ComponentHandle<platform::UiImage> spriteRenderer,
                                     const std::string& spriteName, SpriteAtlasType type) {
  // An atlas stored as missing also counts here, so Assign reports the error instead of loading
  // the files again.
  if (HasAtlas(type)) {
    Assign(spriteRenderer, type, spriteName);
    return;
  }
  // Capturing the bare this pointer relies on LoadAtlas, which runs the callback only after
  // checking that the component is still alive.
  LoadAtlas(type, [this, spriteRenderer, type,
                   spriteName](const std::shared_ptr<platform::SpriteAtlas>& /*stored*/) {
    Assign(spriteRenderer, type, spriteName);
  });
}

void SpriteAtlasComponent::Assign(platform::ComponentHandle<platform::UiImage> image,
                                  SpriteAtlasType type, const std::string& spriteName) {
  const std::shared_ptr<platform::SpriteAtlas> atlas = GetAtlas(type);
  if (atlas == nullptr) {
    platform::Log::Error(kAtlasError);
    return;
  }
  // The lookup comes before the image is resolved, so the name is remembered even when the image
  // has gone.
  std::shared_ptr<const platform::Sprite> found = GetSprite(*atlas, spriteName);
  if (platform::UiImage* target = image.Get()) target->SetSprite(std::move(found));
}

// The cache key is the sprite name alone, without the atlas type, so names have to be unique
// across atlases. A first miss stores null and returns it silently; the next request finds that
// null and logs.
std::shared_ptr<const platform::Sprite> SpriteAtlasComponent::GetSprite(
    const platform::SpriteAtlas& atlas, const std::string& spriteName) {
  auto it = sprite.find(spriteName);
  if (it == sprite.end()) return sprite.emplace(spriteName, atlas.Find(spriteName)).first->second;
  if (it->second == nullptr) platform::Log::Error(kAtlasError);
  return it->second;
}

// Null covers both "not stored" and "stored as missing"; HasAtlas tells the two apart.
std::shared_ptr<platform::SpriteAtlas> SpriteAtlasComponent::GetAtlas(SpriteAtlasType type) const {
  auto it = spriteAtlas.find(type);
  return it != spriteAtlas.end() ? it->second : nullptr;
}

void SpriteAtlasComponent::StoreAtlas(SpriteAtlasType type,
                                      std::shared_ptr<platform::SpriteAtlas> atlas) {
  // When several loads of one type overlap, the one that finishes last replaces the earlier entry.
  spriteAtlas[type] = std::move(atlas);
}

void SpriteAtlasComponent::LoadAtlas(SpriteAtlasType type, AtlasCallback done) {
  const std::string name = GetAtlasAssetName(type);
  const std::string indexAsset = AssetUtility::GetSpriteAtlasAsset(name);
  platform::ResourceLoader* loader = GameEntry::Resource();
  // On this path nothing is stored and the callback does not run, so a later request goes through
  // the same check again.
  if (name.empty() || indexAsset.empty() || loader == nullptr) {
    platform::Log::Error("Can not load sprite atlas of type {}: {}.", static_cast<int>(type),
                         loader == nullptr ? "there is no resource loader" : "it has no asset");
    return;
  }
  std::weak_ptr<SpriteAtlasComponent*> weak = self_;
  // The stored atlas is null when the files are there but are no atlas: later requests then
  // say so instead of loading again.
  auto finish = [weak, type, done](std::shared_ptr<platform::SpriteAtlas> atlas) {
    const auto alive = weak.lock();
    if (!alive) return;
    SpriteAtlasComponent& component = **alive;
    component.StoreAtlas(type, atlas);
    if (done) done(component.GetAtlas(type));
  };
  // Captures just the name, so it can run after the component is gone. It stores nothing, which
  // keeps HasAtlas false and lets the next SetSprite retry.
  auto failed = [name](const std::string& asset, const std::string& why,
                       const platform::UserData& /*userData*/) {
    platform::Log::Error("Can not load sprite atlas '{}' from '{}': {}", name, asset, why);
  };
  constexpr int priority = Constant::AssetPriority::SpriteAtlasAsset;
  loader->LoadAsset(
      indexAsset, priority,
      {[weak, name, finish, failed](const std::string& asset, const std::string& index,
                                    float /*duration*/, const platform::UserData&) {
         std::string error;
         const std::string imageName = platform::SpriteAtlas::ImageName(index, error);
         if (imageName.empty()) {
           platform::Log::Error("Sprite atlas '{}' ('{}') is no atlas: {}", name, asset, error);
           // The index did arrive but names no picture, so this is recorded as missing rather than
           // treated as a failed load.
           finish(nullptr);
           return;
         }
         // The loader is fetched anew because time has passed since the first request, and the
         // second load is skipped when no component is left to receive it.
         platform::ResourceLoader* images = GameEntry::Resource();
         if (images == nullptr || weak.expired()) return;
         // The picture is expected in the same folder as its index. The index text is captured by
         // copy, as building the atlas needs both.
         images->LoadAsset(
             FolderOf(asset) + imageName, priority,
             {[name, index, finish](const std::string& imageAsset, const std::string& image,
                                    float /*duration*/, const platform::UserData&) {
                std::string why;
                std::shared_ptr<platform::SpriteAtlas> atlas =
                    platform::SpriteAtlas::Create(name, index, image, why);
                if (atlas == nullptr)
                  platform::Log::Error("Sprite atlas '{}' ('{}') is no atlas: {}", name, imageAsset,
                                       why);
                finish(std::move(atlas));
              },
              failed});
       },
       failed});
}

void SpriteAtlasComponent::RequestAtlas(std::string tag, AtlasCallback callback) {
  atlasRequests.push_back({std::move(tag), std::move(callback)});
}

void SpriteAtlasComponent::Update(float /*elapsed*/, float /*realElapsed*/) {
  if (!active || atlasRequests.empty()) return;
  const std::shared_ptr<platform::SpriteAtlas> atlas = GetAtlas(SpriteAtlasType::NormalUI);
  // Requests stay queued while the atlas is absent or stored as missing.
  if (atlas == nullptr) return;
  // A callback may ask again; those requests wait for the next frame.
  std::vector<AtlasRequest> waiting = std::move(atlasRequests);
  // A moved-from vector has unspecified contents, so it is emptied before requests are put back.
  // If the first of two requests is answered and its callback asks again, the new request ends up
  // ahead of the unmatched second one.
  atlasRequests.clear();
  for (AtlasRequest& request : waiting) {
    if (request.tag == atlas->Name()) {
      if (request.callback) request.callback(atlas);
    } else {
      atlasRequests.push_back(std::move(request));
    }
  }
}

platform::Task<bool> SpriteAtlasComponent::IsLoadSpriteSuccess(
    platform::ComponentHandle<platform::UiImage> image) {
  // The first check happens at once and the hundredth returns without waiting, so at most 99
  // frames pass.
  for (int check = 1;; ++check) {
    const platform::UiImage* target = image.Get();
    if (target == nullptr) co_return false;
    if (target->HasSprite()) co_return true;
    if (check >= kNativeSizeChecks) co_return false;
    co_await platform::NextFrame();
  }
}

platform::Task<> SpriteAtlasComponent::SetNativeSize(
    platform::ComponentHandle<platform::UiImage> image) {
  co_await IsLoadSpriteSuccess(image);
  // The image is resolved again, since it may have gone during the wait.
  if (platform::UiImage* target = image.Get()) target->SetNativeSize();
}

void SpriteAtlasComponent::FitNativeSize(platform::ComponentHandle<platform::UiImage> image) {
  if (platform::UiImage* target = image.Get(); target != nullptr && target->HasSprite()) {
    target->SetNativeSize();
    return;
  }
  SetNativeSize(image).Forget();
}

}  // namespace gobble
