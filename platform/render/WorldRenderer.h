#pragma once
// Draws the world of a SceneManager: collects the live renderers, particle systems, lights,
// render settings and cameras of every loaded scene (and the persistent one) into one
// RenderScene, and draws it through each live camera in increasing depth (equal depths in
// scene order).
//
// Lighting and sky come from the most recently loaded scene that has a live RenderSettings
// (the persistent scene last); the sun is the first live Light of that scene, else the first
// live Light anywhere, else the default sun.
//
// Assets that renderers name are resolved here on their first draw, through the cache set
// with SetAssets (without one, through a cache of the renderer's own that has no reader, so
// every named asset is reported missing). A missing or broken mesh, material or texture logs
// one Error naming the asset and shows as its placeholder; a placeholder mesh draws in the
// magenta of an empty slot whatever its materials.
//
// Draw makes a whole frame (BeginFrame, cameras, EndFrame). A frame that also draws UI opens
// the frame itself, calls DrawCameras, draws the canvases, and ends the frame.
#include "platform/render/IRenderer.h"
#include "platform/render/RenderAssetCache.h"
#include "platform/render/RenderScene.h"

#include <vector>

namespace platform {

class SceneManager;

class WorldRenderer {
 public:
  // Not owned; must outlive this renderer. Null: the built-in cache without a reader.
  void SetAssets(RenderAssetCache* assets) { assets_ = assets; }
  RenderAssetCache& Assets() { return assets_ != nullptr ? *assets_ : ownAssets_; }

  void Draw(IRenderer& renderer, SceneManager& scenes, const RenderOutput& output);
  // `viewHidden`: something drawn later (the UI) covers the whole view, so the cameras that
  // draw to the screen are collected (their assets still load) but not drawn.
  void DrawCameras(IRenderer& renderer, SceneManager& scenes, bool viewHidden = false);

  // What the last draw collected: the scene and the cameras in the order drawn.
  const RenderScene& LastScene() const { return scene_; }
  const std::vector<Camera>& LastCameras() const { return cameras_; }

 private:
  void Collect(SceneManager& scenes);

  RenderAssetCache* assets_ = nullptr;
  RenderAssetCache ownAssets_;
  RenderScene scene_;
  std::vector<Camera> cameras_;
};

}  // namespace platform
