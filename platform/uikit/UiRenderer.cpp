#include "platform/uikit/UiRenderer.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// The texture of plain-colour quads: none (the draw list's opaque white).
const std::shared_ptr<Texture> kNoTexture;

// A point of `r` to the uv rectangle of a sprite, linearly.
glm::vec2 UvAt(const UiRect& r, glm::vec2 p, glm::vec2 uvMin, glm::vec2 uvMax) {
  // Keeps an empty rectangle from dividing by zero.
  const glm::vec2 size = glm::max(r.Size(), glm::vec2(1e-6f));
  // For example, with a rectangle 0..200 wide and u from 0.25 to 0.75, the point at 100 gets 0.25
  // + 0.5 * 0.5 = 0.5.
  return uvMin + (p - r.min) / size * (uvMax - uvMin);
}

// Where the ray from the rectangle's centre at `degrees` (clockwise from up) leaves it.
glm::vec2 EdgePoint(const UiRect& r, float degrees) {
  const float a = degrees * kPi / 180.0f;
  // Sine for x and cosine for y make 0 degrees point up and 90 degrees point right.
  const glm::vec2 d(std::sin(a), std::cos(a));
  const glm::vec2 half = r.Size() * 0.5f;
  // Finds the distance to the nearest side along the ray. An axis the ray barely moves along is
  // skipped, as it would divide by nearly zero. With a half size of 50 x 20, 45 degrees gives
  // min(70.7, 28.3), so the ray leaves through the top at (20, 20) from the centre.
  float t = 1e30f;
  if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
  return r.Center() + d * t;
}

// The rectangle fitted inside `r` with the aspect of `size`, centred.
UiRect FitAspect(const UiRect& r, glm::vec2 size) {
  if (size.x <= 0.0f || size.y <= 0.0f) return r;
  const glm::vec2 box = r.Size();
  // The smaller ratio keeps both sides inside: a 100 x 50 sprite in a 200 x 200 box gets min(2, 4)
  // = 2 and becomes 200 x 100.
  const float s = std::min(box.x / size.x, box.y / size.y);
  const glm::vec2 fitted = size * s;
  const glm::vec2 min = r.Center() - fitted * 0.5f;
  return {min, min + fitted};
}

}  // namespace

void UiRenderer::Build(SceneManager& scenes, const RenderOutput& output, UiDrawList& out) {
  // Button tints first: they change the graphics about to be drawn.
  std::vector<Button*> buttons;
  std::vector<InputField*> fields;
  scenes.Persistent().GetComponents(buttons);
  scenes.Persistent().GetComponents(fields);
  for (size_t i = 0; i < scenes.SceneCount(); ++i) {
    if (Scene* scene = scenes.SceneAt(i)) {
      scene->GetComponents(buttons);
      scene->GetComponents(fields);
    }
  }
  for (Button* b : buttons)
    if (b->IsActiveAndEnabled()) b->RefreshTint();
  caretText_ = nullptr;
  caretField_ = nullptr;
  for (InputField* f : fields) {
    if (f->IsActiveAndEnabled() && f->CaretVisible()) {
      caretField_ = f;
      caretText_ = f->textComponent.Get();
    }
  }

  layout_.Build(scenes, output.view);
  // A full glyph atlas starts over during the pass; the glyphs placed before then are stale,
  // so the pass runs once more (the second run fits: the atlas has just grown).
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint64_t generation = glyphs_.Generation();
    out.Clear();
    for (size_t index : layout_.DrawOrder()) Emit(layout_.Elements()[index], out);
    if (glyphs_.Generation() == generation) break;
  }
  glyphs_.Commit();
  out.FindCover(output.view);
}

void UiRenderer::Draw(IRenderer& renderer, SceneManager& scenes, const RenderOutput& output) {
  Prepare(scenes, output);
  Submit(renderer);
}

void UiRenderer::Submit(IRenderer& renderer) {
  if (!list_.batches.empty()) renderer.DrawUi(list_);
}

void UiRenderer::Emit(const UiElement& e, UiDrawList& out) {
  if (e.particles != nullptr) {
    EmitParticles(e, out);
  } else if (auto* image = ComponentCast<UiImage>(e.graphic)) {
    EmitImage(e, *image, out);
  } else if (auto* raw = ComponentCast<RawImage>(e.graphic)) {
    glm::vec4 color = raw->DrawColor();
    color.a *= e.alpha;
    const glm::vec2 uvMin(raw->uvRect.x, raw->uvRect.y);
    const glm::vec2 uvMax = uvMin + glm::vec2(raw->uvRect.z, raw->uvRect.w);
    out.AddQuad(raw->texture, e.screen.min, e.screen.max, uvMin, uvMax, color,
                e.clipped ? &e.clipPixels : nullptr);
  } else if (auto* text = ComponentCast<UiText>(e.graphic)) {
    EmitText(e, *text, out);
  }
}

void UiRenderer::EmitImage(const UiElement& e, UiImage& image, UiDrawList& out) {
  if (image.NeedsLookup()) {
    // No answer yet while the atlas is still asked for elsewhere: the next draw asks again.
    if (std::shared_ptr<const Sprite> sprite =
            sprites_.GetSprite(image.atlasName, image.spriteName))
      image.SetSprite(std::move(sprite));
  }
  glm::vec4 color = image.DrawColor();
  color.a *= e.alpha;
  const Sprite* sprite = image.GetSprite().get();
  // A plain colour has no texture, so the pass draws it without sampling one: panels, masks
  // and bars are most of the UI's pixels, and a texture read is most of a software
  // rasteriser's cost for each of them (a few more draw calls are far cheaper).
  const std::shared_ptr<Texture>& texture = sprite != nullptr ? sprite->texture : kNoTexture;
  const glm::vec2 uvMin = sprite != nullptr ? sprite->uvMin : glm::vec2(0.0f);
  const glm::vec2 uvMax = sprite != nullptr ? sprite->uvMax : glm::vec2(1.0f);
  UiRect r = e.screen;
  if (image.preserveAspect && sprite != nullptr) r = FitAspect(r, sprite->size);
  const PixelRect* clip = e.clipped ? &e.clipPixels : nullptr;

  if (image.type == ImageType::Simple) {
    out.AddQuad(texture, r.min, r.max, uvMin, uvMax, color, clip);
    return;
  }
  const float fill =
      std::isfinite(image.fillAmount) ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 0.0f;
  if (fill <= 0.0f) return;
  if (image.fillMethod == FillMethod::Radial360) {
    EmitRadial(e, image, color, out);
    return;
  }
  UiRect part = r;
  const bool horizontal = image.fillMethod == FillMethod::Horizontal;
  const int axis = horizontal ? 0 : 1;
  const float length = r.Size()[axis] * fill;
  if (image.fillOrigin == 0) {
    part.max[axis] = r.min[axis] + length;
  } else {
    part.min[axis] = r.max[axis] - length;
  }
  out.AddQuad(texture, part.min, part.max, UvAt(r, part.min, uvMin, uvMax),
              UvAt(r, part.max, uvMin, uvMax), color, clip);
}

void UiRenderer::EmitRadial(const UiElement& e, const UiImage& image, const glm::vec4& color,
                            UiDrawList& out) {
  const Sprite* sprite = image.GetSprite().get();
  const std::shared_ptr<Texture>& texture = sprite != nullptr ? sprite->texture : kNoTexture;
  const glm::vec2 uvMin = sprite != nullptr ? sprite->uvMin : glm::vec2(0.0f);
  const glm::vec2 uvMax = sprite != nullptr ? sprite->uvMax : glm::vec2(1.0f);
  UiRect r = e.screen;
  if (image.preserveAspect && sprite != nullptr) r = FitAspect(r, sprite->size);
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  // Origin 0 bottom, 1 right, 2 top, 3 left, as angles clockwise from up.
  static constexpr float kStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};
  const float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
  const float end = start + 360.0f * fill;
  // Break the sweep at the rectangle's corners so each slice is one exact triangle.
  const glm::vec2 half = r.Size() * 0.5f;
  const float c = std::atan2(half.x, half.y) * 180.0f / kPi;
  std::vector<float> cuts = {start};
  for (float base : {c, 180.0f - c, 180.0f + c, 360.0f - c}) {
    for (float k = base; k < end; k += 360.0f)
      if (k > start) cuts.push_back(k);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.push_back(end);
  const glm::vec2 centre = r.Center();
  const glm::vec2 uvCentre = UvAt(r, centre, uvMin, uvMax);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (cuts[i + 1] - cuts[i] < 1e-4f) continue;
    const glm::vec2 a = EdgePoint(r, cuts[i]);
    const glm::vec2 b = EdgePoint(r, cuts[i + 1]);
    // A triangle as a quad with its last two corners together: (centre, b, a) and (a, b, b).
    const glm::vec2 corners[4] = {centre, a, b, b};
    const glm::vec2 uvs[4] = {uvCentre, UvAt(r, a, uvMin, uvMax), UvAt(r, b, uvMin, uvMax),
                              UvAt(r, b, uvMin, uvMax)};
    out.AddQuad(texture, corners, uvs, color, e.clipped ? &e.clipPixels : nullptr);
  }
}

void UiRenderer::EmitText(const UiElement& e, UiText& text, UiDrawList& out) {
  const float ppu = e.pixelsPerUnit.y;
  // Glyphs are requested at their final pixel size instead of being stretched: font size 30 at 1.5
  // pixels per unit asks for 45. The limits keep tiny or huge scales within 1 to 512.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(text.fontSize * ppu)), 1, 512);
  const glm::vec2 size = e.screen.Size();
  TextLayout::Layout(text.text, pixelSize, size, text.alignment, text.wrap, text.lineSpacing,
                     glyphs_, fonts_, text.layoutCache, text.ellipsis);
  const TextLayoutCache& layout = text.layoutCache;
  // Starting on a whole pixel keeps glyph quads from being shifted by a fraction of a pixel.
  const glm::vec2 origin = glm::round(e.screen.min);
  const std::shared_ptr<Texture>& texture = glyphs_.GetTexture();
  const PixelRect* clip = e.clipped ? &e.clipPixels : nullptr;
  glm::vec4 color = text.DrawColor();
  color.a *= e.alpha;

  auto pass = [&](glm::vec2 offset, glm::vec4 c) {
    // The shadow fades with the text as well as with its canvas groups: 0.5 of its own, 0.5 from
    // the text and 0.8 from the element give 0.2.
    c.a *= e.alpha * text.DrawColor().a;
    for (const PlacedGlyph& g : layout.glyphs)
      out.AddQuad(texture, origin + offset + g.min, origin + offset + g.max, g.uvMin, g.uvMax, c,
                  clip);
  };
  // Shadow, outline and face each run over all glyphs before the next starts, so one letter's
  // outline cannot cover its neighbour's face.
  if (text.shadow) pass(glm::round(text.shadowOffset * e.pixelsPerUnit), text.shadowColor);
  if (text.outline) {
    // One grown glyph under each glyph (see GlyphAtlas), not eight shifted copies.
    const int w = std::max(1, static_cast<int>(std::lround(text.outlineWidth * ppu)));
    glm::vec4 c = text.outlineColor;
    c.a *= e.alpha * text.DrawColor().a;
    for (const PlacedGlyph& g : layout.glyphs) {
      // Grown glyphs are separate atlas entries, requested here and not by the layout. This
      // request can restart the atlas too, which Build notices by the generation.
      const GlyphInfo& o = glyphs_.Get(g.codepoint, pixelSize, w);
      // Placed from the pen position, because the grown glyph has its own offset and size.
      const glm::vec2 min = origin + g.pen + o.offset;
      out.AddQuad(texture, min, min + o.size, o.uvMin, o.uvMax, c, clip);
    }
  }
  for (const PlacedGlyph& g : layout.glyphs)
    out.AddQuad(texture, origin + g.min, origin + g.max, g.uvMin, g.uvMax, color, clip);

  if (&text == caretText_ && caretField_ != nullptr) {
    // At least one pixel wide, so the caret does not vanish at small scales.
    const float w = std::max(1.0f, std::round(caretField_->caretWidth * ppu));
    const glm::vec2 at = origin + glm::round(layout.caret);
    const FontMetrics m = fonts_.Metrics(pixelSize);
    glm::vec4 cc = caretField_->caretColor;
    // The caret fades with the canvas groups but not with the alpha of the text colour.
    cc.a *= e.alpha;
    const glm::vec2 white = glyphs_.WhiteUv();
    out.AddQuad(texture, at + glm::vec2(1.0f, 0.0f),
                at + glm::vec2(1.0f + w, std::round(m.ascender + m.descender)), white, white, cc,
                clip);
  }
}

void UiRenderer::EmitParticles(const UiElement& e, UiDrawList& out) {
  // Created on the first call and shared by later ones.
  static const std::shared_ptr<Texture> dot = Texture::SoftDot();
  const ParticleSystem& system = e.particles->System();
  const std::shared_ptr<Material>& material = e.particles->GetMaterial();
  // A material without a texture still tints the dot with its colour; without any material the
  // tint is white.
  const std::shared_ptr<Texture>& texture =
      material && material->MainTexture() ? material->MainTexture() : dot;
  const glm::vec4 tint = material ? material->Color() : glm::vec4(1.0f);
  const PixelRect* clip = e.clipped ? &e.clipPixels : nullptr;
  // Same order as the corners below: bottom left, bottom right, top left, top right before
  // rotation.
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const Particle& p : system.Particles()) {
    glm::vec4 color = system.CurrentColor(p) * tint;
    color.a *= e.alpha;
    const glm::vec2 centre = e.origin + glm::vec2(p.position.x, p.position.y) * e.pixelsPerUnit;
    const glm::vec2 half = glm::vec2(system.CurrentSize(p) * 0.5f) * e.pixelsPerUnit;
    // Turned by the particle's rotation, clockwise as on screen.
    const float a = -p.rotation * kPi / 180.0f;
    // The half sizes are scaled to pixels before turning, so the quad stays a rectangle even when
    // x and y scale differently. A rotation of 90 makes the angle -90 degrees, and the particle's
    // right side then points down.
    const glm::vec2 ax = glm::vec2(std::cos(a), std::sin(a)) * half.x;
    const glm::vec2 ay = glm::vec2(-std::sin(a), std::cos(a)) * half.y;
    const glm::vec2 corners[4] = {centre - ax - ay, centre + ax - ay, centre - ax + ay,
                                  centre + ax + ay};
    out.AddQuad(texture, corners, uvs, color, clip);
  }
}

}  // namespace platform
