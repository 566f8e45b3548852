/*
 * Keeps the GPU copies of meshes and textures, keyed by object id and made on first use. MeshFor
 * and TextureFor compare the version stored in the entry with the object's and upload again when
 * they differ. Entries only watch their owners, so the cache keeps no caller's object alive; Sweep
 * deletes the copies whose owner is gone. TargetFor goes through TextureFor and so can create a
 * render target, while FindTarget only looks one up. The context must be current for uploads,
 * sweeps and destruction.
 */
#include "platform/render/GlResourceCache.h"

#include "platform/engine/Log.h"
#include "platform/render/MeshLoader.h"

#include <algorithm>

namespace platform {
namespace {

// Interleaved vertex: position 3, normal 3, colour 4, uv 2, then (with blend shapes) two
// shapes of position delta 3 and normal delta 3.
constexpr int kBaseFloats = 12;
constexpr int kShapeFloats = 12;

void* Offset(size_t floats) {
  // GL takes buffer offsets as pointers.
  return reinterpret_cast<void*>(floats * sizeof(float));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

// Both live as long as the cache. The placeholder is uploaded into the entry of whichever mesh
// fails validation, while white_ has a texture entry of its own.
GlResourceCache::GlResourceCache()
    : placeholderMesh_(MeshLoader::Placeholder("Placeholder")), white_(Texture::White()) {}

GlResourceCache::~GlResourceCache() {
  for (auto& [id, entry] : meshes_) Free(entry.gl);
  for (auto& [id, entry] : textures_) Free(entry);
}

void GlResourceCache::Free(GlMesh& gl) {
  if (gl.vao != 0) glDeleteVertexArrays(1, &gl.vao);
  if (gl.vertexBuffer != 0) glDeleteBuffers(1, &gl.vertexBuffer);
  if (gl.indexBuffer != 0) glDeleteBuffers(1, &gl.indexBuffer);
  gl = GlMesh{};
}

// Zeroes the GL names but leaves owner and version alone, so the entry must be dropped afterwards,
// as both callers do; kept, it could pass for up to date with texture 0.
void GlResourceCache::Free(TextureEntry& entry) {
  if (entry.target.framebuffer != 0) glDeleteFramebuffers(1, &entry.target.framebuffer);
  if (entry.target.depthBuffer != 0) glDeleteRenderbuffers(1, &entry.target.depthBuffer);
  if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
  entry.target = GlRenderTarget{};
  entry.texture = 0;
}

// Interleaves the mesh into one vertex buffer and records its layout in the vertex array. The
// arrays are indexed by vertex without bounds checks, so MeshFor validates a mesh before passing
// it here.
void GlResourceCache::Upload(const Mesh& mesh, GlMesh& gl) {
  const MeshData& d = mesh.Data();
  const size_t n = d.positions.size();
  const bool shapes = !d.blendShapes.empty();
  // 12 floats (48 bytes) a vertex without blend shapes, 24 (96 bytes) with them.
  const size_t stride = kBaseFloats + (shapes ? kShapeFloats : 0);
  // Kept in a named local because the reference below may point at it for the rest of the method.
  const std::vector<glm::vec3> computed =
      d.normals.empty() ? Mesh::ComputeNormals(d.positions, d.indices) : std::vector<glm::vec3>{};
  const std::vector<glm::vec3>& normals = d.normals.empty() ? computed : d.normals;

  std::vector<float> v(n * stride, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    float* out = v.data() + i * stride;
    const glm::vec3& p = d.positions[i];
    const glm::vec3& nr = normals[i];
    const glm::vec4 c = d.colors.empty() ? glm::vec4(1.0f) : d.colors[i];
    const glm::vec2 uv = d.uvs.empty() ? glm::vec2(0.0f) : d.uvs[i];
    const float base[kBaseFloats] = {p.x, p.y, p.z, nr.x, nr.y, nr.z,
                                     c.r, c.g, c.b, c.a,  uv.x, uv.y};
    std::copy(base, base + kBaseFloats, out);
    // Shapes past the second are ignored. Shape 0 starts at float 12 and shape 1 at 18; a missing
    // second shape or missing normal deltas keep the zeros v was filled with.
    for (size_t s = 0; s < d.blendShapes.size() && s < 2; ++s) {
      const BlendShape& b = d.blendShapes[s];
      float* o = out + kBaseFloats + s * 6;
      o[0] = b.deltaPositions[i].x;
      o[1] = b.deltaPositions[i].y;
      o[2] = b.deltaPositions[i].z;
      if (!b.deltaNormals.empty()) {
        o[3] = b.deltaNormals[i].x;
        o[4] = b.deltaNormals[i].y;
        o[5] = b.deltaNormals[i].z;
      }
    }
  }

  // A changed mesh reuses its GL names, and only the contents are replaced.
  if (gl.vao == 0) glGenVertexArrays(1, &gl.vao);
  if (gl.vertexBuffer == 0) glGenBuffers(1, &gl.vertexBuffer);
  if (gl.indexBuffer == 0) glGenBuffers(1, &gl.indexBuffer);
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
               GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must be bound by now; DrawMesh binds nothing
  // but the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
               GL_STATIC_DRAW);
  const auto strideBytes = static_cast<GLsizei>(stride * sizeof(float));
  auto attribute = [&](GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, strideBytes, Offset(offset));
  };
  attribute(0, 3, 0);
  attribute(1, 3, 3);
  attribute(2, 4, 6);
  attribute(3, 2, 10);
  if (shapes) {
    attribute(4, 3, 12);
    attribute(5, 3, 15);
    attribute(6, 3, 18);
    attribute(7, 3, 21);
  } else {
    // Without blend shapes the delta inputs read a constant zero.
    for (GLuint loc = 4; loc <= 7; ++loc) {
      // The same vertex array may have held a mesh with shapes before, so its delta inputs have to
      // be switched off explicitly.
      glDisableVertexAttribArray(loc);
      glVertexAttrib3f(loc, 0.0f, 0.0f, 0.0f);
    }
  }
  glBindVertexArray(0);
  gl.subMeshes = mesh.SubMeshes();
}

const GlMesh& GlResourceCache::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  MeshEntry& entry = meshes_[mesh->Id()];
  // A new entry has no owner, which counts as expired, so the first use uploads whatever the
  // version.
  if (entry.version != mesh->Version() || entry.owner.expired()) {
    entry.owner = mesh;
    // Stored before validation, so a broken mesh is reported once per version rather than at each
    // draw.
    entry.version = mesh->Version();
    const std::string problem = mesh->Validate();
    if (problem.empty()) {
      Upload(*mesh, entry.gl);
      entry.gl.placeholder = false;
    } else {
      Log::Error("Mesh '{}' cannot be drawn ({}); drawing a placeholder cube instead", mesh->Name(),
                 problem);
      Upload(*placeholderMesh_, entry.gl);
      entry.gl.placeholder = true;
    }
  }
  return entry.gl;
}

void GlResourceCache::UploadPixels(const Texture& texture, TextureEntry& entry) {
  if (entry.texture == 0) glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  // A copy, since the rows are flipped below and the texture's own pixels must stay as they are.
  Image rows = texture.Pixels();
  if (!rows.IsValid()) rows = Texture::Checker(texture.Name())->Pixels();
  // Images are stored top row first; GL's first row is v = 0, the bottom.
  rows.FlipRows();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rows.width, rows.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rows.rgba.data());
  const GLint filter = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = texture.Wrap() == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete, so this must be set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

bool GlResourceCache::MakeTarget(const Texture& texture, TextureEntry& entry) {
  if (entry.texture == 0) glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  // Null data reserves the storage without filling it; the contents are undefined until a camera
  // clears or draws.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GlRenderTarget& t = entry.target;
  if (t.framebuffer == 0) glGenFramebuffers(1, &t.framebuffer);
  if (t.depthBuffer == 0) glGenRenderbuffers(1, &t.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.Width(), texture.Height());
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  t.width = texture.Width();
  t.height = texture.Height();
  // Remembered in the entry: TextureFor has already stored the version, so a failed target is not
  // tried again until that changes, and TargetFor returns null meanwhile.
  t.complete = status == GL_FRAMEBUFFER_COMPLETE;
  if (!t.complete) {
    Log::Error("Render target '{}' ({}x{}) cannot be drawn into (framebuffer status {:#x})",
               texture.Name(), texture.Width(), texture.Height(), status);
    return false;
  }
  return true;
}

// Returns the GL texture, uploading first if needed; null means white. For a render target this is
// the colour attachment, so what a camera drew can be used as a material's texture.
GLuint GlResourceCache::TextureFor(const std::shared_ptr<Texture>& texture) {
  const std::shared_ptr<Texture>& t = texture ? texture : white_;
  TextureEntry& entry = textures_[t->Id()];
  if (entry.version != t->Version() || entry.owner.expired()) {
    entry.owner = t;
    entry.version = t->Version();
    if (t->IsRenderTarget()) {
      MakeTarget(*t, entry);
    } else {
      UploadPixels(*t, entry);
    }
  }
  return entry.texture;
}

const GlRenderTarget* GlResourceCache::TargetFor(const std::shared_ptr<Texture>& texture) {
  if (!texture || !texture->IsRenderTarget()) return nullptr;
  // Called for its effect: it makes the entry, or brings it up to date, before the lookup below.
  TextureFor(texture);
  const GlRenderTarget& target = textures_[texture->Id()].target;
  return target.complete ? &target : nullptr;
}

const GlRenderTarget* GlResourceCache::FindTarget(const Texture& texture) const {
  auto it = textures_.find(texture.Id());
  if (it == textures_.end() || !it->second.target.complete) return nullptr;
  return &it->second.target;
}

// Erasing invalidates the iterator, so each loop continues from the one erase returns and steps
// forward only past entries it keeps.
void GlResourceCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second.gl);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
