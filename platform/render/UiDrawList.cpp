#include "platform/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// 0..1 to 0..255, rounded half away from zero as lround would, without its library call (the
// sum is exact in double for any float in 0..255). NaN reads as 0.
uint32_t Channel(float v) {
  const float scaled = (v > 0.0f ? std::min(v, 1.0f) : 0.0f) * 255.0f;
  return static_cast<uint32_t>(static_cast<double>(scaled) + 0.5);
}

bool SameClip(const UiBatch& b, const PixelRect* clip) {
  if (clip == nullptr) return !b.clipped;
  return b.clipped && b.clip == *clip;
}

}  // namespace

uint32_t UiDrawList::PackColor(const glm::vec4& c) {
  return Channel(c.r) | (Channel(c.g) << 8) | (Channel(c.b) << 16) | (Channel(c.a) << 24);
}

void UiDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec2& min,
                         const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
                         const glm::vec4& color, const PixelRect* clip) {
  if (!(max.x > min.x) || !(max.y > min.y)) return;  // also false for NaN
  const glm::vec2 corners[4] = {min, {max.x, min.y}, {min.x, max.y}, max};
  const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, {uvMin.x, uvMax.y}, uvMax};
  AddQuad(texture, corners, uvs, color, clip);
}

void UiDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec2 (&corners)[4],
                         const glm::vec2 (&uvs)[4], const glm::vec4& color, const PixelRect* clip) {
  if (!(color.a > 0.0f)) return;
  for (const glm::vec2& p : corners)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (clip != nullptr && (clip->width <= 0 || clip->height <= 0)) return;
  if (batches.empty() || batches.back().texture != texture || !SameClip(batches.back(), clip)) {
    UiBatch batch;
    batch.texture = texture;
    batch.clipped = clip != nullptr;
    if (clip != nullptr) batch.clip = *clip;
    batch.firstQuad = static_cast<uint32_t>(QuadCount());
    batches.push_back(std::move(batch));
  }
  // A text's glyphs, a particle burst: runs of quads mostly share one colour.
  if (color != lastColor_) {
    lastColor_ = color;
    lastPacked_ = PackColor(color);
  }
  const uint32_t packed = lastPacked_;
  vertices.insert(vertices.end(),
                  {UiVertex{corners[0], uvs[0], packed}, UiVertex{corners[1], uvs[1], packed},
                   UiVertex{corners[2], uvs[2], packed}, UiVertex{corners[3], uvs[3], packed}});
  ++batches.back().quadCount;
}

}  // namespace platform
