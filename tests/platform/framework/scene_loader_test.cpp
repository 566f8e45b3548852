// SceneLoader: scenes loaded beside each other with progress and dependency notifications,
// failures of every kind, and unloading.
#include "entity_test_support.h"
#include "platform/engine/Log.h"
#include "platform/framework/SceneEvents.h"
#include "platform/framework/SceneLoader.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <any>
#include <string>
#include <vector>

namespace {

using entity_test::EventRecorder;
using entity_test::MemoryFiles;
using platform::Log;
using platform::LogLevel;
using platform::SceneLoader;

constexpr const char* kMenu = "Assets/Scenes/Menu.scene.json";
constexpr const char* kLevel = "Assets/Scenes/Level.scene.json";

// The pointer form of any_cast returns null for an empty value or another type instead of
// throwing, so an event without an int tag is printed as "-".
std::string Tag(const platform::UserData& data) {
  if (const int* n = std::any_cast<int>(&data)) return std::to_string(*n);
  return "-";
}

// Runs the scene loader on in-memory files with a real resource loader and event pool. Each event
// is turned into one text line in the recorder, so a test compares a single list that shows both
// the order and the contents of the events.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tile is nested inside Floor, which lets the tests look up "Floor/Tile" and so check that
    // children are built too. This scene has no dependencies, unlike the next one.
    files.Put(kMenu, R"({"objects": [{"name": "Camera"}, {"name": "Floor",
                         "children": [{"name": "Tile"}]}]})");
    files.Put(kLevel, R"({"dependencies": ["Assets/Data/a.txt", "Assets/Data/b.txt"],
                          "objects": [{"name": "Table"}]})");
    files.Put("Assets/Data/a.txt", "a");
    files.Put("Assets/Data/b.txt", "b");
    // The resource loader fails loads while its root is unset, so one is needed even though no
    // folder on disk is read.
    loader.SetAssetRoot("/mem");
    loader.SetFileAccess(files.Access());
    // The scene loader is handed pointers to these members. They are declared before it and so are
    // destroyed after it.
    scenes_loader.SetSceneManager(&scenes);
    scenes_loader.SetResourceLoader(&loader);
    scenes_loader.SetComponentFactory(&factory);
    scenes_loader.SetEventPool(&events);
    recorder.Listen<platform::LoadSceneSuccessEventArgs>(
        events, "Loaded", [](const platform::LoadSceneSuccessEventArgs& e) {
          return fmt::format("{} {}", e.sceneAssetName, Tag(e.userData));
        });
    recorder.Listen<platform::LoadSceneFailureEventArgs>(
        events, "Failed", [](const platform::LoadSceneFailureEventArgs& e) {
          return fmt::format("{} {}", e.sceneAssetName, Tag(e.userData));
        });
    recorder.Listen<platform::LoadSceneUpdateEventArgs>(
        events, "Progress", [](const platform::LoadSceneUpdateEventArgs& e) {
          // Two decimals keep thirds comparable as text: 1/3 is printed as 0.33 and 2/3 as 0.67.
          return fmt::format("{} {:.2f}", e.sceneAssetName, e.progress);
        });
    recorder.Listen<platform::LoadSceneDependencyAssetEventArgs>(
        events, "Dependency", [](const platform::LoadSceneDependencyAssetEventArgs& e) {
          return fmt::format("{} {} {}/{}", e.sceneAssetName, e.dependencyAssetName, e.loadedCount,
                             e.totalCount);
        });
    recorder.Listen<platform::UnloadSceneSuccessEventArgs>(
        events, "Unloaded", [](const platform::UnloadSceneSuccessEventArgs& e) {
          return fmt::format("{} {}", e.sceneAssetName, Tag(e.userData));
        });
    recorder.Listen<platform::UnloadSceneFailureEventArgs>(
        events, "UnloadFailed", [](const platform::UnloadSceneFailureEventArgs& e) {
          return fmt::format("{} {}", e.sceneAssetName, Tag(e.userData));
        });
  }

  // The order matters: the resource loader finishes loads first, then the pool delivers the events
  // these gave rise to. The other way round they would reach the recorder one frame later.
  void Frame() {
    loader.Update(0.0f, 0.0f);
    events.Update();
  }

  MemoryFiles files;
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::ResourceLoader loader;
  platform::EventPool events;
  EventRecorder recorder;
  SceneLoader scenes_loader;
};

TEST_F(SceneLoaderTest, ScenesLoadBesideEachOtherWithProgressAndDependencies) {
  scenes_loader.LoadScene(kMenu, 0, 1);
  scenes_loader.LoadScene(kLevel, 0, 2);
  // Loading and loaded exclude each other: right after the request a scene counts only as loading.
  EXPECT_TRUE(scenes_loader.SceneIsLoading(kMenu));
  EXPECT_FALSE(scenes_loader.SceneIsLoaded(kMenu));
  EXPECT_EQ(scenes_loader.GetLoadingSceneAssetNames().size(), 2u);
  // One frame is not enough for the level. Its dependencies are known only once the scene file has
  // been read, and a request made from a callback waits for the next Update.
  for (int i = 0; i < 3; ++i) Frame();

  // Progress is the number of loaded dependencies divided by their total plus one, the extra step
  // being the scene itself. The level's two dependencies give 1/3 and 2/3 before 1.00; the menu
  // has none and jumps from 0.00 to 1.00. The menu finishes first, although both were requested
  // together.
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                fmt::format("Progress:{} 0.00", kMenu),
                                fmt::format("Progress:{} 0.00", kLevel),
                                fmt::format("Progress:{} 1.00", kMenu),
                                fmt::format("Loaded:{} 1", kMenu),
                                fmt::format("Dependency:{} Assets/Data/a.txt 1/2", kLevel),
                                fmt::format("Progress:{} 0.33", kLevel),
                                fmt::format("Dependency:{} Assets/Data/b.txt 2/2", kLevel),
                                fmt::format("Progress:{} 0.67", kLevel),
                                fmt::format("Progress:{} 1.00", kLevel),
                                fmt::format("Loaded:{} 2", kLevel),
                            }));
  EXPECT_EQ(scenes_loader.GetLoadedSceneAssetNames(), (std::vector<std::string>{kMenu, kLevel}));
  EXPECT_TRUE(scenes_loader.GetLoadingSceneAssetNames().empty());
  ASSERT_NE(scenes_loader.GetScene(kMenu), nullptr);
  EXPECT_EQ(scenes.SceneCount(), 2u);
  EXPECT_NE(scenes_loader.GetScene(kMenu)->Find("Floor/Tile"), nullptr);
  EXPECT_NE(scenes_loader.GetScene(kLevel)->Find("Table"), nullptr);
}

TEST_F(SceneLoaderTest, UnloadDestroysTheSceneAndAnnouncesIt) {
  scenes_loader.LoadScene(kMenu);
  Frame();
  // A handle can still be asked whether its object exists after the scene is gone; a plain pointer
  // would dangle.
  platform::ObjectHandle tile = scenes_loader.GetScene(kMenu)->Find("Floor/Tile")->Handle();
  recorder.lines.clear();

  scenes_loader.UnloadScene(kMenu, 5);
  // The scene is destroyed within the call itself, before any frame has run. Only the announcement
  // waits for the event pool.
  EXPECT_FALSE(tile.IsValid());
  EXPECT_FALSE(scenes_loader.SceneIsLoaded(kMenu));
  EXPECT_EQ(scenes.GetScene(kMenu), nullptr);
  Log::StartCapture();
  // Unloading a scene that is no longer there destroys nothing, but it is still answered, with a
  // warning and a failure event that carries its own tag.
  scenes_loader.UnloadScene(kMenu, 6);
  entity_test::StopCapture();
  EXPECT_TRUE(entity_test::Captured(LogLevel::Warning, "it is not loaded"));
  Frame();
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{fmt::format("Unloaded:{} 5", kMenu),
                                                      fmt::format("UnloadFailed:{} 6", kMenu)}));

  // Loaded again once it is gone.
  scenes_loader.LoadScene(kMenu);
  Frame();
  EXPECT_TRUE(scenes_loader.SceneIsLoaded(kMenu));
}

struct SceneFailure {
  // Becomes the last part of the test's name, so it must be unique among the cases and consist of
  // letters, digits or underscores.
  const char* name;
  const char* text;  // nullptr: no file
  // Only a part of the expected error message; the test searches the log for it.
  const char* logged;
};

class SceneLoadFailureTest : public SceneLoaderTest,
                             public ::testing::WithParamInterface<SceneFailure> {};

TEST_P(SceneLoadFailureTest, BuildsNothingAndAnnouncesTheFailure) {
  const char* asset = "Assets/Scenes/Broken.scene.json";
  // A null text leaves the file out altogether, while "" stores an empty one. The two fail at
  // different stages: not found, and found but not usable as a scene.
  if (GetParam().text != nullptr) files.Put(asset, GetParam().text);
  Log::StartCapture();
  scenes_loader.LoadScene(asset, 0, 9);
  // Enough frames for a failure that shows up only after the scene file has been read, as with the
  // missing dependency.
  for (int i = 0; i < 3; ++i) Frame();
  entity_test::StopCapture();
  EXPECT_TRUE(entity_test::Captured(LogLevel::Error, GetParam().logged));
  EXPECT_TRUE(entity_test::Captured(LogLevel::Error, asset));
  EXPECT_FALSE(scenes_loader.SceneIsLoaded(asset));
  EXPECT_FALSE(scenes_loader.SceneIsLoading(asset));
  // Nothing half-built may stay behind in the scene manager either.
  EXPECT_EQ(scenes.SceneCount(), 0u);
  // Stops the test here if there are no lines, since back() on an empty vector is undefined.
  ASSERT_FALSE(recorder.lines.empty());
  // Only the last line is compared, because a load can report progress before it fails.
  EXPECT_EQ(recorder.lines.back(), fmt::format("Failed:{} 9", asset));
}

// Each case breaks one thing. The missing dependency comes with a valid, empty "objects" array, so
// the dependency alone can be the cause; "NoObjects" is well-formed JSON that lacks the array.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadFailureTest,
    ::testing::Values(SceneFailure{"Missing", nullptr, "file not found"},
                      SceneFailure{"Empty", "", "Can not load scene"},
                      SceneFailure{"Garbage", "{\"objects\": [", "Can not load scene"},
                      SceneFailure{"NoObjects", R"({"name": "Lonely"})", "\"objects\" array"},
                      SceneFailure{"MissingDependency",
                                   R"({"dependencies": ["Assets/Data/none.txt"], "objects": []})",
                                   "dependency asset 'Assets/Data/none.txt' failed"}),
    [](const ::testing::TestParamInfo<SceneFailure>& param) { return param.param.name; });

TEST_F(SceneLoaderTest, ASceneLoadedOrLoadingIsNotLoadedTwice) {
  scenes_loader.LoadScene(kMenu, 0, 1);
  // Made while the first request is still loading; the third one comes after it has finished. Both
  // must fail without disturbing the scene that is there.
  scenes_loader.LoadScene(kMenu, 0, 2);
  Frame();
  scenes_loader.LoadScene(kMenu, 0, 3);
  Frame();
  EXPECT_EQ(scenes.SceneCount(), 1u);
  std::vector<std::string> outcomes;
  // Progress lines are left out, as only the final outcome of each request matters here.
  for (const std::string& line : recorder.lines)
    if (line.rfind("Progress", 0) != 0) outcomes.push_back(line);
  // The tags tell the requests apart. Request 2 is turned down as soon as it is made, so its
  // failure comes before the success of request 1, which needs a frame to load.
  EXPECT_EQ(outcomes, (std::vector<std::string>{fmt::format("Failed:{} 2", kMenu),
                                                fmt::format("Loaded:{} 1", kMenu),
                                                fmt::format("Failed:{} 3", kMenu)}));
}

}  // namespace
