// ResourceLoader: asynchronous completion, priority order, path rules and variants.
#include "platform/engine/Log.h"
#include "platform/framework/ResourceLoader.h"
#include "resource_test_assets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::LoadAssetCallbacks;
using platform::Log;
using platform::LogLevel;
using platform::ResourceLoader;
using platform::UserData;

// Records every callback as "ok:<name>:<data>" or "fail:<name>".
struct Recorder {
  // Kept in call order, so a comparison with the whole vector checks the order of completion and
  // that no callback ran twice.
  std::vector<std::string> events;
  std::vector<std::string> errors;
  UserData lastUserData;
  // Starts below zero, which no test accepts as a duration, so a check for >= 0 also shows that
  // success has set it; failure leaves it alone.
  float lastDuration = -1;

  // The lambdas hold a pointer to this Recorder, so it must stay at its address until the
  // callbacks have run. Tests that need a fresh one assign Recorder{} to it, which empties the
  // fields and keeps the address.
  LoadAssetCallbacks Callbacks() {
    LoadAssetCallbacks c;
    c.success = [this](const std::string& name, const std::string& data, float duration,
                       const UserData& ud) {
      events.push_back("ok:" + name + ":" + data);
      lastDuration = duration;
      lastUserData = ud;
    };
    c.failure = [this](const std::string& name, const std::string& message, const UserData& ud) {
      events.push_back("fail:" + name);
      errors.push_back(message);
      lastUserData = ud;
    };
    return c;
  }
};

class ResourceLoaderTest : public ::testing::Test {
 protected:
  // The root stands for the "Assets/" prefix of a name: the loader drops the prefix and puts the
  // rest below the root.
  void SetUp() override { loader.SetAssetRoot(assets.Root()); }
  gobble_test::TempAssets assets;
  ResourceLoader loader;
  Recorder rec;
};

TEST_F(ResourceLoaderTest, CompletesInALaterUpdateWithDataDurationAndUserData) {
  assets.Write("Assets/GameMain/DataTables/Food.txt", "a\tb\n");
  loader.LoadAsset("Assets/GameMain/DataTables/Food.txt", 100, rec.Callbacks(), UserData(7));
  EXPECT_TRUE(rec.events.empty()) << "no callback may run inside LoadAsset";
  EXPECT_EQ(loader.LoadingAssetCount(), 1u);

  loader.Update(0.016f, 0.016f);
  ASSERT_EQ(rec.events, std::vector<std::string>{"ok:Assets/GameMain/DataTables/Food.txt:a\tb\n"});
  // The loader hands user data back untouched. The cast must name the exact type stored, here int,
  // or it throws.
  EXPECT_EQ(std::any_cast<int>(rec.lastUserData), 7);
  EXPECT_GE(rec.lastDuration, 0.0f);
  EXPECT_EQ(loader.LoadingAssetCount(), 0u);

  loader.Update(0.016f, 0.016f);
  EXPECT_EQ(rec.events.size(), 1u) << "a request completes once";
}

// One Update completes all six, as no frame budget is set here. b and d share priority 100 and
// keep their request order, then comes c with 50, a and e with 0, and f with -5, so negative
// priorities sort below the default-like 0.
TEST_F(ResourceLoaderTest, HigherPriorityFirstAndRequestOrderForEqualPriority) {
  const std::vector<std::pair<std::string, int>> requests = {{"a", 0},   {"b", 100}, {"c", 50},
                                                             {"d", 100}, {"e", 0},   {"f", -5}};
  for (const auto& [name, priority] : requests) {
    assets.Write("Assets/" + name, name);
    loader.LoadAsset("Assets/" + name, priority, rec.Callbacks());
  }
  loader.Update(0, 0);
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"ok:Assets/b:b", "ok:Assets/d:d", "ok:Assets/c:c",
                                      "ok:Assets/a:a", "ok:Assets/e:e", "ok:Assets/f:f"}));
}

// With two loads a frame, the first Update takes high (100) and mid (50) and leaves low (0)
// waiting. The request for urgent (1000) then joins the queue, and the second Update takes it
// before low although low was asked for first.
TEST_F(ResourceLoaderTest, FrameBudgetSpreadsLoadsOverFramesInPriorityOrder) {
  loader.SetMaxLoadsPerFrame(2);
  for (const auto& [name, priority] :
       std::vector<std::pair<std::string, int>>{{"low", 0}, {"high", 100}, {"mid", 50}}) {
    assets.Write("Assets/" + name, name);
    loader.LoadAsset("Assets/" + name, priority, rec.Callbacks());
  }
  loader.Update(0, 0);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"ok:Assets/high:high", "ok:Assets/mid:mid"}));
  // A later high-priority request overtakes what is still waiting.
  assets.Write("Assets/urgent", "u");
  loader.LoadAsset("Assets/urgent", 1000, rec.Callbacks());
  loader.Update(0, 0);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"ok:Assets/high:high", "ok:Assets/mid:mid",
                                                  "ok:Assets/urgent:u", "ok:Assets/low:low"}));
}

// The second request has the higher priority and is made while Update is still running, yet it
// must not complete in that Update; otherwise a chain of callbacks could keep one frame busy for
// as long as it goes on.
TEST_F(ResourceLoaderTest, RequestMadeByACallbackWaitsForTheNextUpdate) {
  assets.Write("Assets/first", "1");
  assets.Write("Assets/second", "2");
  LoadAssetCallbacks chain;
  chain.success = [&](const std::string&, const std::string&, float, const UserData&) {
    rec.events.push_back("first");
    loader.LoadAsset("Assets/second", 100, rec.Callbacks());
  };
  loader.LoadAsset("Assets/first", 0, chain);
  loader.Update(0, 0);
  EXPECT_EQ(rec.events, std::vector<std::string>{"first"});
  loader.Update(0, 0);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"first", "ok:Assets/second:2"}));
}

TEST_F(ResourceLoaderTest, NamesThatWouldLeaveTheRootAreRefusedWithoutTouchingFiles) {
  // A real file beside the root, so an escape that slipped through would succeed.
  gobble_test::TempAssets::WriteFile(
      std::filesystem::path(assets.Root()).parent_path() / "gobble-secret.txt", "secret");
  assets.Write("Assets/GameMain/ok.txt", "ok");
  int fileCalls = 0;
  // The counting functions below forward to the real file access, so a name that got through would
  // really be read, and the counter would show it. They capture local by reference, so it has to
  // outlive the loads.
  ResourceLoader::FileAccess local = ResourceLoader::LocalFiles();
  loader.SetFileAccess({[&](const std::string& path, std::string& out, std::string& error) {
                          ++fileCalls;
                          return local.read(path, out, error);
                        },
                        [&](const std::string& path) {
                          ++fileCalls;
                          return local.exists(path);
                        }});
  // With a variant set, a lookup has a second candidate path to try, so the zero call count below
  // covers variant files too.
  loader.SetCurrentVariant("zh-cn");

  // Among the refused forms are the empty name, "." and ".." segments, absolute paths, empty
  // segments, backslashes, control characters, and a prefix that is missing, in the wrong case or
  // followed by nothing. The length 27 keeps the NUL in its string: 22 characters of path, the
  // NUL, and 4 for ".png".
  const std::vector<std::string> refused = {
      "",
      "Assets/../gobble-secret.txt",
      "Assets/GameMain/../../gobble-secret.txt",
      "Assets/GameMain/..",
      "Assets/./GameMain/ok.txt",
      "/etc/passwd",
      "Assets//GameMain/ok.txt",
      "Assets/GameMain/ok.txt/",
      "Assets/GameMain\\ok.txt",
      "Assets\\..\\gobble-secret.txt",
      std::string("Assets/GameMain/ok.txt\0.png", 27),
      "Assets/GameMain/\nok.txt",
      "GameMain/ok.txt",
      "assets/GameMain/ok.txt",
      "Assets/",
  };
  for (const std::string& name : refused) {
    // PrintToString makes the NUL and the newline visible in the trace.
    SCOPED_TRACE(testing::PrintToString(name));
    // Recorder and counter start again for each name, so the checks below speak for this name
    // alone.
    rec = Recorder{};
    fileCalls = 0;
    Log::StartCapture();
    EXPECT_FALSE(loader.HasAsset(name));
    loader.LoadAsset(name, 0, rec.Callbacks(), UserData(3));
    loader.Update(0, 0);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "is refused"));
    Log::StopCapture();
    ASSERT_EQ(rec.events.size(), 1u);
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    EXPECT_EQ(rec.events[0].rfind("fail:", 0), 0u);
    EXPECT_NE(rec.errors[0].find("is refused"), std::string::npos);
    EXPECT_EQ(std::any_cast<int>(rec.lastUserData), 3);
    EXPECT_EQ(fileCalls, 0) << "a refused name must not reach the file layer";
  }
  std::filesystem::remove(std::filesystem::path(assets.Root()).parent_path() / "gobble-secret.txt");
}

// A well-formed name whose file is absent fails through the same callback as a refused one, and
// both the log and the message name the asset, so the caller can tell which load went wrong.
TEST_F(ResourceLoaderTest, MissingFileFailsWithTheNameInTheMessage) {
  Log::StartCapture();
  loader.LoadAsset("Assets/GameMain/Missing.txt", 0, rec.Callbacks());
  loader.Update(0, 0);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Assets/GameMain/Missing.txt"));
  Log::StopCapture();
  ASSERT_EQ(rec.events, std::vector<std::string>{"fail:Assets/GameMain/Missing.txt"});
  EXPECT_NE(rec.errors[0].find("Assets/GameMain/Missing.txt"), std::string::npos);
  EXPECT_FALSE(loader.HasAsset("Assets/GameMain/Missing.txt"));
}

TEST_F(ResourceLoaderTest, VariantFileIsPreferredWhenPresent) {
  assets.Write("Assets/GameMain/Configs/DefaultConfig.txt", "base");
  assets.Write("Assets/GameMain/Configs/DefaultConfig.zh-cn.txt", "zh");
  assets.Write("Assets/GameMain/Fonts/Main", "base-font");
  assets.Write("Assets/GameMain/Fonts/Main.zh-cn", "zh-font");
  assets.Write("Assets/GameMain/Only.zh-cn.txt", "only-zh");
  struct Case {
    std::string variant;
    std::string asset;
    std::string expected;  // "" means the load fails
  };
  // The variant goes before the extension, as in DefaultConfig.zh-cn.txt, or at the end when there
  // is none, as in Main.zh-cn. If that file is absent the plain name is used, so en-us gets
  // "base". Only.txt exists just as a zh-cn file and therefore fails under en-us.
  const std::vector<Case> cases = {
      {"", "Assets/GameMain/Configs/DefaultConfig.txt", "base"},
      {"zh-cn", "Assets/GameMain/Configs/DefaultConfig.txt", "zh"},
      {"en-us", "Assets/GameMain/Configs/DefaultConfig.txt", "base"},
      {"zh-cn", "Assets/GameMain/Fonts/Main", "zh-font"},
      {"en-us", "Assets/GameMain/Fonts/Main", "base-font"},
      {"zh-cn", "Assets/GameMain/Only.txt", "only-zh"},
      {"en-us", "Assets/GameMain/Only.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant + " " + c.asset);
    ASSERT_TRUE(loader.SetCurrentVariant(c.variant));
    rec = Recorder{};
    // HasAsset must follow the same variant and fallback rules as the load, or callers would skip
    // assets that can be loaded.
    EXPECT_EQ(loader.HasAsset(c.asset), !c.expected.empty());
    loader.LoadAsset(c.asset, 0, rec.Callbacks());
    loader.Update(0, 0);
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0],
              c.expected.empty() ? "fail:" + c.asset : "ok:" + c.asset + ":" + c.expected);
  }
}

// A variant becomes part of a file name, so one with a path separator is refused. The refusal
// leaves the earlier variant in force instead of clearing it.
TEST_F(ResourceLoaderTest, InvalidVariantIsRefusedAndTheOldOneKept) {
  ASSERT_TRUE(loader.SetCurrentVariant("zh-cn"));
  Log::StartCapture();
  EXPECT_FALSE(loader.SetCurrentVariant("../en"));
  EXPECT_FALSE(loader.SetCurrentVariant("en/us"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Resource variant"));
  Log::StopCapture();
  EXPECT_EQ(loader.CurrentVariant(), "zh-cn");
}

// Neither success nor failure is called for a dropped load, so whoever waits for a callback gets
// none after Shutdown.
TEST_F(ResourceLoaderTest, ShutdownDropsPendingLoadsWithoutCallbacks) {
  assets.Write("Assets/a", "a");
  loader.LoadAsset("Assets/a", 0, rec.Callbacks());
  loader.Shutdown();
  loader.Update(0, 0);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(loader.LoadingAssetCount(), 0u);
}

TEST(ResourceLoaderRoot, UnsetRootFailsAndTrailingSlashIsDropped) {
  ResourceLoader loader;
  Recorder rec;
  Log::StartCapture();
  loader.LoadAsset("Assets/a.txt", 0, rec.Callbacks());
  loader.Update(0, 0);
  Log::StopCapture();
  EXPECT_EQ(rec.events, std::vector<std::string>{"fail:Assets/a.txt"});

  // Both trailing slashes go, and "Assets/" is replaced by the root, which leaves a single slash
  // before GameMain.
  loader.SetAssetRoot("/data/assets//");
  std::string path;
  std::string why;
  ASSERT_TRUE(loader.ResolveAssetPath("Assets/GameMain/DataTables/Food.txt", path, why));
  EXPECT_EQ(path, "/data/assets/GameMain/DataTables/Food.txt");
}

// A guarded request reaches its service only while the guard lives and has not been revoked;
// a revoked guard still guards the requests made after it.
TEST_F(ResourceLoaderTest, AGuardDropsTheCallbacksOfAServiceThatIsGone) {
  assets.Write("Assets/A.txt", "a");
  const LoadAssetCallbacks inner = rec.Callbacks();
  // Wraps the same two callbacks for a given guard; the wrapped pair is tied to the state the
  // guard has at this call.
  const auto guarded = [&](const platform::LoadGuard& guard) {
    return guard.Callbacks(inner.success, inner.failure);
  };
  platform::LoadGuard kept;
  // Held by pointer so that the guard can be destroyed while its two requests are still queued.
  auto gone = std::make_unique<platform::LoadGuard>();
  platform::LoadGuard revoked;
  loader.LoadAsset("Assets/A.txt", 0, guarded(kept));
  loader.LoadAsset("Assets/A.txt", 0, guarded(*gone));
  loader.LoadAsset("Assets/Missing.txt", 0, guarded(*gone));
  loader.LoadAsset("Assets/Missing.txt", 0, guarded(revoked));
  gone.reset();
  revoked.Revoke();
  // Of the five requests, the first is delivered because kept is alive, the next two are dropped
  // with their destroyed guard, and the fourth is dropped because it was made before Revoke. This
  // fifth one comes after Revoke, so its failure is the second and last event.
  loader.LoadAsset("Assets/Missing.txt", 0, guarded(revoked));
  loader.Update(0.016f, 0.016f);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"ok:Assets/A.txt:a", "fail:Assets/Missing.txt"}));
}

}  // namespace
