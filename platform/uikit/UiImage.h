#pragma once
// A sprite on a canvas ("Image" in layouts), drawn simple (stretched over the rectangle) or
// filled (only fillAmount of it, cut horizontally, vertically or radially from fillOrigin).
//
// The sprite is either given by code (SetSprite) or named (atlas and sprite name, from the
// layout or set by code) and looked up by the UI renderer when it draws the image. A name is
// looked up once; naming another sprite later, at any time, looks that one up at the next
// draw, and SetSprite counts for the names the image has then. Without any sprite the image
// draws its colour as a plain rectangle.
#include "platform/uikit/Graphic.h"
#include "platform/uikit/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class ImageType : uint8_t { Simple, Filled };
// Horizontal: origin 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
// 2 top, 3 left; the fill turns clockwise.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

class UiImage : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "Image";
  std::string_view TypeName() const override { return kTypeName; }

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // clamped to 0..1 when drawn
  bool preserveAspect = false;

  // The named sprite; the renderer resolves each new pair of names once.
  std::string atlasName;
  std::string spriteName;

  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  // Shows `sprite` (null: none) in place of what the current names would look up.
  void SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    MarkLookedUp();
  }
  bool HasSprite() const { return sprite_ != nullptr; }
  // Whether the named sprite differs from the one last looked up or set.
  bool NeedsLookup() const {
    return !spriteName.empty() && (spriteName != lookedUpSprite_ || atlasName != lookedUpAtlas_);
  }
  void MarkLookedUp() {
    lookedUpAtlas_ = atlasName;
    lookedUpSprite_ = spriteName;
  }

  // Sizes the object's RectTransform to the sprite's pixel size (one design unit a pixel);
  // false when there is no sprite or no RectTransform.
  bool SetNativeSize();

 private:
  std::shared_ptr<const Sprite> sprite_;
  std::string lookedUpAtlas_;
  std::string lookedUpSprite_;
};

}  // namespace platform
