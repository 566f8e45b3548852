/*
 * Gives mesh renderers shared materials by asset name, loading each description, and the texture
 * it names, on first request. SetMaterial is the way in: it assigns a stored material, waits on a
 * load under way, or starts one. A load runs through resource loader callbacks that store the
 * result, serve the first renderer and then mark the name LoadComplete, which releases the waiting
 * coroutines. Awake must run before requests and Shutdown ends them, because callbacks and waits
 * reach the component only through a weak reference to self_.
 */
#include "ui/MaterialComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/utility/AssetUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureLoader.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace gobble {

namespace {

constexpr const char* kMaterialError = "材质球错误";

// The main texture a material description names, or empty. A description that does not parse
// says so when the material is built.
std::string TextureOf(const std::string& description) {
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object, so it
  // falls into the empty return below. For example, {"texture":"a.png"} yields a.png, while
  // {"texture":5} yields an empty string.
  const nlohmann::json d = nlohmann::json::parse(description, nullptr, false);
  if (!d.is_object() || !d.contains("texture") || !d["texture"].is_string()) return {};
  return d["texture"].get<std::string>();
}

}  // namespace

void MaterialComponent::Awake() {
  // The shared pointer owns only a cell holding this, not the component. Its lifetime is the sign
  // of life that pending work checks.
  self_ = std::make_shared<MaterialComponent*>(this);
}

void MaterialComponent::Shutdown() {
  // Dropping the sole lasting owner makes later lock() calls fail, so pending callbacks and waits
  // end without touching the component.
  self_.reset();
}

// Null means either that nothing is stored under the name or that its description gave no usable
// material.
std::shared_ptr<platform::Material> MaterialComponent::GetMaterial(
    const std::string& materialAssetName) const {
  auto it = materialGroup.find(materialAssetName);
  return it != materialGroup.end() ? it->second : nullptr;
}

LoadState MaterialComponent::GetLoadState(const std::string& materialAssetName) const {
  auto it = materialLoadingStateGroup.find(materialAssetName);
  return it != materialLoadingStateGroup.end() ? it->second : LoadState::NotLoad;
}

void MaterialComponent::SetMaterial(
    const std::string& materialAssetName,
    platform::ComponentHandle<platform::MeshRenderer> tempRenderer) {
  // Tests for the key, not the pointer: a name stored as null goes to Assign, which logs the
  // error, and is not loaded again.
  if (materialGroup.count(materialAssetName) != 0) {
    Assign(materialAssetName, tempRenderer);
  } else if (GetLoadState(materialAssetName) == LoadState::Loading) {
    AssignWhenLoaded(materialAssetName, tempRenderer, self_).Forget();
  } else {
    Load(materialAssetName, tempRenderer);
  }
}

void MaterialComponent::Assign(const std::string& materialAssetName,
                               platform::ComponentHandle<platform::MeshRenderer> renderer) const {
  std::shared_ptr<platform::Material> material = GetMaterial(materialAssetName);
  if (material == nullptr) {
    platform::Log::Error(kMaterialError);
    return;
  }
  // The renderer may have gone while the material was loading; then nothing is assigned.
  if (platform::MeshRenderer* target = renderer.Get())
    target->SetSharedMaterial(0, std::move(material));
}

// Parameters are taken by value so that they live in the coroutine frame, since the caller's
// references may be gone when it resumes.
platform::Task<> MaterialComponent::AssignWhenLoaded(
    std::string materialAssetName, platform::ComponentHandle<platform::MeshRenderer> renderer,
    std::weak_ptr<MaterialComponent*> self) {
  co_await platform::WaitUntil([&] {
    const auto alive = self.lock();
    return !alive || !renderer.IsValid() ||
           (*alive)->GetLoadState(materialAssetName) == LoadState::LoadComplete;
  });
  // The wait also ends when the component or the renderer goes away, so both are checked again
  // before assigning.
  const auto alive = self.lock();
  if (alive && renderer.IsValid()) (*alive)->Assign(materialAssetName, renderer);
}

void MaterialComponent::Load(const std::string& materialAssetName,
                             platform::ComponentHandle<platform::MeshRenderer> first) {
  const std::string path = AssetUtility::GetMaterialAsset(materialAssetName);
  platform::ResourceLoader* loader = GameEntry::Resource();
  // Returning before the state is set leaves the name at NotLoad, so a later request tries again.
  if (path.empty() || loader == nullptr) {
    platform::Log::Error("Can not load material '{}': {}.", materialAssetName,
                         loader == nullptr ? "there is no resource loader" : "it has no asset");
    return;
  }
  // Set before the request, so a second SetMaterial for this name waits for this load and does not
  // start its own.
  materialLoadingStateGroup[materialAssetName] = LoadState::Loading;
  std::weak_ptr<MaterialComponent*> weak = self_;
  constexpr int priority = Constant::AssetPriority::MaterialAsset;
  auto failed = [materialAssetName](const std::string& asset, const std::string& why,
                                    const platform::UserData& /*userData*/) {
    platform::Log::Error("Can not load material '{}' from '{}': {}", materialAssetName, asset, why);
  };
  // Stores the material, then serves the renderer that asked first; waiters see LoadComplete.
  auto finish = [weak, materialAssetName, path, first](
                    const std::string& description, const std::string& texturePath,
                    const std::string* textureBytes, const std::string& textureError) {
    const auto alive = weak.lock();
    if (!alive) return;
    MaterialComponent& component = **alive;
    // The order matters: the entry must exist before the state reads LoadComplete, because waiters
    // call Assign as soon as they see it.
    component.Store(materialAssetName, path, description, texturePath, textureBytes, textureError);
    component.Assign(materialAssetName, first);
    component.materialLoadingStateGroup[materialAssetName] = LoadState::LoadComplete;
  };
  loader->LoadAsset(
      path, priority,
      {[weak, finish, failed](const std::string& /*asset*/, const std::string& description,
                              float /*duration*/, const platform::UserData&) {
         const std::string texture = TextureOf(description);
         platform::ResourceLoader* textures = GameEntry::Resource();
         if (texture.empty() || textures == nullptr) {
           finish(description, texture, nullptr, {});
           return;
         }
         if (weak.expired()) return;
         // A texture that cannot be loaded shows as the checker; the material still arrives.
         textures->LoadAsset(
             texture, priority,
             {[finish, description](const std::string& asset, const std::string& bytes,
                                    float /*duration*/, const platform::UserData&) {
                // The pointer to the bytes is used only within this call, as finish stores the
                // material before returning.
                finish(description, asset, &bytes, {});
              },
              [finish, description](const std::string& asset, const std::string& why,
                                    const platform::UserData& /*userData*/) {
                finish(description, asset, nullptr, why);
              }});
       },
       failed});
}

void MaterialComponent::Store(const std::string& materialAssetName, const std::string& assetPath,
                              const std::string& description, const std::string& texturePath,
                              const std::string* textureBytes, const std::string& textureError) {
  std::shared_ptr<platform::Texture> texture;
  if (textureBytes != nullptr)
    texture = platform::TextureLoader::Load(texturePath, *textureBytes);
  else if (!textureError.empty())
    texture = platform::TextureLoader::Missing(texturePath, textureError);
  // The name is ignored: whichever texture the material loader asks for, it gets this one.
  auto lookup = [&texture](std::string_view /*name*/) { return texture; };
  std::shared_ptr<platform::Material> material =
      platform::MaterialLoader::Load(assetPath, description, lookup);
  // The loader has said what was wrong; the placeholder is no material of the game's.
  if (platform::MaterialLoader::IsPlaceholder(*material)) material = nullptr;
  materialGroup[materialAssetName] = std::move(material);
}

}  // namespace gobble
