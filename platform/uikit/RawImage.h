#pragma once
// A whole texture on a canvas (a camera's render texture, a downloaded picture), showing the
// uvRect part of it (x, y, width, height in texture coordinates).
#include "platform/render/Texture.h"
#include "platform/uikit/Graphic.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string_view>

namespace platform {

class RawImage : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "RawImage";
  std::string_view TypeName() const override { return kTypeName; }

  std::shared_ptr<Texture> texture;  // null: the colour alone
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform
