#pragma once
// The UI as the app runs it: the font chain, glyph atlas, sprite atlases, the pointer event
// system and the UI renderer over the canvases of one SceneManager, plus the per-frame work of
// scroll areas, virtual lists and input fields.
//
// Per frame the app calls ProcessInput (after the input pump), Update (with the other
// updates), Prepare (before the world) and Draw (after the world). The canvases are laid out once a
// frame, by Draw (the view's size is an input of every layout); input lays out again only while a
// finger is down, and Update only for live lists and scroll areas or when nothing drew since the
// last Update (so between draws a LastRect is the one of the frame last drawn, what the player
// sees). Without SetSceneManager every call does nothing and the first one logs a Warning.
// IsPointerOverUi answers the input's "did this touch start on the UI" question from the latest
// layout.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/input/TouchState.h"
#include "platform/render/IRenderer.h"
#include "platform/uikit/FontLibrary.h"
#include "platform/uikit/GlyphAtlas.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/SpriteAtlasLibrary.h"
#include "platform/uikit/TextInputSource.h"
#include "platform/uikit/UiEventSystem.h"
#include "platform/uikit/UiLayout.h"
#include "platform/uikit/UiRenderer.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class UiSystem {
 public:
  // Reads an asset ("Assets/GameMain/...") into `out`; false with a reason.
  using ReadFn =
      std::function<bool(const std::string& assetName, std::string& out, std::string& error)>;
  static constexpr const char* kLatinFont = "Assets/GameMain/Fonts/DejaVuSans.ttf";
  static constexpr const char* kChineseFont = "Assets/GameMain/Fonts/WenQuanYiMicroHei.ttf";

  UiSystem();

  void SetSceneManager(SceneManager* scenes) { scenes_ = scenes; }
  // The reader for sprite atlases and fonts.
  void SetAssetReader(ReadFn read);
  // Loads the Latin font, with the Chinese one behind it as the fallback chain; the Chinese
  // font is read when a text first needs a character the Latin one lacks. False when the
  // Latin font failed (each failure is one Error naming the asset, the Chinese one's when it
  // is read; texts then draw what they can).
  bool LoadDefaultFonts();
  // Null: input fields take the focus but receive no typing.
  void SetTextInput(ITextInputSource* source) { textInput_ = source; }
  // The framebuffer and view the UI is laid out for (the window's output).
  void SetOutput(const RenderOutput& output) { output_ = output; }
  const RenderOutput& Output() const { return output_; }

  void ProcessInput(const TouchState& touches);
  void ProcessPointer(const PointerSample& sample);
  void Update(float elapsed, float realElapsed);
  // Lays the canvases out and lists their quads for this frame's Draw. Called before the world
  // is drawn, it tells whether the UI hides the whole view (HidesView), so the world need not
  // be drawn under it. Draw prepares by itself when Prepare has not run since the last Draw.
  void Prepare();
  bool HidesView() const { return prepared_ && renderer_.LastList().coversScreen; }
  void Draw(IRenderer& renderer);

  // Whether a point of the view (pixels, origin bottom-left) is over a UI element that takes
  // raycasts, by the latest layout.
  bool IsPointerOverUi(glm::vec2 viewPoint) const;

  FontLibrary& Fonts() { return fonts_; }
  GlyphAtlas& Glyphs() { return glyphs_; }
  SpriteAtlasLibrary& Sprites() { return sprites_; }
  UiEventSystem& Events() { return events_; }
  UiRenderer& Renderer() { return renderer_; }
  const UiLayout& Layout() const { return layout_; }
  InputField* FocusedField() const { return focused_.Get(); }

 private:
  bool Ready();
  void Relayout();
  void MoveFocus(InputField* field);

  SceneManager* scenes_ = nullptr;
  bool warned_ = false;
  ReadFn read_;
  FontLibrary fonts_;
  GlyphAtlas glyphs_;
  SpriteAtlasLibrary sprites_;
  UiEventSystem events_;
  UiLayout layout_;  // the one layout of the frame; the renderer builds and draws from it
  UiRenderer renderer_;
  RenderOutput output_;
  bool laidOut_ = false;   // layout_ was built since the last Update
  bool prepared_ = false;  // Prepare listed this frame's quads; Draw has not drawn them yet
  ITextInputSource* textInput_ = nullptr;
  ComponentHandle<InputField> focused_;
  std::vector<TextInputEvent> typed_;
};

}  // namespace platform
