#pragma once
// Draws the UI canvases of a SceneManager: lays them out (UiLayout), turns every element into
// quads of a UiDrawList in canvas sorting order (images, filled images, raw images, texts with
// their outline or shadow, the focused input field's caret, particles) and hands the list to
// IRenderer::DrawUi.
//
// Images that name a sprite get it from the sprite atlas library when first drawn with that
// name; texts use the font chain and its glyph atlas. Layouts of unchanged texts are reused.
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/IRenderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/uikit/FontLibrary.h"
#include "platform/uikit/GlyphAtlas.h"
#include "platform/uikit/SpriteAtlasLibrary.h"
#include "platform/uikit/UiLayout.h"

namespace platform {

class UiImage;
class RawImage;
class UiText;
class InputField;

class UiRenderer {
 public:
  // `layout` is the one the renderer builds and draws from (UiSystem's, shared with input).
  UiRenderer(FontLibrary& fonts, GlyphAtlas& glyphs, SpriteAtlasLibrary& sprites, UiLayout& layout)
      : fonts_(fonts), glyphs_(glyphs), sprites_(sprites), layout_(layout) {}

  // Lays out and fills `out` (cleared first); the layout stays readable through Layout().
  void Build(SceneManager& scenes, const RenderOutput& output, UiDrawList& out);
  // Build, then IRenderer::DrawUi (nothing is drawn when the list is empty).
  void Draw(IRenderer& renderer, SceneManager& scenes, const RenderOutput& output);
  // The two halves of Draw: Build into LastList(), then draw that list.
  void Prepare(SceneManager& scenes, const RenderOutput& output) { Build(scenes, output, list_); }
  void Submit(IRenderer& renderer);

  const UiLayout& Layout() const { return layout_; }
  const UiDrawList& LastList() const { return list_; }

 private:
  void Emit(const UiElement& e, UiDrawList& out);
  void EmitImage(const UiElement& e, UiImage& image, UiDrawList& out);
  void EmitRadial(const UiElement& e, const UiImage& image, const glm::vec4& color,
                  UiDrawList& out);
  void EmitText(const UiElement& e, UiText& text, UiDrawList& out);
  void EmitParticles(const UiElement& e, UiDrawList& out);

  FontLibrary& fonts_;
  GlyphAtlas& glyphs_;
  SpriteAtlasLibrary& sprites_;
  UiLayout& layout_;
  UiDrawList list_;
  const UiText* caretText_ = nullptr;
  const InputField* caretField_ = nullptr;
};

}  // namespace platform
