// The binary meshes baked beside the JSON: each shipped one gives exactly what its JSON gives,
// and a binary that is stale, cut short or damaged is passed over for the JSON with a Warning.
#include "platform/engine/Log.h"
#include "platform/render/MeshBinary.h"
#include "platform/render/MeshLoader.h"
#include "platform/render/RenderAssetCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace platform {
namespace {

// Binary mode matters, because the bytes are hashed and decoded: newline translation on some
// platforms would change both. A file that can't be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Compares with plain equality, without a tolerance, since a binary must hold the very same
// numbers. The ASSERTs on the sizes protect the loops that index both sides; when one fails it
// leaves only this helper, and the calling test goes on.
void ExpectSameData(const MeshData& a, const MeshData& b, const std::string& name) {
  EXPECT_EQ(a.positions, b.positions) << name;
  EXPECT_EQ(a.normals, b.normals) << name;
  EXPECT_EQ(a.colors, b.colors) << name;
  EXPECT_EQ(a.uvs, b.uvs) << name;
  EXPECT_EQ(a.indices, b.indices) << name;
  ASSERT_EQ(a.subMeshes.size(), b.subMeshes.size()) << name;
  for (size_t i = 0; i < a.subMeshes.size(); ++i) {
    EXPECT_EQ(a.subMeshes[i].indexStart, b.subMeshes[i].indexStart) << name;
    EXPECT_EQ(a.subMeshes[i].indexCount, b.subMeshes[i].indexCount) << name;
  }
  ASSERT_EQ(a.blendShapes.size(), b.blendShapes.size()) << name;
  for (size_t i = 0; i < a.blendShapes.size(); ++i) {
    EXPECT_EQ(a.blendShapes[i].name, b.blendShapes[i].name) << name;
    EXPECT_EQ(a.blendShapes[i].deltaPositions, b.blendShapes[i].deltaPositions) << name;
    EXPECT_EQ(a.blendShapes[i].deltaNormals, b.blendShapes[i].deltaNormals) << name;
  }
}

TEST(MeshBinary, EveryShippedBinaryMatchesItsJsonNumberForNumber) {
  const std::filesystem::path dir =
      std::filesystem::path(GOBBLE_SOURCE_DIR) / "assets/GameMain/Meshes";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string file = entry.path().filename().string();
    const std::string binaryName = MeshBinary::BinaryNameFor(file);
    // An empty name means the file is not a mesh JSON that can have a binary, which is how the
    // .bin files in the same folder are passed over.
    if (binaryName.empty()) continue;
    const std::string json = ReadFile(entry.path());
    const std::filesystem::path binary = dir / binaryName;
    ASSERT_TRUE(std::filesystem::exists(binary))
        << binaryName << " is missing: run tools/hero/hero_models.py assets/GameMain";
    MeshData decoded;
    std::string error;
    // The hash is taken from the JSON text as it is now, so any edit to a JSON makes its old
    // binary fail here until it is baked again.
    ASSERT_TRUE(MeshBinary::Decode(ReadFile(binary), MeshBinary::SourceHash(json), decoded, error))
        << binaryName << ": " << error << " (bake it again with tools/hero/hero_models.py)";
    const std::shared_ptr<Mesh> parsed = MeshLoader::Load(file, json);
    ASSERT_FALSE(parsed->IsPlaceholder()) << file;
    ExpectSameData(decoded, parsed->Data(), file);
    ++checked;
  }
  // Without a minimum, an empty folder or a changed naming rule would let the test pass with
  // nothing compared.
  EXPECT_GE(checked, 6);
}

// Two sub-meshes over one triangle, the second with reversed winding. The colours and the shape's
// normal deltas are left empty, so the round trip also covers absent arrays.
MeshData Triangle() {
  MeshData m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  m.uvs = {{0, 0}, {1, 0}, {0, 1}};
  m.indices = {0, 1, 2, 0, 2, 1};
  m.subMeshes = {{0, 3}, {3, 3}};
  m.blendShapes.push_back({"Fat", {{0.5f, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}});
  return m;
}

TEST(MeshBinary, RoundTripsAndRefusesEveryCutAStaleHashAndTrailingBytes) {
  const std::string bytes = MeshBinary::Encode(Triangle(), 42);
  MeshData out;
  std::string error;
  ASSERT_TRUE(MeshBinary::Decode(bytes, 42, out, error)) << error;
  ExpectSameData(out, Triangle(), "round trip");
  // The data was encoded with 42, so 43 stands for a JSON that has changed. At this point out
  // still holds the triangle from the successful decode, and the next check shows that a refusal
  // empties it.
  EXPECT_FALSE(MeshBinary::Decode(bytes, 43, out, error));
  EXPECT_TRUE(out.positions.empty());
  // Tries each shorter length, from no bytes to one byte missing, so no cut may pass as a smaller
  // mesh.
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(MeshBinary::Decode(bytes.substr(0, n), 42, out, error)) << n;
  EXPECT_FALSE(MeshBinary::Decode(bytes + "x", 42, out, error));
  // A count far beyond the bytes there is refused before anything is sized for it.
  std::string huge = bytes;
  // These positions depend on the layout Encode writes. If anything ahead of this count changes
  // size, they must move with it, or the test damages some other field.
  huge[16] = '\xff';
  huge[17] = '\xff';
  huge[18] = '\xff';
  EXPECT_FALSE(MeshBinary::Decode(huge, 42, out, error));
  EXPECT_EQ(MeshBinary::BinaryNameFor("Assets/GameMain/Meshes/A.mesh.json"),
            "Assets/GameMain/Meshes/A.mesh.bin");
  EXPECT_EQ(MeshBinary::BinaryNameFor("Assets/GameMain/Meshes/A.json"), "");
}

TEST(MeshBinary, TheCacheReadsAMatchingBinaryAndFallsBackToTheJsonOtherwise) {
  // The JSON yields one sub-mesh and the binary two, so SubMeshCount tells which source the cache
  // used. Good must give 2; Plain, Stale and Cut must give 1.
  const std::string json =
      R"({"vertices": {"positions": [0,0,0, 1,0,0, 0,1,0]}, "indices": [0,1,2]})";
  MeshData fromBinary = Triangle();  // differs from the JSON, so the test sees which was read
  std::map<std::string, std::string> files = {
      {"M/Good.mesh.json", json},
      {"M/Good.mesh.bin", MeshBinary::Encode(fromBinary, MeshBinary::SourceHash(json))},
      {"M/Stale.mesh.json", json},
      {"M/Stale.mesh.bin", MeshBinary::Encode(fromBinary, MeshBinary::SourceHash(json) + 1)},
      {"M/Cut.mesh.json", json},
      {"M/Cut.mesh.bin",
       MeshBinary::Encode(fromBinary, MeshBinary::SourceHash(json)).substr(0, 30)},
      {"M/Plain.mesh.json", json},
  };
  RenderAssetCache cache;
  // The reader holds files by reference, so the map has to outlive each GetMesh call.
  cache.SetReader([&](const std::string& name, std::string& out, std::string& error) {
    auto it = files.find(name);
    if (it == files.end()) {
      error = "no such file";
      return false;
    }
    out = it->second;
    return true;
  });
  Log::StartCapture();
  EXPECT_EQ(cache.GetMesh("M/Good.mesh.json")->SubMeshCount(), 2u);
  EXPECT_EQ(cache.GetMesh("M/Plain.mesh.json")->SubMeshCount(), 1u);
  std::vector<LogLine> lines = Log::StopCapture();
  // Plain has no binary at all, and that is silent: only a binary that exists but can't be used
  // earns a Warning.
  EXPECT_TRUE(lines.empty());
  for (const char* name : {"M/Stale.mesh.json", "M/Cut.mesh.json"}) {
    // A new capture for each name, so that the single Warning belongs to this mesh alone.
    Log::StartCapture();
    const std::shared_ptr<Mesh> mesh = cache.GetMesh(name);
    lines = Log::StopCapture();
    EXPECT_FALSE(mesh->IsPlaceholder()) << name;
    EXPECT_EQ(mesh->VertexCount(), 3u) << name;
    EXPECT_EQ(mesh->SubMeshCount(), 1u) << name;
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_EQ(lines[0].level, LogLevel::Warning) << name;
  }
}

}  // namespace
}  // namespace platform
