#pragma once
// The sky: a Material of the Sky shader whose "_Color1" is the colour at the bottom of the
// view and "_Color2" the colour at the top, blended linearly up the screen. A camera that
// clears to the sky draws it behind everything.
//
// Each scene should draw its own copy (CopyOf), so that changing the sky colours while playing
// never changes the shared asset.
#include "platform/render/Material.h"

#include <memory>
#include <string>

namespace platform {

class SkyMaterial {
 public:
  static constexpr std::string_view kBottomColor = "_Color1";
  static constexpr std::string_view kTopColor = "_Color2";

  static std::shared_ptr<Material> Create(const glm::vec4& bottom, const glm::vec4& top,
                                          std::string name = "Sky");
  // A new material with the source's shader and all its properties.
  static std::shared_ptr<Material> CopyOf(const Material& source);

  static glm::vec4 Bottom(const Material& sky);
  static glm::vec4 Top(const Material& sky);
};

}  // namespace platform
