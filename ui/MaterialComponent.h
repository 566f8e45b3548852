#pragma once
// Loads materials by asset name once and shares them between the renderers that ask.
//
// The first request for a name loads it (through the resource loader, at the material
// priority, its texture after it); requests made while it loads wait frame by frame and are
// served when it has arrived. Renderers get the shared material in their first slot.
//
// Promises: a material whose files are there but are no material is stored as missing; asking
// for it logs the error "材质球错误" and the renderer keeps what it had. A material whose file
// cannot be loaded logs an Error and stays loading, so its waiters keep polling until their
// renderer goes. Renderers are held by handle: one gone before its material arrives is
// skipped.
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class MeshRenderer;
}

namespace gobble {

enum class LoadState : uint8_t { NotLoad = 0, Loading = 1, LoadComplete = 2 };

class MaterialComponent : public platform::ServiceComponent {
 public:
  // Gives the renderer the named material (see above).
  void SetMaterial(const std::string& materialAssetName,
                   platform::ComponentHandle<platform::MeshRenderer> tempRenderer);
  // The loaded material; null when the name was not loaded (yet) or is stored as missing.
  std::shared_ptr<platform::Material> GetMaterial(const std::string& materialAssetName) const;
  LoadState GetLoadState(const std::string& materialAssetName) const;

  void Awake() override;
  void Shutdown() override;

 private:
  void Load(const std::string& materialAssetName,
            platform::ComponentHandle<platform::MeshRenderer> first);
  // Builds the material out of its description and its texture's bytes (none and no error:
  // no texture; none with an error: the texture could not be loaded).
  void Store(const std::string& materialAssetName, const std::string& assetPath,
             const std::string& description, const std::string& texturePath,
             const std::string* textureBytes, const std::string& textureError);
  void Assign(const std::string& materialAssetName,
              platform::ComponentHandle<platform::MeshRenderer> renderer) const;
  static platform::Task<> AssignWhenLoaded(
      std::string materialAssetName, platform::ComponentHandle<platform::MeshRenderer> renderer,
      std::weak_ptr<MaterialComponent*> self);

  std::map<std::string, std::shared_ptr<platform::Material>, std::less<>> materialGroup;
  std::map<std::string, LoadState, std::less<>> materialLoadingStateGroup;
  // Lets load callbacks and waiters that outlive the component see that it is gone.
  std::shared_ptr<MaterialComponent*> self_;
};

}  // namespace gobble
