#pragma once
// Hands UI images their sprites by name out of a sprite atlas that is loaded on first use.
//
// An atlas of a type is loaded (through the resource loader, at the sprite-atlas priority) when
// it is first asked for and kept. Requests made before it has arrived each start their own load
// and each is served when its load completes. Sprites are looked up once per name and
// remembered, found or not.
//
// Promises: an atlas stored as missing (its files were there but are no atlas) logs the error
// "图集错误" and leaves the image as it was. A sprite name the atlas lacks clears the image (it
// never keeps showing another sprite) and, from its second request on, logs "图集错误". An
// atlas whose file cannot be loaded logs an Error and leaves that request unserved (the next
// request tries again). Images are held by handle, so an image gone before its atlas arrives
// is skipped.
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/uikit/SpriteAtlas.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class UiImage;
}

namespace gobble {

enum class SpriteAtlasType : uint8_t { NormalUI = 0 };

class SpriteAtlasComponent : public platform::ServiceComponent {
 public:
  using AtlasCallback = std::function<void(std::shared_ptr<platform::SpriteAtlas>)>;
  static constexpr int kNativeSizeChecks = 100;

  // "SpriteAtlas_NormalUI" for NormalUI; empty for any other value.
  static std::string GetAtlasAssetName(SpriteAtlasType type);

  // Starts loading the NormalUI atlas; only the first call after Start does anything.
  void PreloadDefaultSpriteAtlas();
  // Gives the image the named sprite of the atlas of that type (see above).
  void SetSprite(platform::ComponentHandle<platform::UiImage> spriteRenderer,
                 const std::string& spriteName, SpriteAtlasType type = SpriteAtlasType::NormalUI);
  // Whether the image has a sprite, checked now and then once a frame, 100 checks at most.
  static platform::Task<bool> IsLoadSpriteSuccess(
      platform::ComponentHandle<platform::UiImage> image);
  // Waits as IsLoadSpriteSuccess does, then sizes the image to its sprite whatever came of it.
  static platform::Task<> SetNativeSize(platform::ComponentHandle<platform::UiImage> image);
  // Sizes the image to its sprite at once when it has one (nothing waits, nothing is
  // allocated: what a list re-binding its rows every frame needs), else as SetNativeSize does.
  static void FitNativeSize(platform::ComponentHandle<platform::UiImage> image);

  // A request for an atlas by tag (an atlas's tag is its name): answered in the first frame in
  // which the stored NormalUI atlas exists and carries that tag, retried every frame until
  // then, while the component is active.
  void RequestAtlas(std::string tag, AtlasCallback callback);
  void SetActive(bool value) { active = value; }
  bool IsActive() const { return active; }

  // The stored atlas of a type: null when none is stored or it is stored as missing.
  std::shared_ptr<platform::SpriteAtlas> GetAtlas(SpriteAtlasType type) const;
  bool HasAtlas(SpriteAtlasType type) const { return spriteAtlas.count(type) != 0; }
  bool IsLoadDefaultSpriteAtlas() const { return isLoadDefaultSpriteAtlas; }
  size_t PendingAtlasRequestCount() const { return atlasRequests.size(); }

  void Awake() override;
  void Start() override;
  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

 private:
  struct AtlasRequest {
    std::string tag;
    AtlasCallback callback;
  };

  // Loads the atlas of the type (its index, then the picture it names) and stores it; `done`
  // then runs with the stored atlas (null when it is stored as missing). Nothing is stored and
  // `done` does not run when a file cannot be loaded.
  void LoadAtlas(SpriteAtlasType type, AtlasCallback done);
  void StoreAtlas(SpriteAtlasType type, std::shared_ptr<platform::SpriteAtlas> atlas);
  // The remembered sprite of the name, asking the atlas the first time; null when missing.
  std::shared_ptr<const platform::Sprite> GetSprite(const platform::SpriteAtlas& atlas,
                                                    const std::string& spriteName);
  void Assign(platform::ComponentHandle<platform::UiImage> image, SpriteAtlasType type,
              const std::string& spriteName);

  std::map<SpriteAtlasType, std::shared_ptr<platform::SpriteAtlas>> spriteAtlas;
  std::map<std::string, std::shared_ptr<const platform::Sprite>, std::less<>> sprite;
  bool isLoadDefaultSpriteAtlas = false;
  bool active = true;
  std::vector<AtlasRequest> atlasRequests;
  // Lets load callbacks that outlive the component see that it is gone.
  std::shared_ptr<SpriteAtlasComponent*> self_;
};

}  // namespace gobble
