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
  // Unclipped batches match on the flag alone; their clip rectangle was never filled from a
  // caller's.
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

void UiDrawList::FindCover(const PixelRect& area) {
  firstShownQuad = 0;
  coversScreen = false;
  if (area.width <= 0 || area.height <= 0) return;
  const auto left = static_cast<float>(area.x);
  const auto right = static_cast<float>(area.x + area.width);
  const auto bottom = static_cast<float>(area.y);
  const auto top = static_cast<float>(area.y + area.height);
  coverRows_.clear();
  // From the top quad down: each full-width opaque quad adds its rows, kept sorted by their
  // bottom edge; the first quad at which the rows leave no gap from bottom to top is the cover.
  for (size_t b = batches.size(); b-- > 0;) {
    const UiBatch& batch = batches[b];
    if (batch.texture != nullptr || batch.clipped) continue;
    for (uint32_t q = batch.firstQuad + batch.quadCount; q-- > batch.firstQuad;) {
      const UiVertex* v = &vertices[static_cast<size_t>(q) * 4];
      if ((v[0].color >> 24) != 0xFFu) continue;
      const bool upright = v[0].position.x == v[2].position.x &&
                           v[1].position.x == v[3].position.x &&
                           v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y;
      if (!upright || !(v[0].position.x <= left) || !(v[1].position.x >= right)) continue;
      const glm::vec2 rows(v[0].position.y, v[2].position.y);
      coverRows_.insert(
          std::upper_bound(coverRows_.begin(), coverRows_.end(), rows,
                           [](const glm::vec2& a, const glm::vec2& c) { return a.x < c.x; }),
          rows);
      float reached = bottom;
      for (const glm::vec2& r : coverRows_) {
        if (r.x > reached) break;
        reached = std::max(reached, r.y);
      }
      if (reached >= top) {
        firstShownQuad = q;
        coversScreen = true;
        return;
      }
    }
  }
}

}  // namespace platform
