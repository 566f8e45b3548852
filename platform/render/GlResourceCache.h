#pragma once
// The GPU copies of meshes and textures, made on first use, remade when the CPU data changed
// (its version moved on) and freed once the last owner of the mesh or texture is gone.
//
// A mesh that fails validation logs one Error naming it (once per version) and is drawn as
// the placeholder cube; a texture with no usable pixels is drawn with the checker. Needs the
// GL context current for every call, including destruction.
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

struct GlMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  std::vector<SubMesh> subMeshes;
  bool placeholder = false;  // drawn in place of an invalid mesh
};

struct GlRenderTarget {
  GLuint framebuffer = 0;
  GLuint depthBuffer = 0;
  int width = 0;
  int height = 0;
  bool complete = false;
};

class GlResourceCache {
 public:
  GlResourceCache();
  ~GlResourceCache();
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;

  const GlMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  // The GL texture to sample (render targets included); the white texture for null.
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  // The framebuffer of a render-target texture (made on first use); null when `texture` is
  // not a render target or the framebuffer cannot be completed.
  const GlRenderTarget* TargetFor(const std::shared_ptr<Texture>& texture);
  // A render target already made for this texture, or null.
  const GlRenderTarget* FindTarget(const Texture& texture) const;

  // Frees the GPU copies whose CPU owners are gone.
  void Sweep();

  size_t MeshCount() const { return meshes_.size(); }
  size_t TextureCount() const { return textures_.size(); }

 private:
  struct MeshEntry {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = 0;
    GlMesh gl;
  };
  struct TextureEntry {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    GLuint texture = 0;
    GlRenderTarget target;  // framebuffer 0 unless a render target
  };

  static void Upload(const Mesh& mesh, GlMesh& gl);
  static void Free(GlMesh& gl);
  static void Free(TextureEntry& entry);
  void UploadPixels(const Texture& texture, TextureEntry& entry);
  bool MakeTarget(const Texture& texture, TextureEntry& entry);

  std::unordered_map<uint64_t, MeshEntry> meshes_;
  std::unordered_map<uint64_t, TextureEntry> textures_;
  std::shared_ptr<const Mesh> placeholderMesh_;
  std::shared_ptr<Texture> white_;
};

}  // namespace platform
