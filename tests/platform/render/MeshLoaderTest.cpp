// Mesh descriptions: what loads, and what gives one Error naming the asset and the cube.
#include "platform/engine/Log.h"
#include "platform/render/MeshLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Captures the log around each test. TearDown also runs after a failed ASSERT, so a broken test
// does not leave the capture on for the next one.
class MeshLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(); }
  void TearDown() override { Log::StopCapture(); }
  // Counts the Error lines captured so far; Warnings and other levels do not add to it.
  static size_t Errors() {
    size_t n = 0;
    for (const auto& line : Log::Captured()) n += line.level == LogLevel::Error ? 1 : 0;
    return n;
  }
};

TEST_F(MeshLoaderTest, ExplicitVerticesSubMeshesAndMorphsLoad) {
  const auto mesh = MeshLoader::Load("Meshes/Tri.json", R"({
    "vertices": { "positions": [0,0,0, 0,1,0, 1,0,0, 1,1,0],
                  "uvs": [0,0, 0,1, 1,0, 1,1],
                  "colors": [1,0,0,1, 1,0,0,1, 1,0,0,1, 1,0,0,1] },
    "subMeshes": [[0,1,2], [2,1,3]],
    "morphs": [ { "name": "Wide", "positions": [0,0,0, 0,0,0, 1,0,0, 1,0,0] } ] })");
  ASSERT_FALSE(mesh->IsPlaceholder());
  EXPECT_EQ(mesh->Name(), "Meshes/Tri.json");
  // Twelve position numbers make four vertices.
  EXPECT_EQ(mesh->VertexCount(), 4u);
  ASSERT_EQ(mesh->SubMeshCount(), 2u);
  // The sub-mesh lists are joined into one index list, so the second starts after the three
  // indices of the first.
  EXPECT_EQ(mesh->SubMeshes()[1].indexStart, 3u);
  EXPECT_EQ(mesh->BlendShapeIndex("Wide"), 0);
  EXPECT_EQ(mesh->Data().colors[3], glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(MeshLoaderTest, PartsBecomeSubMeshesAndMorphsScaleTheWhole) {
  const auto mesh = MeshLoader::Load("Meshes/Body.json", R"({
    "parts": [ { "primitive": "capsule", "radius": 0.5, "height": 2, "segments": 8, "rings": 4,
                 "color": [1, 0.6, 0.4] },
               { "primitive": "sphere", "radius": 0.4, "offset": [0, 1.4, 0], "segments": 8 },
               { "primitive": "quad", "width": 0.3, "height": 0.2, "offset": [0, 1.4, -0.41] } ],
    "morphs": [ { "name": "Thin", "scale": [0.7, 1, 0.7] },
                { "name": "Fat", "scale": [1.5, 1, 1.5], "inflate": 0.05 } ] })");
  ASSERT_FALSE(mesh->IsPlaceholder());
  // Each part becomes its own sub-mesh, in the order listed, while the morphs apply to the mesh as
  // a whole and do not add to this count.
  EXPECT_EQ(mesh->SubMeshCount(), 3u);
  EXPECT_EQ(mesh->BlendShapeCount(), 2);
  EXPECT_EQ(mesh->BlendShapeIndex("Fat"), 1);
  // The sphere is the highest part: its offset 1.4 plus its radius 0.4 gives 1.8, above the
  // capsule's top at 1.
  EXPECT_NEAR(mesh->LocalBounds().max.y, 1.8f, 1e-4f);
  // The description gives three colour numbers; the missing alpha becomes 1.
  EXPECT_EQ(mesh->Data().colors.front(), glm::vec4(1, 0.6f, 0.4f, 1));

  // A primitive may also stand at the top level without a parts list, and its missing sizes are
  // filled with defaults.
  const auto lone = MeshLoader::Load("Meshes/Ball.json", R"({"primitive": "sphere"})");
  EXPECT_FALSE(lone->IsPlaceholder());
  EXPECT_EQ(lone->SubMeshCount(), 1u);
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(MeshLoaderTest, BrokenDescriptionsGiveOneErrorAndThePlaceholderCube) {
  // Each text pairs with a fragment of the message it must cause. The fragments hold the offending
  // value or name where there is one, such as 'segments' is 100000, so rewording a message in the
  // loader can break this table.
  const std::pair<const char*, const char*> cases[] = {
      {"", "parse error"},
      {"{ \"vertices\": ", "parse error"},
      {"[1, 2, 3]", "not a JSON object"},
      {R"({"primitive": "teapot"})", "unknown primitive 'teapot'"},
      {R"({"primitive": "sphere", "segments": 100000})", "'segments' is 100000"},
      {R"({"primitive": "sphere", "radius": -1})", "'radius' is -1"},
      {R"({"primitive": "cube", "size": "big"})", "'size' is not a number"},
      {R"({"parts": []})", "'parts' is not a list"},
      {R"({"vertices": {"positions": [0,0,0, 1,0,0, 0,1,0]}, "indices": [0,1,7]})",
       "past the last vertex"},
      {R"({"vertices": {"positions": [0,0,0, 1,0]}, "indices": [0,1,2]})", "not a multiple of 3"},
      {R"({"vertices": {"positions": [0,0,0, 1,0,0, 0,1,0]}})", "either 'indices' or 'subMeshes'"},
      {R"({"vertices": {"positions": [0,0,0, 1,0,0, 0,1,0], "normals": [0,0,1]},
           "indices": [0,1,2]})",
       "1 normals for 3"},
      {R"({"vertices": {"positions": [0,0,0, 1,0,0, 0,1,0]}, "indices": [0,1,-2]})",
       "not a vertex index"},
      {R"({"primitive": "sphere", "morphs": [{"scale": [1,1,1]}, {"scale": [1,1,1]},
           {"scale": [1,1,1]}]})",
       "more than 2 morphs"},
      {R"({"vertices": {"positions": [0,0,0, 1,0,0, 0,1,0]}, "indices": [0,1,2],
           "morphs": [{"name": "Fat", "positions": [1,0,0]}]})",
       "'Fat' has 1 position deltas"},
  };
  for (const auto& [text, reason] : cases) {
    // Restarts the capture, so that Errors() counts this case only and a reason logged by an
    // earlier case can't satisfy the checks.
    Log::StopCapture();
    Log::StartCapture();
    const auto mesh = MeshLoader::Load("Meshes/Broken.json", text);
    // Stops here on null, since the following lines use the mesh. A failed load must still return
    // something that can be drawn.
    ASSERT_NE(mesh, nullptr) << text;
    EXPECT_TRUE(mesh->IsPlaceholder()) << text;
    // The placeholder is recognised by its shape as well as its flag: a cube has four vertices for
    // each of six faces, 24 in all, and here they are magenta.
    EXPECT_EQ(mesh->VertexCount(), 24u) << text;
    EXPECT_EQ(mesh->Data().colors.front(), glm::vec4(1, 0, 1, 1)) << text;
    EXPECT_EQ(Errors(), 1u) << text;
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Mesh 'Meshes/Broken.json'")) << text;
    // The failure message checks for an empty capture first, because back() on an empty list is
    // undefined.
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, reason))
        << text << " -> " << (Log::Captured().empty() ? "" : Log::Captured().back().text);
  }
}

TEST_F(MeshLoaderTest, MissingFileNamesTheAssetAndUnknownFieldsOnlyWarn) {
  const auto missing = MeshLoader::Missing("Meshes/Gone.json", "no such file");
  EXPECT_TRUE(missing->IsPlaceholder());
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Mesh 'Meshes/Gone.json'"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "no such file"));

  const auto typo =
      MeshLoader::Load("Meshes/Typo.json", R"({"primitive": "sphere", "segmets": 8})");
  // A misspelt field is skipped and the mesh still loads, here with the default number of
  // segments.
  EXPECT_FALSE(typo->IsPlaceholder());
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "unknown field 'segmets'"));
  // The one Error is from the missing file above; the misspelt field added none.
  EXPECT_EQ(Errors(), 1u);
}

}  // namespace
