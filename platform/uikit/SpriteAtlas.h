#pragma once
// A sprite atlas: one picture and a JSON index of the named rectangles in it.
//
//   {"image": "SpriteAtlas_NormalUI.png",
//    "sprites": {"icon_coin": [0, 0, 64, 64], "bar_fill": [64, 0, 200, 24]}}
//
// Rectangles are [x, y, width, height] in pixels with y counted from the picture's top (as
// image editors show it). Rectangles that leave the picture or are not four numbers are
// skipped with a Warning naming the atlas and the sprite.
//
// An optional "pixelsPerUnit": {"name": 1.6, ...} gives sprites drawn finer than the canvas
// unit (a 240-pixel icon that is 150 units at native size); a sprite's native size is its
// rectangle divided by that number (1 for sprites not named; a value that is not a positive
// number is ignored with a Warning).
#include "platform/uikit/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SpriteAtlas {
 public:
  // The image file named by an index (empty with a reason when the index is unusable). Only a
  // plain file name beside the index is accepted.
  static std::string ImageName(std::string_view indexJson, std::string& error);
  // The atlas of an index and its decoded picture; null with a reason on failure.
  static std::shared_ptr<SpriteAtlas> Create(std::string name, std::string_view indexJson,
                                             std::string_view imageBytes, std::string& error);
  // An atlas with no sprites whose lookups all give the placeholder.
  static std::shared_ptr<SpriteAtlas> Placeholder(std::string name);
  // The checker sprite that stands in for a missing one.
  static std::shared_ptr<const Sprite> PlaceholderSprite(std::string atlas, std::string name);

  const std::string& Name() const { return name_; }
  bool IsPlaceholder() const { return placeholder_; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  // Null when the atlas has no sprite of that name.
  std::shared_ptr<const Sprite> Find(std::string_view spriteName) const;
  std::vector<std::string> SpriteNames() const;

 private:
  std::string name_;
  bool placeholder_ = false;
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace platform
