#pragma once
// One picture of a sprite atlas: the atlas texture and the sprite's rectangle within it.
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace platform {

struct Sprite {
  std::string atlas;
  std::string name;
  std::shared_ptr<Texture> texture;
  glm::vec2 size{0.0f};      // pixels: the native size
  glm::vec2 uvMin{0.0f};     // texture coordinates of the bottom-left corner
  glm::vec2 uvMax{1.0f};     // and of the top-right corner
  bool placeholder = false;  // stands in for a sprite or atlas that could not be found
};

}  // namespace platform
