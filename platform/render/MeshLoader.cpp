/*
 * Builds a mesh from JSON text and falls back to a placeholder when that fails. Load parses the
 * text and lets a Reader take one of two paths: Explicit copies the given arrays, while Parts
 * generates primitives through Part and joins them into one mesh. Faults on either path are
 * thrown, and Load catches them in one place, so the helpers need no error results. The finished
 * data must still pass Mesh::Validate, because the Reader checks the shape of single fields but
 * not whether the lists fit together.
 */
#include "platform/render/MeshLoader.h"

#include "platform/engine/Log.h"
#include "platform/render/MeshPrimitives.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

using nlohmann::json;

// Parse faults travel as this exception inside the loader only; Load turns it into the
// Error line and the placeholder.
struct MeshError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns JSON values into mesh data, throwing MeshError at the first value it can not accept. The
// asset name is kept only for the warnings of CheckKeys; error messages leave it out because Load
// adds it.
class Reader {
 public:
  explicit Reader(std::string_view assetName) : asset_(assetName) {}

  // Warns and carries on, so a misspelt optional field shows up in the log while its fallback is
  // used. The list passed in must be kept in step with the fields the caller reads.
  void CheckKeys(const json& object, std::string_view where,
                 std::initializer_list<std::string_view> known) const {
    for (const auto& item : object.items()) {
      if (std::find(known.begin(), known.end(), item.key()) == known.end())
        Log::Warning("Mesh '{}': unknown field '{}' in {} ignored", asset_, item.key(), where);
    }
  }

  // Only an absent key gives the fallback; a present null or string is an error. Both limits are
  // inclusive, and the range is tested as a double, before narrowing to float.
  static float Number(const json& object, const char* key, float fallback, float lo, float hi) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw MeshError(fmt::format("'{}' is not a number", key));
    const auto v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
      throw MeshError(fmt::format("'{}' is {}, outside {}..{}", key, v, lo, hi));
    return static_cast<float>(v);
  }

  // Takes whole-number literals only, so 24.0 is refused though it equals 24. The range is tested
  // in 64 bits, before the cast to int could cut the value down.
  static int Count(const json& object, const char* key, int fallback, int lo, int hi) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number_integer()) throw MeshError(fmt::format("'{}' is not a whole number", key));
    const auto v = it->get<int64_t>();
    if (v < lo || v > hi)
      throw MeshError(fmt::format("'{}' is {}, outside {}..{}", key, v, lo, hi));
    return static_cast<int>(v);
  }

  // A flat array of numbers, `width` at a time.
  static std::vector<float> Floats(const json& value, const char* key, size_t width) {
    if (!value.is_array()) throw MeshError(fmt::format("'{}' is not an array", key));
    // This lets callers step through the result by width and read i + 1 and beyond without a check
    // of their own. An empty array passes and gives an empty list.
    if (value.size() % width != 0)
      throw MeshError(
          fmt::format("'{}' has {} numbers, not a multiple of {}", key, value.size(), width));
    std::vector<float> out;
    out.reserve(value.size());
    for (const auto& v : value) {
      if (!v.is_number())
        throw MeshError(fmt::format("'{}' holds a value that is not a number", key));
      const auto d = v.get<double>();
      // Conversion happens from double, and a non-finite value is refused here before it can reach
      // a vertex.
      if (!std::isfinite(d)) throw MeshError(fmt::format("'{}' holds a non-finite number", key));
      out.push_back(static_cast<float>(d));
    }
    return out;
  }

  static glm::vec3 Vec3(const json& object, const char* key, const glm::vec3& fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const auto f = Floats(*it, key, 3);
    // Still needed after Floats, which accepts any multiple of three: [] and six numbers both get
    // past it.
    if (f.size() != 3) throw MeshError(fmt::format("'{}' is not [x, y, z]", key));
    return {f[0], f[1], f[2]};
  }

  static glm::vec4 Color(const json& object, const char* key, const glm::vec4& fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The length is settled here because 3 and 4 share no useful width; Floats is then called with
    // width 1, just to check and convert the numbers. [1, 0, 0] becomes (1, 0, 0, 1).
    if (!it->is_array() || (it->size() != 3 && it->size() != 4))
      throw MeshError(fmt::format("'{}' is not [r, g, b] or [r, g, b, a]", key));
    const auto f = Floats(*it, key, 1);
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
  }

  static std::vector<uint32_t> Indices(const json& value, const char* key) {
    if (!value.is_array()) throw MeshError(fmt::format("'{}' is not an array", key));
    std::vector<uint32_t> out;
    out.reserve(value.size());
    for (const auto& v : value) {
      // The integer test comes first, as get<int64_t> would quietly turn 1.5 into 1. This only
      // proves that the value fits 32 bits; whether such a vertex exists is left to Validate,
      // since the vertex count is not known here.
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > UINT32_MAX)
        throw MeshError(fmt::format("'{}' holds a value that is not a vertex index", key));
      out.push_back(static_cast<uint32_t>(v.get<int64_t>()));
    }
    return out;
  }

  // Expects a document that has "vertices", which is how Load picks this path. List lengths are
  // not compared here: two normals for three positions are read without complaint and left to
  // Validate.
  MeshData Explicit(const json& doc) const {
    CheckKeys(doc, "the mesh", {"vertices", "indices", "subMeshes", "morphs"});
    MeshData m;
    const json& v = doc.at("vertices");
    if (!v.is_object()) throw MeshError("'vertices' is not an object");
    CheckKeys(v, "'vertices'", {"positions", "normals", "colors", "uvs"});
    // The key must be known to exist before v["positions"], because operator[] on a const json
    // does not add a missing key and may not be used for one. The optional lists below ask
    // contains for the same reason.
    if (!v.contains("positions")) throw MeshError("'vertices' has no 'positions'");
    auto pos = Floats(v["positions"], "positions", 3);
    for (size_t i = 0; i < pos.size(); i += 3)
      m.positions.emplace_back(pos[i], pos[i + 1], pos[i + 2]);
    if (v.contains("normals")) {
      auto f = Floats(v["normals"], "normals", 3);
      for (size_t i = 0; i < f.size(); i += 3) m.normals.emplace_back(f[i], f[i + 1], f[i + 2]);
    }
    if (v.contains("colors")) {
      auto f = Floats(v["colors"], "colors", 4);
      for (size_t i = 0; i < f.size(); i += 4)
        m.colors.emplace_back(f[i], f[i + 1], f[i + 2], f[i + 3]);
    }
    if (v.contains("uvs")) {
      auto f = Floats(v["uvs"], "uvs", 2);
      for (size_t i = 0; i < f.size(); i += 2) m.uvs.emplace_back(f[i], f[i + 1]);
    }
    const bool hasIndices = doc.contains("indices");
    const bool hasSubMeshes = doc.contains("subMeshes");
    // Equal means both or neither. Both would leave two rival index lists, and neither would leave
    // no triangles.
    if (hasIndices == hasSubMeshes) throw MeshError("give either 'indices' or 'subMeshes'");
    if (hasIndices) {
      // subMeshes stays empty on this path, which Mesh reads as one sub-mesh over all the indices.
      m.indices = Indices(doc["indices"], "indices");
    } else {
      const json& list = doc["subMeshes"];
      if (!list.is_array() || list.empty())
        throw MeshError("'subMeshes' is not a list of index lists");
      for (const auto& sub : list) {
        auto idx = Indices(sub, "subMeshes");
        // The start must be taken before the indices are appended. Lists of 3 and 6 indices give
        // {0, 3} and {3, 6}. The indices go in unchanged, as the lists share one set of vertices.
        m.subMeshes.push_back(
            {static_cast<uint32_t>(m.indices.size()), static_cast<uint32_t>(idx.size())});
        m.indices.insert(m.indices.end(), idx.begin(), idx.end());
      }
    }
    if (doc.contains("morphs")) {
      const json& morphs = doc["morphs"];
      if (!morphs.is_array()) throw MeshError("'morphs' is not a list");
      for (const auto& morph : morphs) {
        if (!morph.is_object()) throw MeshError("a morph is not an object");
        CheckKeys(morph, "a morph", {"name", "positions", "normals"});
        BlendShape shape;
        // An unnamed morph is named by its place, so the first is "Morph0". A name that is not a
        // string makes value() throw a json exception, which Load catches.
        shape.name = morph.value("name", fmt::format("Morph{}", m.blendShapes.size()));
        if (!morph.contains("positions"))
          throw MeshError(fmt::format("morph '{}' has no 'positions'", shape.name));
        auto f = Floats(morph["positions"], "positions", 3);
        for (size_t i = 0; i < f.size(); i += 3)
          shape.deltaPositions.emplace_back(f[i], f[i + 1], f[i + 2]);
        if (morph.contains("normals")) {
          auto g = Floats(morph["normals"], "normals", 3);
          for (size_t i = 0; i < g.size(); i += 3)
            shape.deltaNormals.emplace_back(g[i], g[i + 1], g[i + 2]);
        }
        m.blendShapes.push_back(std::move(shape));
      }
    }
    return m;
  }

  // `alone`: the part is the whole description, so it may also carry the mesh's morphs.
  MeshData Part(const json& part, bool alone) const {
    // Makes one primitive, then applies scale, offset and colour to it. The result has its indices
    // counted from 0 and no sub-mesh added here; Parts does both of those steps.
    if (!part.is_object()) throw MeshError("a part is not an object");
    if (alone) {
      CheckKeys(part, "the mesh",
                {"primitive", "radius", "height", "segments", "rings", "size", "width", "offset",
                 "scale", "color", "morphs"});
    } else {
      CheckKeys(part, "a part",
                {"primitive", "radius", "height", "segments", "rings", "size", "width", "offset",
                 "scale", "color"});
    }
    if (!part.contains("primitive") || !part["primitive"].is_string())
      throw MeshError("a part has no 'primitive' name");
    const std::string kind = part["primitive"].get<std::string>();
    constexpr float kMaxSize = 1e4f;
    // These fields are read and range-checked whatever the primitive is, so a bad "width" fails
    // even a sphere that has no use for it.
    const float radius = Number(part, "radius", 0.5f, 1e-4f, kMaxSize);
    // The default height depends on the kind: 1 for a quad, to match its default width, and 2 for
    // the others.
    const float height = Number(part, "height", kind == "quad" ? 1.0f : 2.0f, 1e-4f, kMaxSize);
    const float size = Number(part, "size", 1.0f, 1e-4f, kMaxSize);
    const float width = Number(part, "width", 1.0f, 1e-4f, kMaxSize);
    const int segments = Count(part, "segments", 24, 3, 256);
    const int rings = Count(part, "rings", 16, 2, 256);
    MeshData m;
    if (kind == "cube") {
      m = MeshPrimitives::Cube(size);
    } else if (kind == "quad") {
      m = MeshPrimitives::Quad(width, height);
    } else if (kind == "sphere") {
      m = MeshPrimitives::Sphere(radius, segments, rings);
    } else if (kind == "cylinder") {
      m = MeshPrimitives::Cylinder(radius, height, segments);
    } else if (kind == "capsule") {
      // A capsule is never asked to be shorter than its diameter: radius 1.5 with the default
      // height of 2 is built with height 3.
      m = MeshPrimitives::Capsule(radius, std::max(height, 2.0f * radius), segments, rings);
    } else {
      throw MeshError(fmt::format("unknown primitive '{}'", kind));
    }
    const glm::vec3 scale = Vec3(part, "scale", glm::vec3(1.0f));
    const glm::vec3 offset = Vec3(part, "offset", glm::vec3(0.0f));
    // Must come before the normals are divided by scale below.
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
      throw MeshError("a part's 'scale' has a zero");
    // Scale first, then offset, so the offset is in final units: x = 1 with scale 2 and offset 3
    // ends at 5, not 8.
    for (auto& p : m.positions) p = p * scale + offset;
    // Normals are divided by the scale, not multiplied, to stay perpendicular to a stretched
    // surface. With scale (2, 1, 1), a slanted (0.71, 0.71, 0) becomes about (0.45, 0.89, 0),
    // leaning away from the stretched axis. The offset does not affect directions.
    for (auto& n : m.normals) n = glm::normalize(n / scale);
    MeshPrimitives::Paint(m, Color(part, "color", glm::vec4(1.0f)));
    return m;
  }

  // Joins the parts in list order, so the place of a part is also its sub-mesh and material slot.
  // A document without "parts" is taken as a single part, and one without a primitive then fails
  // in Part.
  MeshData Parts(const json& doc) const {
    MeshData m;
    // Pointers into doc, which outlives them, so the JSON of a part is not copied.
    std::vector<const json*> parts;
    const bool alone = !doc.contains("parts");
    if (!alone) {
      CheckKeys(doc, "the mesh", {"parts", "morphs"});
      const json& list = doc["parts"];
      if (!list.is_array() || list.empty()) throw MeshError("'parts' is not a list of parts");
      for (const auto& p : list) parts.push_back(&p);
    } else {
      parts.push_back(&doc);  // a lone primitive at the top level (its keys checked by Part)
    }
    for (const json* p : parts) {
      MeshData part = Part(*p, alone);
      // Taken before this part's vertices are added. If 24 vertices are already there, index 0 of
      // the new part becomes 24; without the shift it would draw vertices of the first part.
      const auto base = static_cast<uint32_t>(m.positions.size());
      m.subMeshes.push_back(
          {static_cast<uint32_t>(m.indices.size()), static_cast<uint32_t>(part.indices.size())});
      for (uint32_t i : part.indices) m.indices.push_back(base + i);
      m.positions.insert(m.positions.end(), part.positions.begin(), part.positions.end());
      m.normals.insert(m.normals.end(), part.normals.begin(), part.normals.end());
      m.colors.insert(m.colors.end(), part.colors.begin(), part.colors.end());
      m.uvs.insert(m.uvs.end(), part.uvs.begin(), part.uvs.end());
    }
    // Runs after the merge, because a morph here covers the joined mesh and needs the final
    // positions and normals.
    if (doc.contains("morphs")) {
      const json& morphs = doc["morphs"];
      if (!morphs.is_array()) throw MeshError("'morphs' is not a list");
      for (const auto& morph : morphs) {
        if (!morph.is_object()) throw MeshError("a morph is not an object");
        CheckKeys(morph, "a morph", {"name", "scale", "inflate"});
        const std::string name = morph.value("name", fmt::format("Morph{}", m.blendShapes.size()));
        const glm::vec3 scale = Vec3(morph, "scale", glm::vec3(1.0f));
        const float inflate = Number(morph, "inflate", 0.0f, -1e3f, 1e3f);
        // A false result is reported as too many morphs, which fails the whole mesh instead of
        // dropping the extra one.
        if (!MeshPrimitives::AddScaleBlendShape(m, name, scale, inflate))
          throw MeshError(fmt::format("more than {} morphs", Mesh::kMaxBlendShapes));
      }
    }
    return m;
  }

 private:
  // A view, not a copy: the Reader lives only inside Load, while the caller's name is still there.
  std::string_view asset_;
};

}  // namespace

std::shared_ptr<Mesh> MeshLoader::Load(std::string_view assetName, std::string_view text) {
  std::string reason;
  try {
    const json doc = json::parse(text);
    if (!doc.is_object()) throw MeshError("the description is not a JSON object");
    Reader reader(assetName);
    // "vertices" decides the path, so a document with both "vertices" and "parts" is read as
    // explicit data, and "parts" only earns a warning.
    MeshData data = doc.contains("vertices") ? reader.Explicit(doc) : reader.Parts(doc);
    auto mesh = std::make_shared<Mesh>(std::string(assetName), std::move(data));
    // An empty reason means valid and is the one way to return a real mesh. Otherwise the text
    // falls through to the same Error line as a caught exception.
    reason = mesh->Validate();
    if (reason.empty()) return mesh;
  } catch (const json::exception& e) {
    reason = e.what();
  } catch (const MeshError& e) {
    reason = e.what();
  } catch (const std::exception& e) {
    reason = e.what();
  }
  Log::Error("Mesh '{}' could not be loaded ({}); showing a placeholder cube instead", assetName,
             reason);
  return Placeholder(assetName);
}

// For callers that have no text to parse. It logs the same wording as Load, so both kinds of
// failure read alike in the log.
std::shared_ptr<Mesh> MeshLoader::Missing(std::string_view assetName, std::string_view reason) {
  Log::Error("Mesh '{}' could not be loaded ({}); showing a placeholder cube instead", assetName,
             reason);
  return Placeholder(assetName);
}

// Logs nothing, so Load and Missing report the reason before calling it. The mark is what tells
// this cube from a real mesh, as it carries the asset's own name.
std::shared_ptr<Mesh> MeshLoader::Placeholder(std::string_view assetName) {
  MeshData cube = MeshPrimitives::Cube(1.0f);
  MeshPrimitives::Paint(cube, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
  auto mesh = std::make_shared<Mesh>(std::string(assetName), std::move(cube));
  mesh->MarkPlaceholder();
  return mesh;
}

}  // namespace platform
