#include "platform/uikit/SpriteAtlas.h"

#include "platform/engine/Log.h"
#include "platform/render/PngCodec.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {
namespace {

using nlohmann::json;

bool ParseIndex(std::string_view text, json& out, std::string& error) {
  try {
    out = json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    error = fmt::format("the index is not JSON ({})", e.what());
    return false;
  }
  // These checks run outside the try block, so they must establish the types that callers index
  // without testing again. "sprites" may be absent, which gives an atlas without sprites.
  if (!out.is_object() || !out.contains("image") || !out["image"].is_string()) {
    error = "the index has no \"image\" text";
    return false;
  }
  if (out.contains("sprites") && !out["sprites"].is_object()) {
    error = "\"sprites\" is not an object of name: [x, y, width, height]";
    return false;
  }
  return true;
}

bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be taken
  // for control characters.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace

std::string SpriteAtlas::ImageName(std::string_view indexJson, std::string& error) {
  json index;
  if (!ParseIndex(indexJson, index, error)) return {};
  std::string image = index["image"].get<std::string>();
  if (!PlainFileName(image)) {
    error = fmt::format("the image '{}' is not a plain file name beside the index", image);
    return {};
  }
  return image;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(std::string name, std::string_view indexJson,
                                                 std::string_view imageBytes, std::string& error) {
  json index;
  if (!ParseIndex(indexJson, index, error)) return nullptr;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(imageBytes.data()),
                                       imageBytes.size());
  int width = 0;
  int height = 0;
  // Only the size is needed here, to check the rectangles and compute texture coordinates.
  if (!PngCodec::Probe(bytes, width, height, error)) {
    error = fmt::format("its image can not be decoded ({})", error);
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = std::move(name);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The pixels are decoded when a renderer first uploads them: the null renderer never does.
  atlas->texture_ = Texture::FromEncoded(
      atlas->name_, std::vector<uint8_t>(bytes.begin(), bytes.end()), width, height);
  atlas->texture_->SetWrap(TextureWrap::Clamp);
  if (!index.contains("sprites")) return atlas;
  // A named object, because `units` is a reference that must stay valid through the loop. A
  // missing or mistyped table leaves every sprite at 1 pixel per unit.
  const json noUnits = json::object();
  const json& units = index.contains("pixelsPerUnit") && index["pixelsPerUnit"].is_object()
                          ? index["pixelsPerUnit"]
                          : noUnits;
  for (const auto& item : index["sprites"].items()) {
    const json& r = item.value();
    bool ok = r.is_array() && r.size() == 4;
    float v[4] = {0, 0, 0, 0};
    // `ok` stops the loop at the first bad element and keeps r[i] from being read unless r is an
    // array of four.
    for (size_t i = 0; ok && i < 4; ++i) {
      ok = r[i].is_number() && std::isfinite(r[i].get<double>());
      if (ok) v[i] = r[i].get<float>();
    }
    ok = ok && v[0] >= 0 && v[1] >= 0 && v[2] > 0 && v[3] > 0 && v[0] + v[2] <= w &&
         v[1] + v[3] <= h;
    if (!ok) {
      Log::Warning(
          "Sprite atlas '{}': sprite '{}' has no rectangle inside the {}x{} image; "
          "skipped.",
          atlas->name_, item.key(), w, h);
      continue;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->atlas = atlas->name_;
    sprite->name = item.key();
    sprite->texture = atlas->texture_;
    float pixelsPerUnit = 1.0f;
    // A bad value here costs only the scaling, not the sprite. The type is tested first because
    // get would throw on a non-number.
    if (const auto found = units.find(item.key()); found != units.end()) {
      const bool positive =
          found->is_number() && std::isfinite(found->get<double>()) && found->get<double>() > 0.0;
      if (positive) {
        pixelsPerUnit = found->get<float>();
      } else {
        Log::Warning(
            "Sprite atlas '{}': sprite '{}' has pixelsPerUnit {}, not a positive number; "
            "1 is used.",
            atlas->name_, item.key(), found->dump());
      }
    }
    // A 64 x 32 rectangle at 2 pixels per unit gets the size 32 x 16.
    sprite->size = glm::vec2(v[2], v[3]) / pixelsPerUnit;
    // Half a texel in from each edge, so filtering never blends in the neighbouring sprite.
    sprite->uvMin = {(v[0] + 0.5f) / w, 1.0f - (v[1] + v[3] - 0.5f) / h};
    // Index rows count from the top, v from the bottom, hence the 1 - ... terms. In a 256 x 256
    // image, [0, 0, 64, 32] gives u from 0.5/256 to 63.5/256 and v from 1 - 31.5/256 to 1 -
    // 0.5/256. A sprite one pixel wide gets equal u values, the centre of its texel.
    sprite->uvMax = {(v[0] + v[2] - 0.5f) / w, 1.0f - (v[1] + 0.5f) / h};
    atlas->sprites_.emplace(item.key(), std::move(sprite));
  }
  return atlas;
}

// Holds no sprites, so Find returns null for every name.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Placeholder(std::string name) {
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = std::move(name);
  atlas->placeholder_ = true;
  atlas->texture_ = Texture::Checker(atlas->name_);
  return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlas::PlaceholderSprite(std::string atlas, std::string name) {
  // Created on the first call and shared by all placeholder sprites after it.
  static const std::shared_ptr<Texture> checker = Texture::Checker("missing sprite");
  auto sprite = std::make_shared<Sprite>();
  sprite->atlas = std::move(atlas);
  sprite->name = std::move(name);
  sprite->texture = checker;
  sprite->size = {32.0f, 32.0f};
  sprite->placeholder = true;
  return sprite;
}

std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
  auto it = sprites_.find(spriteName);
  // The returned pointer shares ownership, so a sprite and its texture outlive the atlas while
  // someone holds it.
  return it != sprites_.end() ? it->second : nullptr;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  return names;
}

}  // namespace platform
